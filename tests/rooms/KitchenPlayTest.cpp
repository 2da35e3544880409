/*
 * Plays the kitchens from entry to exit: up the pole, along the worktop to the cheese, back down
 * and out by the doorway, with the trip, the jumps, the camera and the pause tested on their own.
 * The tests drive the room through the KitchenPlay helpers and read the results from the room's
 * flags and from the globals in StaticInfo and MapHome. Those globals carry the entry route,
 * countdown, score and lives from scene to scene, so a test that needs a special state sets it
 * before start().
 */
#include "KitchenPlay.h"

#include "app/MapHome.h"
#include "app/StaticInfo.h"
#include "rooms/BathroomHost.h"
#include "rooms/LobbyHost.h"
#include "support/Probe.h"

namespace {

// The lobby the doorway leads to has placed the rat at its kitchen door, facing left, and used
// up the entry route.
void expectInLobbyFromTheKitchen() {
    // The host is the running scene's first child; the cast gives null if some other scene is
    // running, which the assertion reports.
    auto* lobby =
        dynamic_cast<LobbyHost*>(engine::Engine::instance().runningScene()->children().front());
    ASSERT_NE(lobby, nullptr);
    const b2Vec2 at = lobby->room()->rat.ratBody->GetPosition();
    EXPECT_NEAR(at.x, LobbyRoom::kFromKitchen.x, 0.05);
    EXPECT_NEAR(at.y, LobbyRoom::kFromKitchen.y, 0.05);
    EXPECT_TRUE(lobby->room()->rat.arms.armLeft->isVisible());
    EXPECT_EQ(StaticInfo::fromWhere, 0);
}

using engine::keys::Down;
using engine::keys::Left;
using engine::keys::Right;
using engine::keys::Up;

// Ten points for each second used, plus 100. With the 50 of 70 seconds that a test starts with,
// that is 20 * 10 + 100 = 300.
int bonusFor(int secondsLeft) {
    return (KitchenPlay::kTotal - secondsLeft) * 10 + 100;
}

TEST_F(KitchenPlay, LevelOneFromTheEntryUpThePoleToTheCheeseDownAndOutByTheDoorway) {
    start(1);
    EXPECT_TRUE(cheeseShown());
    EXPECT_FALSE(StaticInfo::HideCheese);
    EXPECT_TRUE(room().onLowerLevel);

    ASSERT_TRUE(holdUntil(
        Right, [this] { return room().nearClimb; }, 10));
    EXPECT_TRUE(StaticInfo::isVisibleIam) << "touching the pole offers the action button";
    pressAction();
    EXPECT_TRUE(room().armClimb->isVisible());
    EXPECT_FALSE(rat().arms.armRight->isVisible());

    // Up stays down through the ride, the dismount and the slide, so that the later check can show
    // that it does not move the rat along the worktop yet.
    game.keyDown(Up);
    ASSERT_TRUE(runUntil([this] { return room().arrivedOnTop; }, 5));
    EXPECT_FALSE(room().onLowerLevel) << "the worktop set is on";
    EXPECT_NEAR(ratAt().x, 14.1662, 1e-3) << "the top dismount";
    EXPECT_NEAR(ratAt().y, -0.5, 1e-3);
    EXPECT_TRUE(room().upstairs);
    // The lock set on arrival is lifted only when the rat crosses "bodySensTable" on its way to
    // the right, which walkToPlate asserts.
    EXPECT_TRUE(room().upWalkLocked);
    ASSERT_TRUE(runUntil([this] { return !room().slideRight; }, 2));
    // The slide has carried the rat 1.4 to the right of the dismount, from 14.1662 to 15.5662, and
    // down onto the worktop's lane.
    EXPECT_NEAR(ratAt().x, 15.5662, 1e-3) << "the slide to the right";
    EXPECT_NEAR(ratAt().y, -3.4593, 1e-3);
    game.runFrames(10);
    EXPECT_NEAR(ratAt().y, -3.4593, 1e-3) << "pushing up only turns the rat until the worktop";
    game.keyUp(Up);
    game.runFrames(2);

    walkToPlate();
    ASSERT_TRUE(room().cheeseEaten);
    // Taken right after the cheese is eaten, both to work out the bonus and to show at the end
    // that the countdown has not moved since.
    const int left = StaticInfo::GlobalTimer;
    EXPECT_EQ(StaticInfo::Score, bonusFor(left));
    EXPECT_FALSE(cheeseShown());
    EXPECT_TRUE(MapHome::Level1Unlocked);
    EXPECT_TRUE(StaticInfo::cheeseAten);
    EXPECT_EQ(game.effectsPlayed("EatCheese.ogg"), 1);
    EXPECT_TRUE(room().armCheese->isVisible());
    ASSERT_TRUE(runUntil([this] { return !room().armCheese->isVisible(); }, 3));
    // walkToPlate ended by holding Up, so that is the picture that must come back after the eating
    // animation.
    EXPECT_TRUE(rat().arms.armUp->isVisible()) << "the rat walks on as it was facing";

    walkBackToPole();
    pressAction();
    // The room has to know that this climb starts at the top, because the same action button is
    // used at both ends of the pole.
    EXPECT_TRUE(room().climbFromAbove);
    // Down is held past the dismount and the slide, because the return to the lower level is
    // expected only after the key is let go.
    game.keyDown(Down);
    ASSERT_TRUE(runUntil([this] { return room().arrivedBelow; }, 10));
    EXPECT_NEAR(ratAt().x, 12.2305, 1e-3) << "the bottom dismount";
    EXPECT_NEAR(ratAt().y, -17.7755, 1e-3);
    EXPECT_FALSE(room().upstairs);
    ASSERT_TRUE(runUntil([this] { return !room().slideLeft; }, 2));
    // This slide covers 3.65 to the left, from 12.2305 to 8.5805, and lifts the rat slightly onto
    // the floor's lane.
    EXPECT_NEAR(ratAt().x, 8.5805, 1e-3) << "the slide to the left";
    EXPECT_NEAR(ratAt().y, -17.2088, 1e-3);
    EXPECT_FALSE(room().onLowerLevel) << "until the stick is let go";
    game.keyUp(Down);
    EXPECT_TRUE(runUntil([this] { return room().onLowerLevel; }, 0.1))
        << "released on \"onSurface\"";
    EXPECT_TRUE(rat().arms.armLeft->isVisible());

    ASSERT_TRUE(holdUntil(
        Left, [this] { return room().leaving; }, 10))
        << "x " << ratAt().x;
    ASSERT_TRUE(game.runUntilScene("LobbyScene", 3));
    expectInLobbyFromTheKitchen();
    EXPECT_TRUE(MapHome::Level1Unlocked);
    EXPECT_EQ(StaticInfo::GlobalTimer, left) << "the settled level's countdown stands still";

    // Through the lobby's bathroom door, then the toilet down to the hub.
    StaticInfo::fromWhere = EntryRoute::FromLobbyToBathroom;
    SceneFlow::goTo(SceneName::bathroomHost(1), 0);
    game.runFrames(2);
    auto* bathroom = game.running<BathroomHost>();
    ASSERT_NE(bathroom, nullptr);
    game.keyDown(Left);
    // The action button is tapped only once the rat's phase is 3, so the key is held until then.
    ASSERT_TRUE(runUntil([bathroom] { return bathroom->room()->rat.ratPhase == 3; }, 10));
    game.keyUp(Left);
    game.runFrames(2);
    probe::tap(game, bathroom->joystick->actionButton);
    ASSERT_TRUE(game.runUntilScene(SceneName::kHub, 10));
    EXPECT_EQ(StaticInfo::fromWhere, EntryRoute::HubFromLevel1);
    EXPECT_TRUE(MapHome::Level1Unlocked);
}

TEST_F(KitchenPlay, ASecondVisitAfterTheCheeseFindsItGoneGivesNoBonusAndLeavesTheCountdown) {
    // Set before the room starts, because the host decides on opening whether to hide the cheese.
    MapHome::Level1Unlocked = true;
    start(1);
    EXPECT_TRUE(StaticInfo::HideCheese);
    EXPECT_FALSE(cheeseShown()) << "hidden from the first frame";
    rideUp();
    walkToPlate();
    // Reaching the plate and eating are two flags: the first is still set on a later visit, but
    // the second must stay false when there is no cheese.
    EXPECT_TRUE(room().cheeseReached);
    game.runFrames(5);
    EXPECT_FALSE(room().cheeseEaten);
    EXPECT_EQ(StaticInfo::Score, 0);
    EXPECT_EQ(game.effectsPlayed("EatCheese.ogg"), 0);
    EXPECT_EQ(StaticInfo::GlobalTimer, kLeft) << "the HUD's countdown is not touched";
}

// The cheese rule when the host has not hidden the cheese although the level is already done:
// level 2 gives its bonus on every visit (silently once done), the others only once.
struct CheeseAgain {
    int level;
    bool bonus;
};
class KitchenCheeseAgain : public KitchenPlay, public ::testing::WithParamInterface<CheeseAgain> {};

TEST_P(KitchenCheeseAgain, OnlyLevelTwoGivesTheBonusAgain) {
    const CheeseAgain c = GetParam();
    *MapHome::levelUnlocked(c.level) = true;
    start(c.level);
    // With the level done, start() has left this flag true. Clearing it afterwards gives the state
    // under test: a finished level whose cheese is not marked as hidden.
    StaticInfo::HideCheese = false;
    rideUp();
    walkToPlate();
    game.runFrames(2);
    // The starting time can be used for the bonus because the countdown stands still in a finished
    // level; level 2 therefore gives exactly 300.
    EXPECT_EQ(StaticInfo::Score, c.bonus ? bonusFor(kLeft) : 0);
    EXPECT_EQ(game.effectsPlayed("EatCheese.ogg"), 0) << "no sound once the level is done";
}

INSTANTIATE_TEST_SUITE_P(Levels, KitchenCheeseAgain,
                         ::testing::Values(CheeseAgain{1, false}, CheeseAgain{2, true},
                                           CheeseAgain{3, false}));

TEST_F(KitchenPlay, WalkingOffTheWorktopsFrontEdgeTripsTheRatAndCostsALife) {
    start(1);
    rideUp();
    // Past x 30 the rat has crossed "bodySensTable", so the front edge is live and moving down
    // makes it trip. Just after the slide the same move only meets a wall.
    ASSERT_TRUE(holdUntil(
        Right, [this] { return ratAt().x >= 30; }, 5));
    ASSERT_TRUE(holdUntil(
        Down, [this] { return room().tripStarted; }, 3));
    EXPECT_TRUE(room().armTrip->isVisible()) << "\"TableTrip\" plays";
    ASSERT_TRUE(game.runUntilScene("Level1", 6));
    // One life less than the two that the fixture begins with.
    EXPECT_EQ(StaticInfo::livesLeft, 1);
    EXPECT_EQ(StaticInfo::fromWhere, EntryRoute::HubFromLevel1);
    EXPECT_EQ(game.effectsPlayed("lifeLost.ogg"), 1);
}

TEST_F(KitchenPlay, TheTripOnTheLastLifeEndsTheGame) {
    // Zero means that the last life is being played: the trip takes the count to -1, and the game
    // ends instead of returning to the hub.
    StaticInfo::livesLeft = 0;
    start(1);
    rideUp();
    ASSERT_TRUE(holdUntil(
        Right, [this] { return ratAt().x >= 30; }, 5));
    ASSERT_TRUE(holdUntil(
        Down, [this] { return room().tripStarted; }, 3));
    ASSERT_TRUE(game.runUntilScene("GameOver", 6));
    EXPECT_EQ(StaticInfo::livesLeft, -1);
    EXPECT_EQ(game.effectsPlayed("lifeLost.ogg"), 1);
}

TEST_F(KitchenPlay, TheTableEdgeRightAfterArrivingUpstairsDoesNothing) {
    start(1);
    rideUp();
    // Still left of "bodySensTable": down onto the front edge is only a wall.
    ASSERT_TRUE(room().upWalkLocked);
    hold(Down, 30);
    EXPECT_FALSE(room().tripTouch);
    // The edge holds the rat at about y -4.2, a little below the lane at -3.4593 where the slide
    // left it.
    EXPECT_NEAR(ratAt().y, -4.2, 0.1);
}

TEST_F(KitchenPlay, TheFirstFrameSwitchesTheWorktopSetOff) {
    start(1);
    for (b2Fixture* f : room().worktopSet) {
        // A fixture in no category is matched by no mask, so the worktop set does not collide with
        // the rat on the floor. The mask also drops category 1, the one the solid walls use.
        EXPECT_EQ(f->GetFilterData().categoryBits, 0x0000);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFE);
    }
    EXPECT_EQ(room().armClimb->localDepth(), 5);
    EXPECT_EQ(rat().arms.armRight->localDepth(), 1) << "the floor rat goes behind the worktop";
}

