/*
 * Holds the hub's rules as tables: where the rat arrives by entry route, how the view switches by
 * sensor and direction, and which openings accept it by tag. Each table is built on its first call
 * and searched from the top, and the references and pointers handed out point into it, so callers
 * may keep them. Openings store functions instead of flags, so each contact tests the story state
 * of that moment.
 */
#include "story/HubTables.h"

#include "app/MapHome.h"
#include "app/StaticInfo.h"
#include "controls/JoystickCodes.h"

namespace {

using X = HubView::X;
using Y = HubView::Y;
using W = HubWalker;

// The same place as the hub layer's initial offset, so arrivals that leave the view unchanged also
// look at screen 1.
constexpr HubView kScreen1{X::Fixed, 416, Y::OriginPlus, 296};
constexpr HubView kScreen4{X::W2Plus, 416, Y::Screen4};
constexpr HubView kTop5{X::Fixed, 560, Y::Fixed, -665};
constexpr HubView kTop6{X::Fixed, 1360, Y::Fixed, -665};
constexpr HubView kTop7{X::Fixed, 2160, Y::Fixed, -665};

// Tests the route by which the hub was last entered, not the progress made; coming back from
// levels 1 to 6 does not count.
bool backFromTheStory() {
    const int from = StaticInfo::fromWhere;
    return from == EntryRoute::HubFromGarden || from == EntryRoute::HubFromLevel8 ||
           from == EntryRoute::HubFromLevel7;
}

bool levelStep() {
    return StaticInfo::whichShowing == 0 || StaticInfo::whichShowing == 7;
}

// Level 1 uses Previous = 0, and the short circuit then keeps levelUnlocked from being asked about
// a level 0. Level 3 uses Previous = 2, so it opens once levelUnlocked(2) points to true, at story
// step 0 or 7, with nothing carried.
template <int Previous>
bool levelOpen() {
    return !ratCarries() && levelStep() && (Previous == 0 || *MapHome::levelUnlocked(Previous));
}

bool always() {
    return true;
}
bool never() {
    return false;
}
// Unlike levelOpen, this looks at neither the story step nor what the rat carries.
bool level7Open() {
    return MapHome::Level6Unlocked;
}
// Serves as level 7's timer rule: entering it at step 0 starts the timers afresh, while at a later
// step they run on.
bool noStoryYet() {
    return StaticInfo::whichShowing == 0;
}

}  // namespace

bool ratCarries() {
    return StaticInfo::RoseDeRezo || StaticInfo::CheeseDeRezo;
}

// Steps 2 and 6 open the garden whatever the rat carries and wherever it came from. Step 10 also
// needs empty paws and a return from the garden, level 7 or level 8.
bool gardenOpen() {
    const int step = StaticInfo::whichShowing;
    return step == 2 || step == 6 || (!ratCarries() && backFromTheStory() && step == 10);
}

// The cheese bars the way but the rose does not. At step 6, after a return from level 7 without
// the cheese, both this opening and the garden's accept the rat.
bool level8Open() {
    const int step = StaticInfo::whichShowing;
    return !StaticInfo::CheeseDeRezo && backFromTheStory() && (step == 5 || step == 6);
}

