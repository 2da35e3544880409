#pragma once

// Frames per second of a scene of about a hundred pictures with actions, with and without
// drawing, and the start-up time to the first frame.
void runEngineBenchmarks();