TEST_F(KitchenPlay, HoldingTheJumpButtonJumpsOnceAndLandsWhereItRose) {
    start(1);
    const float y = ratAt().y;
    game.keyDown(engine::keys::Space);
    game.runFrames(2);
    EXPECT_TRUE(rat().jumping);
    ASSERT_TRUE(runUntil([this] { return !rat().jumping; }, 5));
    // A one-sided check: the rat may come down slightly lower than it started, but not higher.
    EXPECT_LE(ratAt().y, y + 1e-3);
    // Space is still down for these 60 frames, so a jump that repeated while the key is held would
    // show here.
    game.runFrames(60);
    EXPECT_FALSE(rat().jumping) << "a held button is one jump";
    game.keyUp(engine::keys::Space);
    game.runFrames(2);
}

TEST_F(KitchenPlay, UpWithTheJumpButtonHopsWithoutAnArc) {
    start(1);
    // Up is held before Space, which makes it a hop: straight up at speed 1 with the jump picture
    // shown, but without the arc's flag.
    game.keyDown(Up);
    game.keyDown(engine::keys::Space);
    game.runFrames(2);
    EXPECT_FALSE(rat().jumping);
    EXPECT_TRUE(rat().arms.armJump->isVisible());
    EXPECT_FLOAT_EQ(rat().ratBody->GetLinearVelocity().x, 0);
    EXPECT_FLOAT_EQ(rat().ratBody->GetLinearVelocity().y, 1);
    game.keyUp(engine::keys::Space);
    game.keyUp(Up);
    game.runFrames(2);
}

