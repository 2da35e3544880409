#pragma once

// The cost of one frame (logic, physics and animation, not drawn) of a bathroom while the rat
// walks back and forth, of a lobby with all its traps, and of a kitchen while it rides the pole.
void runRoomsBenchmarks();
