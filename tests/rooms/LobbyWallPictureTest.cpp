/*
 * Plays level 7 of the lobby and checks the two things its host adds: an overlay opened from the
 * wall picture, and a hint shown on the first crossing of the room. The room reports the tap, and
 * the host shows the overlay, hides the joystick and stops the effects until the overlay is
 * tapped. The hint depends on the rat's position, on elapsed time and on the route by which the
 * rat came in.
 */
#include "LobbyPlay.h"

#include "controls/GUILayer.h"
#include "controls/Joystick.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Picture.h"
#include "engine/headless/RecordedAudio.h"
#include "support/Probe.h"

namespace {

using engine::AudioCall;
using engine::keys::Left;
using engine::keys::Right;

struct LobbyWallPicture : LobbyPlay {
    // Null when the running host is of another kind, which is why the overlay test asserts on it
    // before using it.
    WallPictureLobbyHost* wallHost() const { return dynamic_cast<WallPictureLobbyHost*>(host()); }
    // Counts over the whole recording, so the expected number grows with each opening: 1 after the
    // first, 2 after the second.
    int effectsStopped() const {
        int n = 0;
        for (const AudioCall& call : game.audio().calls())
            n += call.kind == AudioCall::Kind::StopAllEffects;
        return n;
    }
};

TEST_F(LobbyWallPicture, TappingTheWallOpensTheOverlayAndTappingTheOverlayClosesIt) {
    start(7);
    ASSERT_NE(wallHost(), nullptr);
    ASSERT_NE(room().wallMenu, nullptr);
    EXPECT_FALSE(wallHost()->overlayMenu->isVisible());
    auto* wall = dynamic_cast<engine::MenuItem*>(room().wallMenu->children().front());
    ASSERT_NE(wall, nullptr);
    probe::tap(game, wall);
    // Several frames on purpose: stopping the effects once per frame would push the count above 1.
    game.runFrames(3);
    EXPECT_TRUE(wallHost()->overlayShown);
    EXPECT_TRUE(wallHost()->overlayMenu->isVisible());
    EXPECT_FALSE(host()->joystick->isVisible());
    EXPECT_EQ(effectsStopped(), 1) << "once, not every frame it stays open";

    // A pause and its end leave the joystick hidden under the overlay (the overlay covers the
    // pause button, so the panel's own actions stand in for the taps).
    host()->hud->mapButton(nullptr);
    game.runFrames(2);
    EXPECT_TRUE(engine::Engine::instance().isPaused());
    host()->hud->resumeButton(host()->hud->resumeItem);
    game.runFrames(2);
    EXPECT_FALSE(host()->joystick->isVisible());
    EXPECT_EQ(effectsStopped(), 1);

    ASSERT_NE(probe::pictureButton(game, "OnClick.png"), nullptr);
    probe::tap(game, probe::pictureButton(game, "OnClick.png"));
    game.runFrames(2);
    EXPECT_FALSE(wallHost()->overlayMenu->isVisible());
    // The room's flag has to drop together with the overlay; the next tap on the wall then counts
    // as a new one.
    EXPECT_FALSE(room().wallTapped);
    EXPECT_TRUE(host()->joystick->isVisible());

    // Again: it opens as often as the wall is tapped.
    probe::tap(game, wall);
    game.runFrames(3);
    EXPECT_TRUE(wallHost()->overlayMenu->isVisible());
    EXPECT_EQ(effectsStopped(), 2);
}

TEST_F(LobbyWallPicture, TheHintShowsOnceOnTheFirstCrossingAndTurnsIntoItsAnswer) {
    start(7);
    EXPECT_FALSE(wallHost()->hintLabel->isVisible());
    ASSERT_TRUE(holdUntil(Right, [this] { return wallHost()->hintShown; }));
    EXPECT_GT(rat().arms.armUp->position().x, LobbyRoom::kCameraSwitchX);
    EXPECT_TRUE(probe::showsText(game, "Hint"));
    EXPECT_TRUE(wallHost()->hintPicture->isVisible());
    // Read while the first text shows, because the answer moves the picture up by 60 from this
    // height.
    const float pictureY = wallHost()->hintPicture->position().y;
    // Each stage must be over within 4.2 seconds: first the text changes to the answer, then label
    // and picture both go.
    game.runSeconds(4.2);
    EXPECT_TRUE(probe::showsText(game, "ARAMAIC"));
    EXPECT_FLOAT_EQ(wallHost()->hintPicture->position().y, pictureY + 60);
    game.runSeconds(4.2);
    EXPECT_FALSE(wallHost()->hintLabel->isVisible());
    EXPECT_FALSE(wallHost()->hintPicture->isVisible());

    // Back over the middle and across again: nothing more.
    ASSERT_TRUE(holdUntil(Left, [this] { return ratAt().x < 16; }));
    ASSERT_TRUE(holdUntil(Right, [this] { return ratAt().x > 20; }));
    game.runFrames(2);
    EXPECT_FALSE(wallHost()->hintLabel->isVisible());
}

TEST_F(LobbyWallPicture, NoHintAfterComingInFromTheKitchen) {
    // Has to be set before start, since the room already knows the route right after it.
    StaticInfo::fromWhere = EntryRoute::FromKitchenToLobby;
    start(7);
    EXPECT_TRUE(room().cameFromKitchen);
    // Going left first makes the walk to the right a real crossing, the same move that brings up
    // the hint in the test above.
    ASSERT_TRUE(holdUntil(Left, [this] { return ratAt().x < 16; }));
    ASSERT_TRUE(holdUntil(Right, [this] { return ratAt().x > 20; }));
    game.runFrames(2);
    EXPECT_FALSE(wallHost()->hintShown);
    EXPECT_FALSE(wallHost()->hintLabel->isVisible());
}

}  // namespace
