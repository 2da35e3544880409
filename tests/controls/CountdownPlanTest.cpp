/*
 * Runs one parameterised test over a table of countdown plans and checks what each leaves behind.
 * The test writes the state that a previous room would have left, creates the HUD, applies the
 * plan to its countdown, and compares the remaining seconds and the scheduled tick with the table.
 */
#include <gtest/gtest.h>

#include "app/MapHome.h"
#include "app/StaticInfo.h"
#include "controls/ControlsFixture.h"
#include "controls/Countdown.h"
#include "controls/GUILayer.h"

namespace {

using Kind = CountdownPlan::Kind;

// What a scene's countdown looks like once its host has applied its plan.
struct PlanCase {
    const char* what;
    CountdownPlan plan;
    int fromWhere;
    int storyStep;
    bool levelDone;
    int secondsLeftBefore;  // GlobalTimer and GlobalTotalTime carried in from the last room
    int secondsAfter;       // GlobalTimer afterwards
    const char* ticking;    // the tick scheduled on the HUD, null for none
};

// Combines the fixture's headless game with a table row as the parameter.
class CountdownPlanTest : public ControlsFixture, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(CountdownPlanTest, HostPicksTheCountdownUpByItsPlan) {
    const PlanCase& c = GetParam();
    StaticInfo::fromWhere = c.fromWhere;
    StaticInfo::whichShowing = c.storyStep;
    // Both get the same value, so a row can tell a countdown carried on (44 stays 44) from one
    // started afresh (0 becomes 70).
    StaticInfo::GlobalTimer = StaticInfo::GlobalTotalTime = c.secondsLeftBefore;
    // Only a plan with a real level has a flag to set. These are globals that survive from row to
    // row, so each row writes its own value.
    if (c.plan.level >= 1) *MapHome::levelUnlocked(c.plan.level) = c.levelDone;

    auto layer = GUILayer::create();
    // The scene's root owns the HUD after the move, hence the plain pointer.
    GUILayer* hud = root->addChild(std::move(layer));
    startCountdown(c.plan, hud->countdown());

    EXPECT_EQ(StaticInfo::GlobalTimer, c.secondsAfter) << c.what;
    // Checks both ticks, so a row fails if the wrong one runs as well as the right one; with a
    // null tick neither may be scheduled.
    for (const char* key : {Countdown::kMainTick, Countdown::kCarriedTick})
        EXPECT_EQ(hud->isScheduled(key), c.ticking && std::string(c.ticking) == key)
            << c.what << ": " << key;
}

constexpr const char* kMain = Countdown::kMainTick;
constexpr const char* kCarried = Countdown::kCarriedTick;

// The values in a row follow the order of the fields in PlanCase, the plan being its kind and
// level. Some rows differ in one input: the two for level 7 both keep 33 seconds, but story step 5
// gives the main tick and step 0 the carried one. The two lobby rows keep 51, and only the level's
// flag decides whether a tick runs.
INSTANTIATE_TEST_SUITE_P(
    Plans, CountdownPlanTest,
    ::testing::Values(
        PlanCase{"bathroom 1 from the hub starts level 1's timer",
                 {Kind::LevelRoom, 1},
                 1,
                 0,
                 false,
                 0,
                 70,
                 kMain},
        PlanCase{"bathroom 2 back from the lobby carries on",
                 {Kind::LevelRoom, 2},
                 2,
                 0,
                 false,
                 44,
                 44,
                 kCarried},
        PlanCase{"a settled bathroom runs no countdown",
                 {Kind::LevelRoom, 3},
                 1,
                 0,
                 true,
                 0,
                 0,
                 nullptr},
        PlanCase{"a lobby carries the level's count on",
                 {Kind::CarriedOn, 4},
                 0,
                 0,
                 false,
                 51,
                 51,
                 kCarried},
        PlanCase{
            "a settled lobby leaves it alone", {Kind::CarriedOn, 4}, 0, 0, true, 51, 51, nullptr},
        PlanCase{"level 7 during a story step restarts at the seconds left",
                 {Kind::StoryOrCarried, 7},
                 0,
                 5,
                 false,
                 33,
                 33,
                 kMain},
        PlanCase{"level 7 outside a story step carries on",
                 {Kind::StoryOrCarried, 7},
                 0,
                 0,
                 false,
                 33,
                 33,
                 kCarried},
        PlanCase{"level 8 always restarts at the seconds left",
                 {Kind::StoryTimer, 8},
                 2,
                 0,
                 false,
                 27,
                 27,
                 kMain},
        PlanCase{"bathroom 7 off the story uses level 5's timer",
                 {Kind::Level7Bathroom, 5},
                 1,
                 0,
                 false,
                 0,
                 130,
                 kMain},
        PlanCase{"no plan touches nothing", {}, 0, 0, false, 12, 12, nullptr}));

}  // namespace
