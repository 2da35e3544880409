#pragma once

// Cost of saving the settings store (the write, fsync and rename a score update pays) and of
// reading it back at start.
void runServicesBenchmarks();