TEST_F(KitchenPlay, AtTheTopLimitUpOnlySetsTheMotorSpeed) {
    start(1);
    ASSERT_TRUE(holdUntil(
        Right, [this] { return room().nearClimb; }, 10));
    pressAction();
    b2PrismaticJoint* lift = room().liftJoint;
    // The window is put near the top by hand. Another step of 0.1 would take the upper limit from
    // 15.45 to 15.55, and that step must be refused.
    lift->SetLimits(15.3f, 15.45f);
    // Zeroed, so that the speed read afterwards can only have been set by the frame with Up held.
    lift->SetMotorSpeed(0);
    hold(Up, 1);
    EXPECT_FLOAT_EQ(lift->GetMotorSpeed(), KitchenRoom::kPoleUpSpeed);
    EXPECT_FLOAT_EQ(lift->GetUpperLimit(), 15.45f) << "the window no longer rises";
}

TEST_F(KitchenPlay, TheCameraFollowsTheRatAcrossXEighteenButNotOnIt) {
    start(1);
    EXPECT_FLOAT_EQ(room().position().x, KitchenRoom::kCameraLeft);
    rat().teleport({25, -18});
    game.runFrames(2);
    EXPECT_FLOAT_EQ(room().position().x, 91);
    // Coming from the right-hand view makes this telling: a camera that switched at exactly 18
    // would already be back at kCameraLeft.
    rat().teleport({18, -18});
    game.runFrames(2);
    EXPECT_FLOAT_EQ(room().position().x, 91) << "exactly on the line it stays";
    rat().teleport({10, -18});
    game.runFrames(2);
    EXPECT_FLOAT_EQ(room().position().x, KitchenRoom::kCameraLeft);
}

