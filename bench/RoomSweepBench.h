#pragma once

// Every physics room the game registers, played by the seeded monkey: its frame not drawn (the
// worst room of each family in the table), and the first room of each family drawn at the
// smallest and the largest picture set's screen. Rooms that land later are measured without a
// change here.
void runRoomSweepBenchmarks();
