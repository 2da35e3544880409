#pragma once

#include "app/LaunchOptions.h"

// Runs the game as the command line asks: window or headless, scripts, recordings, the
// screenshot and the state dump at the end. Returns the process exit code.
int runGame(const LaunchOptions& options);
