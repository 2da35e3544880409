/*
 * Drives the bathroom by taps and keys and checks what a pause stops and a resume brings back: the
 * rat, the countdown, the joystick, music and effects. The fixture finds the HUD among the host's
 * children, taps menu items at their place on screen and counts recorded audio calls by kind. A
 * frame is run after each tap on pause or resume, and only then are the results read. The last
 * test leaves pausing aside and compares the jump button with the StaticInfo flag behind it.
 */
#include "BathroomPlay.h"

#include "app/GameSound.h"
#include "app/StaticInfo.h"
#include "controls/GUILayer.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Menu.h"

namespace {

using engine::AudioCall;

struct BathroomHostPause : BathroomPlay {
    // Looks at direct children only and returns the first GUILayer, or null when there is none.
    GUILayer* hud() const {
        for (engine::Node* child : host()->children())
            if (auto* layer = dynamic_cast<GUILayer*>(child)) return layer;
        return nullptr;
    }
    void tapItem(engine::MenuItem* item) {
        // The centre is taken in the item's own space and then converted, so the tap still hits if
        // the item is moved.
        engine::Size size = item->contentSize();
        engine::Vec2 at = item->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
        game.tap(at.x, at.y);
    }
    // The pause button sits in the top right corner of the HUD.
    void tapPause() { game.tap(746, 438); }
    int calls(AudioCall::Kind kind) const {
        int n = 0;
        for (const AudioCall& call : game.audio().calls()) n += call.kind == kind;
        return n;
    }
};

TEST_F(BathroomHostPause, PausingStopsTheRoomAndResumingBringsItAllBack) {
    start(1);
    // Starts a track explicitly, so the checks below have music to see stop and come back.
    engine::Audio::instance().playMusic("tip_toe_synth_strings_loop_.mp3", true);
    popOut();
    ASSERT_NE(hud(), nullptr);
    tapPause();
    game.runFrames(1);
    engine::Engine& engine = engine::Engine::instance();
    EXPECT_TRUE(StaticInfo::isPause);
    EXPECT_TRUE(engine.isPaused());
    EXPECT_FALSE(host()->joystick->isVisible());
    EXPECT_FALSE(game.audio().isMusicPlaying());
    EXPECT_GE(calls(AudioCall::Kind::PauseAllEffects), 1);

    // Nothing moves while paused: not the rat, not the countdown.
    b2Vec2 rat = ratAt();
    int seconds = StaticInfo::GlobalTimer;
    // The key stays down through the pause and is not let go afterwards, so the walk after
    // resuming comes from this same press.
    game.keyDown(engine::keys::Right);
    game.runSeconds(2);
    EXPECT_EQ(ratAt().x, rat.x);
    EXPECT_EQ(StaticInfo::GlobalTimer, seconds);

    tapItem(hud()->resumeItem);
    game.runFrames(1);
    EXPECT_FALSE(StaticInfo::isPause);
    EXPECT_FALSE(engine.isPaused());
    EXPECT_TRUE(host()->joystick->isVisible());
    EXPECT_TRUE(game.audio().isMusicPlaying());
    game.runFrames(10);
    EXPECT_GT(ratAt().x, rat.x) << "the held key walks the rat again";
}

TEST_F(BathroomHostPause, WithSoundOffResumingBringsBackTheJoystickButNoSound) {
    GameSound::setSoundOn(false);
    start(1);
    tapPause();
    game.runFrames(1);
    // Drops the calls recorded so far, so the counts below cover the resume alone.
    game.audio().clear();
    tapItem(hud()->resumeItem);
    game.runFrames(5);
    EXPECT_TRUE(host()->joystick->isVisible());
    EXPECT_EQ(calls(AudioCall::Kind::ResumeMusic), 0);
    EXPECT_EQ(calls(AudioCall::Kind::ResumeAllEffects), 0);
}

TEST_F(BathroomHostPause, LevelFiveLogsItsPauseAndResumesOnceAfterIt) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so it must be taken out before this test
    // returns. The rfind from position 0 keeps only lines that begin with "Iam".
    engine::setLogSink([&lines](engine::LogLevel, const std::string&, const std::string& line) {
        if (line.rfind("Iam", 0) == 0) lines.push_back(line);
    });
    seedForGirl(false);
    start(5);
    game.runFrames(5);
    EXPECT_TRUE(lines.empty()) << "no resuming every frame while nothing was paused";
    tapPause();
    game.runFrames(1);
    tapItem(hud()->resumeItem);
    game.runFrames(5);
    engine::setLogSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"IamPaused", "IamResumed"}));
    EXPECT_TRUE(host()->joystick->isVisible());
    EXPECT_EQ(calls(AudioCall::Kind::ResumeAllEffects), 1);
}

TEST_F(BathroomHostPause, TheJumpButtonFollowsTheRoomInTheSameFrame) {
    start(1);
    popOut();
    ASSERT_TRUE(host()->joystick->actionButton->isVisible());
    game.keyDown(engine::keys::Right);
    // The frame in which the rat touches "Jump" also hides the button.
    ASSERT_TRUE(runUntil([] { return !StaticInfo::isVisibleIam; }, 5));
    // No frame is run between the flag turning false and this check, so a button updated one frame
    // late would fail here.
    EXPECT_FALSE(host()->joystick->actionButton->isVisible());
}

}  // namespace
