/*
 * Defines the global state from the shared member lists and resets it from them, either the story
 * part alone or everything including the map's progress.
 */
#include "app/StaticInfo.h"

#include "app/MapHome.h"

#define DEFINE_MEMBER(type, name, start) type StaticInfo::name = start;
STATIC_INFO_MEMBERS(DEFINE_MEMBER)
#undef DEFINE_MEMBER

#define DEFINE_SOUND(name, file) const std::string StaticInfo::name = file;
STATIC_INFO_SOUNDS(DEFINE_SOUND)
#undef DEFINE_SOUND

void StaticInfo::resetStory() {
// Stays defined past this function because resetAll expands it too.
#define RESET_MEMBER(type, name, start) name = start;
    STATIC_INFO_STORY_MEMBERS(RESET_MEMBER)
}

void StaticInfo::resetAll() {
    STATIC_INFO_MEMBERS(RESET_MEMBER)
#undef RESET_MEMBER
    MapHome::resetProgress();
}

int EntryRoute::hubCodeForLevel(int level) {
    // The codes do not follow the level numbers: level 5 gives 11 and level 6 gives 10. Hence a
    // table, not arithmetic; a level outside 1 to 8 gets level 1's code.
    static constexpr int codes[] = {HubFromLevel1, HubFromLevel2, HubFromLevel3, HubFromLevel4,
                                    HubFromLevel5, HubFromLevel6, HubFromLevel7, HubFromLevel8};
    return level >= 1 && level <= 8 ? codes[level - 1] : HubFromLevel1;
}
