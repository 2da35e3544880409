#pragma once

#include "controls/SceneHost.h"

// What differs between the eight bathrooms (Bathroom, Bathroom2 ... Bathroom8) and their hosts.
struct BathroomLevel {
    int level = 0;
    const char* sceneFile = nullptr;

    enum class Background {
        FromFile,         // the file's own picture
        RandomDarkLight,  // a coin toss between the two reference pictures
        ByGirlVariant,    // the girl's picture when she is there, else the reference
        Reference,        // always the reference picture
    } background = Background::FromFile;

    // The girl's armatures and picture; no idle armature means there is no girl in this level.
    struct Girl {
        const char* idle = nullptr;
        const char* kill = nullptr;
        const char* scream = nullptr;
        const char* picture = nullptr;
    } girl;
    bool hasGirlBodies = false;  // "lady", "scream" and "ladyPos" are looked up (levels 3 to 8)
    bool reseeds = false;        // draws fresh random numbers on every visit
    const char* doorLeadsTo = nullptr;
    bool drainToFemaleRideWhenDone = false;  // level 6, once completed
    bool doorCheckFirst = false;             // the door is checked before the girl and the pot
    bool lowersLeftWalkerForLobbyPotJump = false;
    bool logsSounds = false;  // level 5 writes its sounds to the log

    HostSetup host;

    bool hasGirl() const { return girl.idle != nullptr; }
};

// Levels 1 to 8; null outside.
const BathroomLevel* bathroomLevel(int level);
