/*
 * Walks the rat into lobby traps in a headless game and checks what being caught shows, what it
 * costs and where it leads. Both tests reset StaticInfo, set the lives and then start a level,
 * because the outcome is read back from that same static state. springTrap does the shared part,
 * from the approach to the ignored keys, and the tests then wait for the life count and the next
 * scene.
 */
#include "LobbyPlay.h"

#include "engine/Armature.h"
#include "engine/Picture.h"

namespace {

using engine::keys::Right;
using engine::keys::Space;

struct TrapCase {
    int level;
    int trap;      // which trap the rat walks into
    int armature;  // which "TrapKill" snaps
    int hubCode;   // fromWhere on the way to the hub
    bool sound;    // the life-loss sound plays
};
// The last-life test picks rows 0 and 4 by index for levels 4 and 7, so inserting or moving rows
// changes which trap it springs.
constexpr TrapCase kTraps[] = {
    {4, 1, 0, 9, true},  {4, 2, 1, 9, true},   {5, 3, 0, 11, true},
    {6, 7, 0, 10, true}, {7, 5, 0, 14, false}, {8, 8, 0, 13, false},
};

struct LobbyTrap : LobbyPlay {
    // Walks the rat into `trap` from its left and checks what springing it shows.
    void springTrap(const TrapCase& c) {
        // Trap numbers start at 1 and the array at 0: trap 7 reads trapImages[6].
        const LobbyRoom::RUBEImageInfo* picture = room().trapImages[c.trap - 1];
        ASSERT_NE(picture, nullptr);
        const b2Vec2 at = picture->body->GetPosition();
        // Three units to the left at the trap's own height, so holding Right is enough to run into
        // it.
        rat().teleport({at.x - 3.0f, at.y});
        game.keyDown(Right);
        ASSERT_TRUE(runUntil([this] { return room().trapStarted; }, 3));
        EXPECT_FALSE(picture->sprite->isVisible()) << "the sprung trap's picture hides";
        engine::Armature* snap = room().trapKill[c.armature];
        ASSERT_NE(snap, nullptr);
        EXPECT_TRUE(snap->isVisible());
        EXPECT_NEAR(snap->position().x, at.x, 1e-4) << "it snaps where the trap was";
        EXPECT_NEAR(snap->position().y, at.y, 1e-4);
        for (engine::Armature* a : {rat().arms.armRight, rat().arms.armLeft, rat().arms.armUp,
                                    rat().arms.armDown, rat().arms.armJump})
            EXPECT_FALSE(a->isVisible());
        // Caught: the held direction only slides it on, a jump does nothing, letting go stops it.
        game.keyDown(Space);
        game.runFrames(3);
        EXPECT_FALSE(rat().jumping);
        EXPECT_GT(rat().ratBody->GetLinearVelocity().x, 0);
        game.keyUp(Space);
        game.keyUp(Right);
        game.runFrames(3);
        EXPECT_FLOAT_EQ(rat().ratBody->GetLinearVelocity().x, 0);
        game.keyDown(engine::keys::Left);
        game.runFrames(3);
        EXPECT_FLOAT_EQ(rat().ratBody->GetLinearVelocity().x, 0) << "no walking any more";
        game.keyUp(engine::keys::Left);
    }
};

TEST_F(LobbyTrap, ATrapCostsALifeAndLeadsToTheHubWithTheLevelCode) {
    for (const TrapCase& c : kTraps) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " trap " + std::to_string(c.trap));
        StaticInfo::resetAll();
        StaticInfo::livesLeft = 2;
        start(c.level);
        // Taken after the level has started and compared as a difference, so plays from earlier
        // rows do not count.
        const int soundsBefore = game.effectsPlayed("lifeLost.ogg");
        springTrap(c);
        ASSERT_TRUE(runUntil([] { return StaticInfo::livesLeft == 1; }, 3))
            << "the first completed snap ends the rat";
        EXPECT_EQ(StaticInfo::fromWhere, c.hubCode);
        EXPECT_TRUE(StaticInfo::cheeseAten) << "the countdown stops";
        EXPECT_EQ(game.effectsPlayed("lifeLost.ogg") - soundsBefore, c.sound ? 1 : 0);
        EXPECT_TRUE(game.runUntilScene(SceneName::kHub, 3));
        // Read again in the hub, because a second loss during the scene change would show 0 here.
        EXPECT_EQ(StaticInfo::livesLeft, 1) << "one life, once";
    }
}

TEST_F(LobbyTrap, OnTheLastLifeATrapEndsTheGame) {
    for (int level : {4, 7}) {
        SCOPED_TRACE("level " + std::to_string(level));
        StaticInfo::resetAll();
        // With 0 lives left the rat still plays. The trap takes the count to -1, and that leads to
        // GameOver instead of the hub.
        StaticInfo::livesLeft = 0;
        start(level);
        springTrap(kTraps[level == 4 ? 0 : 4]);
        EXPECT_TRUE(game.runUntilScene("GameOver", 6)) << "at " << game.runningSceneName();
        EXPECT_EQ(StaticInfo::livesLeft, -1);
    }
}

}  // namespace
