#pragma once

#include <cstdint>
#include <string>

// What the command line asks of a run.
struct LaunchOptions {
    bool headless = false;
    uint64_t frames = 0;  // 0: until quit (headless: until the script ends)
    std::string scene;    // start here instead of the loading screen
    std::string scriptFile;
    std::string recordFile;
    std::string replayFile;
    std::string screenshotFile;
    std::string settingsFile;
    std::string resourceRoot;
    bool dumpState = false;
    bool debugDraw = false;
    bool help = false;
    bool fullscreen = false;  // the whole screen at the desktop's resolution
    int windowWidth = 1280;
    int windowHeight = 720;
    bool hasSeed = false;
    uint32_t seed = 0;
};

// False with `error` set when the arguments are not understood.
bool parseCommandLine(int argc, const char* const* argv, LaunchOptions& options,
                      std::string& error);
const char* commandLineHelp();
