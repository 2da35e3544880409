#pragma once

// The cost of one frame of a bathroom (logic, physics and animation, not drawn) while the rat
// walks back and forth, and of a kitchen while it rides the pole up.
void runRoomsBenchmarks();
