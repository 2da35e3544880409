/*
 * Turns the program's arguments into LaunchOptions, stopping at the first one it cannot accept.
 * parseCommandLine walks the arguments once, fetches an option's value through a small lambda that
 * also advances the loop, and leaves number and size checks to toNumber and toWindowSize. On
 * failure it returns false with a message in error, and options may already hold what was read
 * before that point. Text from the user goes through engine::printable before it enters a message.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/LaunchOptions.h"
#include "engine/Log.h"

namespace {

// Accepts a whole decimal number from 0 to max and nothing after it: "60" passes, while "", "60s"
// and "-1" fail. out may be overwritten even when the result is false, so callers use it only
// after a true.
bool toNumber(const char* text, unsigned long long max, unsigned long long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    // strtoull reports overflow only through errno and does not clear it on success, so an old
    // value has to be wiped first.
    errno = 0;
    out = std::strtoull(text, &end, 10);
    // The minus sign needs its own test because strtoull accepts "-1" and wraps it round to a huge
    // unsigned value without an error.
    return errno == 0 && *end == '\0' && text[0] != '-' && out <= max;
}

// Splits at the first x, so "1280x720" gives "1280" and "720", while "1280x720x2" fails because
// "720x2" is not a number. Each side must lie between 16 and 16384. width and height are written
// only once both sides have passed, so a bad size leaves the earlier ones in place.
bool toWindowSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned long long w = 0, h = 0;
    if (!toNumber(text.substr(0, x).c_str(), 16384, w) ||
        !toNumber(text.substr(x + 1).c_str(), 16384, h))
        return false;
    if (w < 16 || h < 16) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

const char* commandLineHelp() {
    return "Usage: nibblewick [options]\n"
           "  --headless          run without a window on a virtual clock (tests, benchmarks)\n"
           "  --frames N          stop after N frames\n"
           "  --scene NAME        start in the scene NAME (e.g. MainMenu, BathR3, Level1)\n"
           "  --script FILE       play timed touches, keys and state settings from FILE\n"
           "  --record FILE       write the input of this run to FILE as a script\n"
           "  --replay FILE       replay a recording (a script) from FILE\n"
           "  --screenshot FILE   write a PNG of the last frame to FILE\n"
           "  --dump-state        print the game state as JSON on exit\n"
           "  --settings FILE     keep the settings in FILE instead of the user's data folder\n"
           "  --window WxH        window (or headless screen) size in pixels, default 1280x720\n"
           "  --fullscreen        start on the whole screen (F11 switches back and forth)\n"
           "  --seed N            seed the random source with N instead of the time\n"
           "  --assets DIR        load the game's files from DIR (default: res beside the "
           "program)\n"
           "  --debug-draw        draw the physics shapes over the rooms (developers)\n"
           "  --help              show this text\n";
}

bool parseCommandLine(int argc, const char* const* argv, LaunchOptions& options,
                      std::string& error) {
    // Starts at 1 because argv[0] is the program's own name. When an option is repeated, the later
    // value replaces the earlier one.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i on to the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like, even if it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = engine::printable(arg, 80) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--dump-state") {
            options.dumpState = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--debug-draw") {
            options.debugDraw = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            unsigned long long n = 0;
            if (!value(text)) return false;
            // The upper limit is 2 to the power of 40 frames. Zero is accepted too, and a headless
            // run then picks its own length.
            if (!toNumber(text.c_str(), 1ull << 40, n)) {
                error =
                    "--frames needs a whole number, not \"" + engine::printable(text, 80) + "\"";
                return false;
            }
            options.frames = n;
        } else if (arg == "--seed") {
            unsigned long long n = 0;
            if (!value(text)) return false;
            // The limit is the largest 32-bit value, so the cast to uint32_t below cannot drop
            // digits.
            if (!toNumber(text.c_str(), 0xffffffffull, n)) {
                error = "--seed needs a whole number, not \"" + engine::printable(text, 80) + "\"";
                return false;
            }
            options.hasSeed = true;
            options.seed = static_cast<uint32_t>(n);
        } else if (arg == "--window") {
            if (!value(text)) return false;
            if (!toWindowSize(text, options.windowWidth, options.windowHeight)) {
                error = "--window needs WIDTHxHEIGHT, such as 1280x720, not \"" +
                        engine::printable(text, 80) + "\"";
                return false;
            }
        } else if (arg == "--scene") {
            if (!value(options.scene)) return false;
        } else if (arg == "--script") {
            if (!value(options.scriptFile)) return false;
        } else if (arg == "--record") {
            if (!value(options.recordFile)) return false;
        } else if (arg == "--replay") {
            if (!value(options.replayFile)) return false;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshotFile)) return false;
        } else if (arg == "--settings") {
            if (!value(options.settingsFile)) return false;
        } else if (arg == "--assets") {
            if (!value(options.resourceRoot)) return false;
        } else {
            error = "unknown option \"" + engine::printable(arg, 80) + "\"";
            return false;
        }
    }
    // Checked after the loop so that the order of the two options does not matter. An empty file
    // name counts as not given.
    if (!options.scriptFile.empty() && !options.replayFile.empty()) {
        error = "--script and --replay cannot be used together";
        return false;
    }
    return true;
}
