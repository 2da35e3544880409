/*
 * Parses the command line and starts the game; bad arguments print the error and the help to
 * stderr and exit with 2, while a help request exits with 0.
 */
#include <cstdio>

#include "app/GameRun.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    LOG_DEBUG("main", "Nibblewick starting");
    LaunchOptions options;
    std::string error;
    if (!parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "nibblewick: %s\n\n%s", error.c_str(), commandLineHelp());
        return 2;
    }
    if (options.help) {
        std::printf("%s", commandLineHelp());
        return 0;
    }
    return runGame(options);
}
