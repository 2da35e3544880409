// The traps of kitchens 2 to 6, played through the real kitchens.
#include "KitchenPlay.h"
#include "rooms/KitchenTraps.h"

namespace {

struct TrapCase {
    int level;
    float trapX;  // the first trap on the entry's straight line to the pole
    // Whether the trap's own picture goes away once it has sprung; of the cases below, only
    // kitchen 2 keeps it.
    bool pictureHides;
    // The entry route expected after the death, which differs for each level.
    int deathRoute;
};

class KitchenHazardTrap : public KitchenPlay, public ::testing::WithParamInterface<TrapCase> {};

TEST_P(KitchenHazardTrap, ATrapOnTheWaySnapsShutOnTheRatAndCostsOneLife) {
    const TrapCase c = GetParam();
    const int lives = StaticInfo::livesLeft;
    start(c.level);
    KitchenTraps& traps = *room().part<KitchenTraps>();
    // Holding Right from the entry runs straight into the trap, which the other tests avoid by
    // walking floorRoute first.
    ASSERT_TRUE(holdUntil(
        engine::keys::Right, [&] { return traps.trapSprung; }, 8));
    // The flag is set first; the pictures are given one more frame to follow.
    game.runFrames(1);
    EXPECT_EQ(!room().imageInfoNamed("trap1")->sprite->isVisible(), c.pictureHides);
    ASSERT_TRUE(traps.armTrapKill->isVisible()) << "\"TrapKill\" plays";
    EXPECT_FLOAT_EQ(traps.armTrapKill->position().x, c.trapX) << "the snap is at the trap";
    EXPECT_FALSE(rat().arms.armRight->isVisible()) << "the rat is in the trap";

    // Caught, the rat goes nowhere, and nothing more springs.
    const b2Vec2 caughtAt = ratAt();
    // A direction is held on purpose: the rat may shift by no more than 0.05, and an unchanged
    // snap position shows that no other trap has taken over the animation.
    game.keyDown(engine::keys::Up);
    game.runFrames(20);
    game.keyUp(engine::keys::Up);
    EXPECT_NEAR(ratAt().y, caughtAt.y, 0.05f);
    EXPECT_FLOAT_EQ(traps.armTrapKill->position().x, c.trapX);

    ASSERT_TRUE(game.runUntilScene("Level1", 5));
    EXPECT_EQ(StaticInfo::livesLeft, lives - 1) << "one life, however many snaps";
    EXPECT_EQ(StaticInfo::fromWhere, c.deathRoute);
    EXPECT_EQ(game.effectsPlayed("lifeLost.ogg"), 1);
}

INSTANTIATE_TEST_SUITE_P(Kitchens, KitchenHazardTrap,
                         ::testing::Values(TrapCase{2, -12, false, EntryRoute::HubFromLevel2},
                                           TrapCase{3, -18, true, EntryRoute::HubFromLevel3},
                                           TrapCase{4, -20, true, EntryRoute::HubFromLevel4},
                                           TrapCase{5, -20, true, EntryRoute::HubFromLevel5},
                                           TrapCase{6, -24, true, EntryRoute::HubFromLevel6}));

// The rat only runs into the first trap, at x -18, yet the one at x -4 has to snap as well and
// lose its picture.
TEST_F(KitchenPlay, InLevelThreeEitherTrapSnapsBoth) {
    start(3);
    KitchenTraps& traps = *room().part<KitchenTraps>();
    ASSERT_TRUE(holdUntil(
        engine::keys::Right, [&] { return traps.trapSprung; }, 8));
    game.runFrames(1);
    EXPECT_TRUE(traps.armTrapKill->isVisible());
    EXPECT_TRUE(traps.armTrapKill2->isVisible());
    EXPECT_FLOAT_EQ(traps.armTrapKill2->position().x, -4.0f) << "at the other trap";
    EXPECT_FALSE(room().imageInfoNamed("trap2")->sprite->isVisible());
}

}  // namespace
