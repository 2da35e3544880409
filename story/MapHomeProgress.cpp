/*
 * Holds the map's global progress and can set it back to the start values given here: no level
 * completed and page 1.
 */
#include "story/MapHome.h"

bool MapHome::Level1Unlocked = false;
bool MapHome::Level2Unlocked = false;
bool MapHome::Level3Unlocked = false;
bool MapHome::Level4Unlocked = false;
bool MapHome::Level5Unlocked = false;
bool MapHome::Level6Unlocked = false;
bool MapHome::Level7Unlocked = false;
bool MapHome::Level8Unlocked = false;
int MapHome::mapPage = 1;

bool* MapHome::levelUnlocked(int level) {
    static bool* const flags[] = {&Level1Unlocked, &Level2Unlocked, &Level3Unlocked,
                                  &Level4Unlocked, &Level5Unlocked, &Level6Unlocked,
                                  &Level7Unlocked, &Level8Unlocked};
    // Level 8 reads flags[7]; a caller whose number may be out of range must test for null before
    // following the pointer.
    return level >= 1 && level <= 8 ? flags[level - 1] : nullptr;
}

void MapHome::resetProgress() {
    for (int level = 1; level <= 8; ++level) *levelUnlocked(level) = false;
    mapPage = 1;
}
