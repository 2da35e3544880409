#pragma once

#include <string>

#include "app/StaticInfoMembers.h"

// The state that outlives scene changes: lives, score, countdown, entry route, story steps and
// the switches scenes use to signal one another. Process-wide, in memory only.
class StaticInfo {
  public:
    StaticInfo() = delete;

#define DECLARE_MEMBER(type, name, start) static type name;
    STATIC_INFO_MEMBERS(DECLARE_MEMBER)
#undef DECLARE_MEMBER

    // Shared sound effect names.
#define DECLARE_SOUND(name, file) static const std::string name;
    STATIC_INFO_SOUNDS(DECLARE_SOUND)
#undef DECLARE_SOUND

    // Adds `points` to the pending score in the settings store and flushes it at once.
    static void saveScoreCache(int points);

    // Clears the story of the last game (main menu, rat's house).
    static void resetStory();
    // Back to the values of a fresh start (tests start every case from here).
    static void resetAll();
};

// Entry routes written to StaticInfo::fromWhere by the scene that is left.
namespace EntryRoute {
constexpr int FromBathroomDoor = 0;
constexpr int HubFromLevel1 = 1;
constexpr int FromLobbyToBathroom = 2;
constexpr int FromKitchenToLobby = 3;
constexpr int Handover = 5;
constexpr int HubFromLevel2 = 7;
constexpr int HubFromLevel3 = 8;
constexpr int HubFromLevel4 = 9;
constexpr int HubFromLevel6 = 10;
constexpr int HubFromLevel5 = 11;
constexpr int HubFromGarden = 12;
constexpr int HubFromLevel8 = 13;
constexpr int HubFromLevel7 = 14;
// The code a room writes when the rat goes back to the hub from level 1..8.
int hubCodeForLevel(int level);
}  // namespace EntryRoute
