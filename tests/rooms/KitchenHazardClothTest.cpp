// The cloth, the cupboard and the grab button of kitchens 5 and 6, and kitchen 7's female rat.
#include "KitchenPlay.h"
#include "app/MapHome.h"
#include "engine/Menu.h"
#include "engine/headless/RecordedAudio.h"
#include "rooms/KitchenCat.h"
#include "rooms/KitchenCloth.h"
#include "rooms/KitchenFemaleRat.h"
#include "rooms/KitchenGrabHost.h"

namespace {

using engine::keys::Down;
using engine::keys::Up;

class KitchenHazardCloth : public KitchenPlay, public ::testing::WithParamInterface<int> {
  protected:
    // Gives null when the host is of another kind, so a test should assert on it before the button
    // is used.
    KitchenGrabHost* grabHost() const { return dynamic_cast<KitchenGrabHost*>(host()); }
    KitchenCloth& cloth() const { return *room().part<KitchenCloth>(); }
    // The menu's own origin is converted to world coordinates for the tap, and one frame is run so
    // that its effects can be read.
    void tapGrab() {
        engine::Vec2 at = grabHost()->grabMenu->convertToWorldSpace({0, 0});
        game.tap(at.x, at.y);
        game.runFrames(1);
    }
};

TEST_P(KitchenHazardCloth, UpTheClothTheGrabButtonOpensTheCupboardAndTheCheeseIsSafe) {
    start(GetParam());
    ASSERT_NE(grabHost(), nullptr);
    rideUp();
    // Up to y 0 at x 19 first, so that holding Left from there runs into the cloth. Touching it is
    // not enough to climb; the action button has to be pressed.
    walkThrough({{19, -3.4593f}, {19, 0}});
    ASSERT_TRUE(holdUntil(
        engine::keys::Left, [this] { return cloth().clothTouch; }, 6));
    EXPECT_FALSE(grabHost()->grabMenu->isVisible());
    pressAction();
    ASSERT_TRUE(cloth().armClimb2->isVisible()) << "the rat climbs the cloth";
    ASSERT_TRUE(holdUntil(
        Up, [this] { return cloth().onClothTop; }, 6));
    // The rat is set on a fixed spot when it gets off, hence the tight tolerance.
    EXPECT_NEAR(ratAt().x, KitchenCloth::kOffAtTop.x, 1e-3);
    EXPECT_TRUE(grabHost()->grabMenu->isVisible()) << "the grab button is offered";

    tapGrab();
    EXPECT_TRUE(cloth().cupboardOpen);
    EXPECT_TRUE(grabHost()->grabUsed);
    EXPECT_TRUE(cloth().armCupboard2->isVisible());
    EXPECT_EQ(cloth().armCupboard2->currentMovementIndex(), 1);
    EXPECT_EQ(game.audio().music(), "catsleeps.mp3");
    // The used flag is set by the tap itself, while the button is given two frames to disappear.
    game.runFrames(2);
    EXPECT_FALSE(grabHost()->grabMenu->isVisible()) << "once a visit";

    // The action button puts the rat back on the cloth. Had that failed, the wait below would end
    // at once, and the check against kOffAtBottom would catch it.
    pressAction();
    ASSERT_TRUE(holdUntil(
        Down, [this] { return !cloth().armClimb2->isVisible(); }, 6));
    EXPECT_NEAR(ratAt().x, KitchenCloth::kOffAtBottom.x, 1e-3);
    EXPECT_FALSE(cloth().onClothTop);
    EXPECT_FALSE(grabHost()->grabMenu->isVisible());

    // Brings the rat back down near the worktop's lane, because walkToPlate begins by holding
    // Right along it.
    walkThrough({{17, 0.3f}, {17, -2.8f}});
    walkToPlate();
    ASSERT_TRUE(room().cheeseEaten);
    // Only the sign is checked, because the countdown has been running during the climb and the
    // exact bonus depends on it.
    EXPECT_GT(StaticInfo::Score, 0) << "the bonus, now that the cat sleeps on";
    EXPECT_TRUE(*room().level().levelFlag);
    ASSERT_TRUE(runUntil([this] { return !room().armCheese->isVisible(); }, 3));
    game.runFrames(5);
    EXPECT_FALSE(room().part<KitchenCat>()->dragToCat);
}

TEST_P(KitchenHazardCloth, ClimbingDownBeforeGrabbingTakesTheButtonAway) {
    start(GetParam());
    rideUp();
    walkThrough({{19, -3.4593f}, {19, 0}});
    ASSERT_TRUE(holdUntil(
        engine::keys::Left, [this] { return cloth().clothTouch; }, 6));
    pressAction();
    ASSERT_TRUE(holdUntil(
        Up, [this] { return cloth().onClothTop; }, 6));
    ASSERT_TRUE(grabHost()->grabMenu->isVisible());
    pressAction();
    // Three frames are far too few to reach the bottom, so this shows that the offer ends as the
    // rat leaves the top. Nothing was grabbed, so it is not the used flag that hides the button.
    game.keyDown(Down);
    game.runFrames(3);
    EXPECT_FALSE(grabHost()->grabMenu->isVisible());
    EXPECT_FALSE(cloth().grabOffered);
    game.keyUp(Down);
}

INSTANTIATE_TEST_SUITE_P(Kitchens, KitchenHazardCloth, ::testing::Values(5, 6));

// Kitchen 7 on the plain kitchen host: its own host is the dialogue scene.
TEST_F(KitchenPlay, InLevelSevenTouchingTheFemaleRatUpstairsAsksForTheDialogue) {
    // Being static, the setup outlives the scene that is built from it.
    static const HostSetup kSetup{.joystickLayout = Joystick::kKitchen,
                                  .jumpPulse = true,
                                  .actionButtonShown = true,
                                  .actionButtonTurns = true};
    StaticInfo::fromWhere = EntryRoute::FromBathroomDoor;
    // Cleared first, so that its turning true can only come from this visit.
    StaticInfo::HideSceneLevel7 = false;
    engine::Engine::instance().reset();
    game.start("");
    // The host is built directly instead of by scene name, which is why the steps of start() are
    // repeated by hand in this test.
    engine::Engine::instance().runWithScene(KitchenHost::createScene<KitchenHost>(
        kSetup, [] { return KitchenRoom::create(*kitchenLevel(7)); }));
    ASSERT_NE(host(), nullptr);
    // rideUp takes its floor route from this number. With 7 it walks round the traps by three
    // points; left at 0 the route would be empty and the rat would head straight to the right.
    kitchen = 7;
    game.runFrames(1);
    rideUp();
    KitchenFemaleRat& her = *room().part<KitchenFemaleRat>();
    EXPECT_TRUE(her.armFemale->isVisible());
    walkThrough({{19, -3.4593f}, {19, 3.0f}});
    EXPECT_FALSE(StaticInfo::HideSceneLevel7);
    ASSERT_TRUE(holdUntil(
        engine::keys::Right, [] { return StaticInfo::HideSceneLevel7; }, 8));
    // The touch asks for the dialogue through the global only; the part does not yet count her as
    // met.
    EXPECT_FALSE(her.femaleMet);
    EXPECT_LT(ratAt().x, 57.0f) << "met from her left, in the niche's mouth";
}

}  // namespace
