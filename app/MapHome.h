#pragma once

#include "app/StaticInfoMembers.h"

// The run's progress: which levels are completed and the hub screen on view. The house map over
// the hub shows them; they belong to the global state like StaticInfo.
class MapHome {
  public:
    MapHome() = delete;

#define DECLARE_MEMBER(type, name, start) static type name;
    MAP_HOME_MEMBERS(DECLARE_MEMBER)
#undef DECLARE_MEMBER

    // Flag of level 1..8 by number (null outside that range).
    static bool* levelUnlocked(int level);
    static void resetProgress();
};
