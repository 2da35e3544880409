#pragma once

#include <box2d/box2d.h>

#include <vector>

// The hub's tags: one enumeration for the family (the rat is 2 here, not the rooms' 3).
namespace HubTag {
enum : int {
    Up = 1,
    Rat = 2,
    Screen2 = 3,  // boundary sensors 1 .. 6 are tags 3 .. 8
    Screen3 = 4,
    Screen6 = 5,
    Screen7 = 6,
    Screen1UP = 7,
    Screen8 = 8,
    Level1 = 10,
    Level2 = 142,
    Level3 = 143,
    Level4 = 145,
    Level5 = 146,
    Level6 = 147,
    Level7 = 148,
    Level8 = 149,
    Ground = 150,
};
}  // namespace HubTag

// The four gliding armatures; exactly one shows.
enum class HubWalker { Left, Right, Up, Down };

// Where the hub world layer goes to show a screen: a fixed point, or one of the formulas read
// from the screens' first pictures (w2, w3 their widths, y4 and p2, a2 their heights).
struct HubView {
    enum class X {
        Unchanged,
        Fixed,           // x
        W2Plus,          // w2 + x
        CurrentPlusW3,   // layer x + w3
        CurrentPlusW2W3  // layer x + w2 + w3
    } xFrom = X::Unchanged;
    float x = 0;
    enum class Y {
        Unchanged,
        Fixed,         // y
        OriginPlus,    // visible-origin y + y
        Screen4,       // y4 - 240 + 11
        Screen2Below,  // p2 + a2 - p2 x scale + 10
    } yFrom = Y::Unchanged;
    float y = 0;
};

// How the rat is put down for each entry route (StaticInfo::fromWhere).
struct HubArrival {
    int fromWhere = -1;  // -1: any route not listed
    HubWalker shown = HubWalker::Right;
    bool placesRat = false;
    b2Vec2 spot{0, 0};
    int screen = 1;
    int hides = 0;    // 0: none
    int mapPage = 0;  // 0: left as it is
    HubView view;
    bool switched = false;  // the view counts as already switched
    b2Vec2 burst{0, 0};     // a one-off velocity, none when zero
    // Animation files of the level just left, released again.
    std::vector<const char*> unload;
};

// The row for `fromWhere`, or the catch-all row.
const HubArrival& hubArrival(int fromWhere);
const std::vector<HubArrival>& hubArrivals();

// A view switch at a boundary sensor in one direction.
struct HubTransition {
    int sensor = 0;     // 1 .. 6
    int direction = 0;  // a joystick code
    int shows = 0;
    int mapPage = 0;
    HubView view;
    int hides = 0;
    b2Vec2 burst{0, 0};
    bool logsView = false;  // the switches into screens 1 and 5 log the layer's place
};

// The row for a sensor and direction, or null.
const HubTransition* hubTransition(int sensor, int direction);
const std::vector<HubTransition>& hubTransitions();
// The screens a switch shows while `screen` shows (the transitions that hide it).
std::vector<int> hubScreensNextTo(int screen);

// An opening into a level (1 .. 8) or the garden (9).
struct HubOpening {
    int tag = 0;
    int level = 0;
    bool (*accepts)() = nullptr;
    bool (*resetsTimers)() = nullptr;
};

// The opening of a tag, or null.
const HubOpening* hubOpening(int tag);
const std::vector<HubOpening>& hubOpenings();

// The rat carries the rose or the cheese.
bool ratCarries();
// The garden's and level 8's openings take the rat (and their lock icons show open).
bool gardenOpen();
bool level8Open();