// The row with fromWhere -1 must stay last, because hubArrival falls back on the final row. Fields
// a row leaves out keep their defaults: the Handover row places the rat but hides no screen, moves
// no view and keeps the map page.
const std::vector<HubArrival>& hubArrivals() {
    static const std::vector<HubArrival> rows = {
        {.fromWhere = EntryRoute::HubFromLevel1,
         .shown = W::Left,
         .placesRat = true,
         .spot = {29.0545f, -15.0706f},
         .screen = 1,
         .hides = 2,
         .mapPage = 1,
         .view = kScreen1},
        {.fromWhere = EntryRoute::Handover,
         .shown = W::Left,
         .placesRat = true,
         .spot = {-33.0144f, -14.5968f}},
        {.fromWhere = EntryRoute::HubFromLevel2,
         .shown = W::Right,
         .placesRat = true,
         .spot = {-115.329f, -15.5755f},
         .screen = 2,
         .hides = 1,
         .mapPage = 2,
         .view = {X::CurrentPlusW3, 0, Y::OriginPlus, 296}},
        {.fromWhere = EntryRoute::HubFromLevel3,
         .shown = W::Right,
         .placesRat = true,
         .spot = {-185.122f, -28.1964f},
         .screen = 3,
         .hides = 1,
         .mapPage = 3,
         .view = {X::CurrentPlusW2W3, 0, Y::OriginPlus, 296},
         .unload = {"Movement/GirlScream1new(30-12).ExportJson", "Movement/GirlKillRat1.ExportJson",
                    "Movement/GirlIdle.ExportJson"}},
        {.fromWhere = EntryRoute::HubFromLevel4,
         .shown = W::Right,
         .placesRat = true,
         .spot = {-105.61f, 42.3544f},
         .screen = 4,
         .hides = 1,
         .mapPage = 4,
         .view = kScreen4,
         .unload = {"Movement/GreyCatKillsRat.ExportJson", "Movement/GreyCatSleeps.ExportJson",
                    "Movement/BlueStripGirlKilling(2.1).ExportJson",
                    "Movement/GirlIdle2.1.ExportJson", "Movement/GirlScream1.2.ExportJson"}},
        {.fromWhere = EntryRoute::HubFromLevel5,
         .shown = W::Left,
         .placesRat = true,
         .spot = {15.8408f, 72.5171f},
         .screen = 5,
         .hides = 1,
         .mapPage = 5,
         .view = kTop5,
         .switched = true,
         .unload = {"Movement/GreenCatKillsRat.ExportJson", "Movement/GreenCatSleep.ExportJson",
                    "Movement/BlueGirl(plain)Idle.ExportJson", "Movement/GirlKillRat2.ExportJson",
                    "Movement/BlueGirl(1.2)Scream.ExportJson"}},
        {.fromWhere = EntryRoute::HubFromLevel6,
         .shown = W::Down,
         .placesRat = true,
         .spot = {-136.513f, 92.5675f},
         .screen = 6,
         .hides = 1,
         .mapPage = 6,
         .view = kTop6,
         .switched = true,
         .burst = {100, 0},
         .unload = {"Movement/OrangeCatKillsRat.ExportJson", "Movement/OrangeCatSleep.ExportJson",
                    "CDAnimation", "Movement/RedGirl2.2.ExportJson",
                    "Movement/RedStripGirlKilling(2.2).ExportJson",
                    "Movement/GirlScream2.2.ExportJson"}},
        {.fromWhere = EntryRoute::HubFromLevel7,
         .shown = W::Right,
         .placesRat = true,
         .spot = {-193.355f, 80.7408f},
         .screen = 7,
         .hides = 1,
         .mapPage = 7,
         .view = kTop7,
         .switched = true},
        {.fromWhere = EntryRoute::HubFromLevel8,
         .shown = W::Left,
         .placesRat = true,
         .spot = {-46.6312f, 81.0949f},
         .screen = 5,
         .hides = 1,
         .mapPage = 5,
         .view = kTop5,
         .switched = true,
         .burst = {-50, 0}},
        {.fromWhere = EntryRoute::HubFromGarden,
         .shown = W::Down,
         .placesRat = true,
         .spot = {-96.9194f, 94.4155f},
         .screen = 6,
         .hides = 1,
         .mapPage = 6,
         .view = kTop6,
         .switched = true,
         .burst = {100, 0},
         .unload = {"Movement/GardenAnimations2.ExportJson"}},
        {.fromWhere = -1, .shown = W::Right},
    };
    return rows;
}