TEST_F(KitchenPlay, PausedTheJoystickHidesAndTheRoomStandsStill) {
    start(1);
    game.keyDown(Right);
    game.runFrames(5);
    StaticInfo::isPause = true;
    // The pause gets two frames to take hold before the position is sampled. Right stays down
    // throughout, so only the pause can be stopping the rat.
    game.runFrames(2);
    const float x = ratAt().x;
    game.runFrames(20);
    EXPECT_FLOAT_EQ(ratAt().x, x);
    EXPECT_FALSE(host()->joystick->isVisible());
    // Clearing the flag is paired with resuming the engine; the rat then walks on from the key
    // that is still held, with no new press.
    StaticInfo::isPause = false;
    engine::Engine::instance().resume();
    game.runFrames(5);
    EXPECT_GT(ratAt().x, x);
    EXPECT_TRUE(host()->joystick->isVisible());
    game.keyUp(Right);
}

// Every kitchen host: its room, the cheese by its level's flag, the doorway to its lobby.
class KitchenLevels : public KitchenPlay, public ::testing::WithParamInterface<int> {};

TEST_P(KitchenLevels, TheDoorwayFacingLeftLeadsBackToTheLevelsLobby) {
    const int level = GetParam();
    start(level);
    EXPECT_EQ(room().level().level, level);
    EXPECT_TRUE(cheeseShown());
    EXPECT_EQ(host()->joystick->layoutKind, Joystick::kKitchen);
    // The rat enters close to the doorway, so turning left is enough and the wait can be short.
    ASSERT_TRUE(holdUntil(
        Left, [this] { return room().leaving; }, 3));
    ASSERT_TRUE(game.runUntilScene(SceneName::lobbyHost(level), 3));
    expectInLobbyFromTheKitchen();
}

TEST_P(KitchenLevels, OnceTheLevelIsDoneItsCheeseIsHiddenAndTheCountdownStands) {
    const int level = GetParam();
    *MapHome::levelUnlocked(level) = true;
    start(level);
    EXPECT_TRUE(StaticInfo::HideCheese);
    EXPECT_FALSE(cheeseShown());
    // Long enough for a countdown in seconds to have moved if it were running.
    game.runSeconds(2.1);
    EXPECT_EQ(StaticInfo::GlobalTimer, kLeft);
}

// Covers kitchens 1 to 6, as the end is left out; kitchen 7 has a host of its own with the
// dialogue.
INSTANTIATE_TEST_SUITE_P(Kitchens, KitchenLevels, ::testing::Range(1, 7));

}  // namespace
