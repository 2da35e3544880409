#pragma once

// The house map over the hub. Its progress flags are part of the run's global state.
class MapHome {
  public:
    // Level N has been completed.
    static bool Level1Unlocked;
    static bool Level2Unlocked;
    static bool Level3Unlocked;
    static bool Level4Unlocked;
    static bool Level5Unlocked;
    static bool Level6Unlocked;
    static bool Level7Unlocked;
    static bool Level8Unlocked;
    // The hub screen on view, 1 to 7.
    static int mapPage;

    // Flag of level 1..8 by number (null outside that range).
    static bool* levelUnlocked(int level);
    static void resetProgress();
};
