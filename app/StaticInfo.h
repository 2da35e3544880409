#pragma once

#include <string>

// The state that outlives scene changes: lives, score, countdown, entry route, story steps and
// the switches scenes use to signal one another. Process-wide, in memory only.
class StaticInfo {
  public:
    StaticInfo() = delete;

    // Counters, timers and switches.
    static int livesLeft;
    static int vibrateVal;
    static int vibrateValButton;
    static int timerSound;
    static int LevelTimer1;
    static int LevelTimer2;
    static int LevelTimer3;
    static int LevelTimer4;
    static int LevelTimer5;
    static int LevelTimer6;
    static int TotalValuefromLevel;
    static int TotalValuefromCheese;
    static int Score;
    static int GlobalTimer;
    static int GlobalTotalTime;
    static bool isPause;
    static int fromWhere;
    static int whichLevelToLoad;
    static int mapVisible;
    static int whichShowing;
    static bool isVisibleIam;
    static bool isrotated;
    static bool cheeseAten;
    static bool HideCheese;
    static int whichCheese;
    static int whichRose;
    static bool RoseDeRezo;
    static bool CheeseDeRezo;
    static bool cheeseScoreDerezo;
    static bool roseScoreDerezo;
    static bool OnStepRose;
    static bool HideSceneLevel7;
    static bool showImageButton;
    static bool dontPlayMusic;

    // Shared sound effect names.
    static const std::string cheeseSound;
    static const std::string goesToilet;
    static const std::string Jump;
    static const std::string ladyScream;
    static const std::string timeStarted;
    static const std::string catsleeping;
    static const std::string lifelost;
    static const std::string catMeow;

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
