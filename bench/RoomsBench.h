#pragma once

// The cost of one frame of a bathroom and of a lobby with all its traps (logic, physics and
// animation, not drawn) while the rat walks back and forth.
void runRoomsBenchmarks();
