#pragma once

// The cost of one frame of a bathroom (logic, physics and animation, not drawn) while the rat
// walks back and forth.
void runRoomsBenchmarks();