// An unlisted route gets the catch-all row, which shows the right-facing walker and leaves the rat
// where the scene file put it.
const HubArrival& hubArrival(int fromWhere) {
    for (const HubArrival& row : hubArrivals())
        if (row.fromWhere == fromWhere) return row;
    return hubArrivals().back();
}

// Each sensor joins two screens and has two rows with opposite directions, one undoing the other:
// sensor 1 shows 2 and hides 1 going left, then shows 1 and hides 2 going right. Keep the pairs
// complete, since hubScreensNextTo derives the neighbours from them. The burst points the way the
// joystick does.
const std::vector<HubTransition>& hubTransitions() {
    static const std::vector<HubTransition> rows = {
        {1, JoyLeft, 2, 2, {X::Fixed, 1216, Y::OriginPlus, 296}, 1, {-100, 0}},
        {1, JoyRight, 1, 1, kScreen1, 2, {100, 0}, true},
        {2, JoyLeft, 3, 3, {X::Fixed, 2016, Y::OriginPlus, 296}, 2, {-100, 0}},
        {2, JoyRight, 2, 2, {X::W2Plus, 416, Y::OriginPlus, 296}, 3, {100, 0}},
        {3, JoyUp, 6, 6, kTop6, 4, {0, 100}},
        {3, JoyDown, 4, 4, kScreen4, 6, {0, -100}},
        {4, JoyLeft, 7, 7, {X::Fixed, 2160, Y::OriginPlus, -665}, 6, {-100, 0}},
        {4, JoyRight, 6, 6, kTop6, 7, {100, 0}},
        {5, JoyUp, 4, 4, kScreen4, 2, {0, 100}},
        {5, JoyDown, 2, 2, {X::W2Plus, 416, Y::Screen2Below}, 4, {0, -100}},
        {6, JoyLeft, 6, 6, kTop6, 5, {-100, 0}},
        {6, JoyRight, 5, 5, {X::Fixed, 560, Y::OriginPlus, -665}, 6, {100, 0}, true},
    };
    return rows;
}

// Null is an ordinary answer: sensor 1 has no row for up, and the starting sensor value -1 matches
// none. The rat then just cruises.
const HubTransition* hubTransition(int sensor, int direction) {
    for (const HubTransition& row : hubTransitions())
        if (row.sensor == sensor && row.direction == direction) return &row;
    return nullptr;
}

// Reads the table backwards: for screen 6, the rows hiding it show 4, 7 and 5, so those are its
// neighbours. Screen 1 has just screen 2. A new transition row therefore also widens what stays
// decoded.
std::vector<int> hubScreensNextTo(int screen) {
    std::vector<int> next;
    for (const HubTransition& row : hubTransitions())
        if (row.hides == screen) next.push_back(row.shows);
    return next;
}

// The first function decides whether the rat may enter, the second whether the global timers
// restart. Level n up to 6 asks about level n - 1. Levels 1 to 6 restart the timers on every
// entry; level 8 and the garden let them run on.
const std::vector<HubOpening>& hubOpenings() {
    static const std::vector<HubOpening> rows = {
        {HubTag::Level1, 1, &levelOpen<0>, &always},   {HubTag::Level2, 2, &levelOpen<1>, &always},
        {HubTag::Level3, 3, &levelOpen<2>, &always},   {HubTag::Level4, 4, &levelOpen<3>, &always},
        {HubTag::Level5, 5, &levelOpen<4>, &always},   {HubTag::Level6, 6, &levelOpen<5>, &always},
        {HubTag::Level7, 7, &level7Open, &noStoryYet}, {HubTag::Level8, 8, &level8Open, &never},
        {HubTag::Ground, 9, &gardenOpen, &never},
    };
    return rows;
}

// A tag without an opening, such as HubTag::Up, gives null, so contacts with it lead nowhere.
const HubOpening* hubOpening(int tag) {
    for (const HubOpening& row : hubOpenings())
        if (row.tag == tag) return &row;
    return nullptr;
}
