#pragma once

#include <vector>

// What differs between the eight bathrooms (Bathroom, Bathroom2 ... Bathroom8) and their hosts.
struct BathroomLevel {
    int level;
    const char* hostName;  // "BathR3"
    const char* sceneFile;

    enum class Background {
        FromFile,         // the file's own picture
        RandomDarkLight,  // a coin toss between the two reference pictures
        ByGirlVariant,    // the girl's picture when she is there, else the reference
        Reference,        // always the reference picture
    } background;

    // The girl's armatures and picture; null names mean there is no girl in this level.
    const char* girlIdle;
    const char* girlKill;
    const char* girlScream;
    const char* girlPicture;
    bool hasGirlBodies;  // "lady", "scream" and "ladyPos" are looked up (levels 3 to 8)
    bool reseeds;        // draws fresh random numbers on every visit
    const char* doorLeadsTo;
    // Level 6 flushes into the female rat's ride once it is completed.
    bool drainToFemaleRideWhenDone;
    bool doorCheckFirst;
    bool lowersLeftWalkerForLobbyPotJump;
    bool logsPauseAndSounds;

    // Host: the animation files it registers (names without folder and extension).
    std::vector<const char*> animations;
    enum class Countdown { LevelRule, Level7, Garden } countdown;
    int timerLevel;  // whose timer and progress flag the level rule uses

    bool hasGirl() const { return girlIdle != nullptr; }
};

// Levels 1 to 8; null outside.
const BathroomLevel* bathroomLevel(int level);
