#include "rooms/BathroomLevels.h"

namespace {

using Background = BathroomLevel::Background;
using Countdown = BathroomLevel::Countdown;

constexpr const char* kSmallFile = "Level1/bathroom.json";
constexpr const char* kGirlFile = "Level1/bathroom3.json";

// Built on first use, so scenes registering themselves at start-up can read it.
const BathroomLevel* levels() {
    // clang-format off
    // level, host, scene file, background,
    //   girl idle / kill / scream, girl picture,
    //   girl bodies, reseeds, door leads to, drain to the female ride when done,
    //   door check first, lowers the left walker for the lobby pot jump, logs,
    //   animation files, countdown, whose timer
    static const BathroomLevel kLevels[] = {
        {1, "BathR1", kSmallFile, Background::FromFile,
         nullptr, nullptr, nullptr, nullptr,
         false, false, "LobbyScene", false,
         true, false, false,
         {"TableTrip", "CheeseEating", "TrapKill"}, Countdown::LevelRule, 1},
        {2, "BathR2", kSmallFile, Background::RandomDarkLight,
         nullptr, nullptr, nullptr, nullptr,
         false, true, "LobbyScene2", false,
         false, true, false,
         {"TableTrip", "CheeseEating", "TrapKill"}, Countdown::LevelRule, 2},
        {3, "BathR3", kGirlFile, Background::ByGirlVariant,
         "GirlIdle", "GirlKillRat1", "GirlScream1new(30-12)", "Level1/Bathroom3.jpg",
         true, false, "LobbyScene3", false,
         false, false, false,
         {"TableTrip", "CheeseEating", "TrapKill", "GirlScream1new(30-12)", "GirlKillRat1",
          "GirlIdle"},
         Countdown::LevelRule, 3},
        {4, "BathR4", kGirlFile, Background::ByGirlVariant,
         "GirlIdle2.1", "BlueStripGirlKilling(2.1)", "GirlScream1.2", "Level1/Bathroom4.jpg",
         true, false, "LobbyScene4", false,
         false, false, false,
         {"TableTrip", "CheeseEating", "TrapKill", "BlueStripGirlKilling(2.1)", "GreyCatKillsRat",
          "GreyCatSleeps", "GirlIdle2.1", "GirlScream1.2"},
         Countdown::LevelRule, 4},
        {5, "BathR5", kGirlFile, Background::ByGirlVariant,
         "BlueGirl(plain)Idle", "GirlKillRat2", "BlueGirl(1.2)Scream",
         "Level1/BathRoomRefrence_Light.jpg",
         true, true, "LobbyScene5", false,
         false, false, true,
         {"GreenCatKillsRat", "GreenCatSleep", "TableTrip", "CheeseEating", "TrapKill",
          "CDAnimation", "BlueGirl(plain)Idle", "GirlKillRat2", "BlueGirl(1.2)Scream"},
         Countdown::LevelRule, 5},
        {6, "BathR6", kGirlFile, Background::ByGirlVariant,
         "RedGirl2.2", "RedStripGirlKilling(2.2)", "GirlScream2.2", "Level1/Bathroom3.jpg",
         true, false, "LobbyScene6", true,
         false, false, false,
         {"TableTrip", "CheeseEating", "CDAnimation", "TrapKill", "OrangeCatKillsRat",
          "OrangeCatSleep", "RedGirl2.2", "RedStripGirlKilling(2.2)", "GirlScream2.2"},
         Countdown::LevelRule, 6},
        {7, "BathR7", kGirlFile, Background::Reference,
         nullptr, nullptr, nullptr, nullptr,
         true, true, "LobbyScene7", false,
         false, false, false,
         {}, Countdown::Level7, 5},
        {8, "BathR8", kGirlFile, Background::Reference,
         nullptr, nullptr, nullptr, nullptr,
         true, true, "KitchenScene8", false,
         false, false, false,
         {}, Countdown::Garden, 8},
    };
    // clang-format on
    return kLevels;
}

}  // namespace

const BathroomLevel* bathroomLevel(int level) {
    return level >= 1 && level <= 8 ? &levels()[level - 1] : nullptr;
}
