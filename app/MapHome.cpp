/*
 * Expands the one member list twice, first to define the static fields with their start values and
 * then to assign those same values again, so a member added to the list is reset too.
 */
#include "app/MapHome.h"

#define DEFINE_MEMBER(type, name, start) type MapHome::name = start;
MAP_HOME_MEMBERS(DEFINE_MEMBER)
#undef DEFINE_MEMBER

bool* MapHome::levelUnlocked(int level) {
    // Holds addresses, so a caller can set a flag as well as read it; level 3 gives flags[2].
    static bool* const flags[] = {&Level1Unlocked, &Level2Unlocked, &Level3Unlocked,
                                  &Level4Unlocked, &Level5Unlocked, &Level6Unlocked,
                                  &Level7Unlocked, &Level8Unlocked};
    return level >= 1 && level <= 8 ? flags[level - 1] : nullptr;
}

void MapHome::resetProgress() {
#define RESET_MEMBER(type, name, start) name = start;
    MAP_HOME_MEMBERS(RESET_MEMBER)
#undef RESET_MEMBER
}
