#pragma once

// The global state, listed once: StaticInfo and MapHome declare, define, reset and show their
// members (--dump-state, script "set") from these lists. X(type, name, start value).

// The story of one game, cleared again by the main menu and the rat's house; part of the
// members below.
#define STATIC_INFO_STORY_MEMBERS(X)  \
    X(int, whichCheese, -1)           \
    X(int, whichRose, 0)              \
    X(bool, RoseDeRezo, false)        \
    X(bool, CheeseDeRezo, false)      \
    X(bool, cheeseScoreDerezo, false) \
    X(bool, roseScoreDerezo, false)   \
    X(bool, OnStepRose, false)

#define STATIC_INFO_MEMBERS(X)        \
    X(int, livesLeft, 2)              \
    X(int, vibrateVal, 50)            \
    X(int, vibrateValButton, 20)      \
    X(int, timerSound, -1)            \
    X(int, LevelTimer1, 70)           \
    X(int, LevelTimer2, 120)          \
    X(int, LevelTimer3, 130)          \
    X(int, LevelTimer4, 130)          \
    X(int, LevelTimer5, 130)          \
    X(int, LevelTimer6, 130)          \
    X(int, TotalValuefromLevel, 400)  \
    X(int, TotalValuefromCheese, 600) \
    X(int, Score, 0)                  \
    X(int, GlobalTimer, 0)            \
    X(int, GlobalTotalTime, 0)        \
    X(bool, isPause, false)           \
    X(int, fromWhere, 0)              \
    X(int, whichLevelToLoad, 0)       \
    X(int, mapVisible, 0)             \
    X(int, whichShowing, 0)           \
    X(bool, isVisibleIam, false)      \
    X(bool, isrotated, false)         \
    X(bool, cheeseAten, false)        \
    X(bool, HideCheese, false)        \
    STATIC_INFO_STORY_MEMBERS(X)      \
    X(bool, HideSceneLevel7, false)   \
    X(bool, showImageButton, false)   \
    X(bool, dontPlayMusic, false)

// The shared sound effects: X(name, file).
#define STATIC_INFO_SOUNDS(X)              \
    X(cheeseSound, "EatCheese.ogg")        \
    X(goesToilet, "GoesOutFromToilet.ogg") \
    X(Jump, "jump.ogg")                    \
    X(ladyScream, "girlScream.ogg")        \
    X(timeStarted, "TimeStarted.ogg")      \
    X(catsleeping, "catsleeps.mp3")        \
    X(lifelost, "lifeLost.ogg")            \
    X(catMeow, "catmeow.ogg")

// The progress flags and the hub screen on view.
#define MAP_HOME_MEMBERS(X)        \
    X(bool, Level1Unlocked, false) \
    X(bool, Level2Unlocked, false) \
    X(bool, Level3Unlocked, false) \
    X(bool, Level4Unlocked, false) \
    X(bool, Level5Unlocked, false) \
    X(bool, Level6Unlocked, false) \
    X(bool, Level7Unlocked, false) \
    X(bool, Level8Unlocked, false) \
    X(int, mapPage, 1)
