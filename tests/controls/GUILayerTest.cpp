/*
 * Runs the in-game HUD inside a simulated game and checks the countdown, lives, score and pause
 * panel. The tests add the layer with addHud, start a countdown where one is needed, advance time
 * with game.runSeconds or runFrames, then read StaticInfo, label texts, started effects and the
 * incoming scene. StaticInfo is global state that the layer reads and writes, so the order counts:
 * values the layer looks at when it is built or started are set first, and later ones in mid-run
 * to imitate what a room does.
 */
#include "controls/GUILayer.h"

#include "app/GameSound.h"
#include "app/StaticInfo.h"
#include "controls/ControlsFixture.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Picture.h"

namespace {

using engine::Engine;

// On the 800 x 480 screen the pause button is centred at (746, 438) and the pause panel's
// buttons at (300, 240) (resume) and (500, 240) (menu).
constexpr engine::Vec2 kPauseButton{746, 438};
constexpr engine::Vec2 kResume{300, 240};
constexpr engine::Vec2 kBackToMenu{500, 240};

// The helpers that look at the layer dereference hud, so they may be called only after a test has
// assigned addHud() to it.
class GUILayerTest : public ControlsFixture {
  protected:
    // The layer is moved into root, which owns it from then on. The returned raw pointer is what
    // the tests keep, and one that builds several layers assigns hud anew each time.
    GUILayer* addHud() {
        auto layer = GUILayer::create();
        layer->setAnchor({0, 0});
        return root->addChild(std::move(layer));
    }
    std::string shown() const { return hud->timerLabel->text(); }
    void tap(engine::Vec2 at) { game.tap(at.x, at.y); }
    bool panelShown() const {
        return hud->dimOverlay->isVisible() && hud->resumeItem->isVisible() &&
               hud->menuItem->isVisible();
    }
    // Not simply the opposite of panelShown: a half-open panel, with the overlay gone but a button
    // left, fails both checks.
    bool panelHidden() const {
        return !hud->dimOverlay->isVisible() && !hud->resumeItem->isVisible() &&
               !hud->menuItem->isVisible();
    }
    // Picks the icons out of the layer's direct children by image name and keeps child order, so
    // positions can be compared as a list.
    std::vector<engine::Picture*> lifeIcons() const {
        std::vector<engine::Picture*> icons;
        for (engine::Node* child : hud->children())
            if (auto* picture = dynamic_cast<engine::Picture*>(child))
                if (picture->file() == "lifes.png") icons.push_back(picture);
        return icons;
    }
    // Starts a countdown with the ticking sound on, as a host carrying one over does.
    int startTickingCountdown(int seconds) {
        // Has to be set before SetTimer, which decides during the call whether the ticking sound
        // starts.
        StaticInfo::dontPlayMusic = true;
        hud->SetTimer(seconds);
        return StaticInfo::timerSound;
    }

    GUILayer* hud = nullptr;
};

TEST_F(GUILayerTest, CountdownShowsEverySecondAndRunningOutCostsALife) {
    hud = addHud();
    hud->SetTimer(70);
    // Nothing is written until the first tick, and that tick shows 70, not 69. The label therefore
    // reads "1" after 70 seconds, and the life goes on tick 71.
    EXPECT_EQ(shown(), "");
    std::vector<std::string> seen, expected;
    for (int second = 70; second >= 1; --second) {
        game.runSeconds(1);
        seen.push_back(shown());
        expected.push_back(std::to_string(second));
    }
    // Comparing the whole sequence catches a skipped or repeated number that a check of the last
    // text would miss.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(StaticInfo::livesLeft, 2);
    EXPECT_EQ(incomingSceneName(), "");

    game.runSeconds(1);
    EXPECT_EQ(StaticInfo::livesLeft, 1);
    EXPECT_EQ(effectsStarted(), (std::vector<std::string>{"lifeLost.ogg"}));
    EXPECT_EQ(incomingSceneName(), "DaduvoHome");
    EXPECT_FALSE(hud->isScheduled(GUILayer::kTimerKey));
    // Together with the next wait this bounds the fade from both sides: still running at 1.9 s,
    // finished by 1.9 + 0.15 = 2.05 s.
    game.runSeconds(1.9);
    EXPECT_TRUE(Engine::instance().isInTransition()) << "a 2 s fade";
    EXPECT_TRUE(game.runUntilScene("DaduvoHome", 0.15));
}

TEST_F(GUILayerTest, TheLastLifeLostShowsTheGameOverOnceThroughAShortFade) {
    // Zero is still a playable count. The loss takes it to -1, and the negative value is what ends
    // the game.
    StaticInfo::livesLeft = 0;
    hud = addHud();
    hud->SetTimer(2);
    int changesBefore = Engine::instance().sceneChanges();
    // A timer of 2 needs three ticks: they show 2, show 1, then take the life.
    game.runSeconds(3);
    EXPECT_EQ(StaticInfo::livesLeft, -1);
    EXPECT_EQ(effectsStarted(), (std::vector<std::string>{"lifeLost.ogg"}));
    game.runFrames(1);
    EXPECT_EQ(incomingSceneName(), "GameOver");
    EXPECT_TRUE(hud->gameOverShown);
    game.runSeconds(0.9);
    EXPECT_TRUE(Engine::instance().isInTransition()) << "a 1 s fade";
    EXPECT_TRUE(game.runUntilScene("GameOver", 0.15));
    game.runSeconds(2);
    // The count stays at -1 for these two seconds, so a layer that reacted on each frame would
    // have started the fade again and raised the number further.
    EXPECT_EQ(Engine::instance().sceneChanges(), changesBefore + 1);
}

// No timer is started here, so the game over must come from the layer looking at livesLeft on a
// frame, not from a countdown tick.
TEST_F(GUILayerTest, LivesUsedUpInARoomAlsoEndTheGame) {
    hud = addHud();
    StaticInfo::livesLeft = -1;  // a trap took the last one
    game.runFrames(1);
    EXPECT_EQ(incomingSceneName(), "GameOver");
}

TEST_F(GUILayerTest, ASettledLevelFreezesTheDisplayAndNeverCostsALife) {
    hud = addHud();
    int tick = startTickingCountdown(70);
    ASSERT_NE(tick, engine::Audio::kNoEffect);
    game.runSeconds(33);
    // Tick 33 shows 70 - 32 = 38 and has already lowered GlobalTimer to 37, the number due next.
    EXPECT_EQ(shown(), "38");
    ASSERT_EQ(StaticInfo::GlobalTimer, 37);

    StaticInfo::cheeseAten = true;  // eaten with 37 seconds left
    // The next tick still writes the pending 37 and stops the sound, but no longer lowers
    // GlobalTimer.
    game.runSeconds(1);
    EXPECT_EQ(shown(), "37");
    EXPECT_TRUE(played("stop effect " + std::to_string(tick)));
    EXPECT_EQ(StaticInfo::timerSound, engine::Audio::kNoEffect);
    // Longer than the time left: a countdown still running would have taken a life at tick 71, and
    // this brings the total to 74.
    game.runSeconds(40);
    EXPECT_EQ(shown(), "37");
    EXPECT_EQ(StaticInfo::GlobalTimer, 37);
    EXPECT_EQ(StaticInfo::livesLeft, 2);

    // Settled exactly as the time runs out: still no life taken.
    StaticInfo::resetAll();
    hud->removeFromParent();
    hud = addHud();
    hud->SetTimer(1);
    // The single tick has shown "1", so the following one would take the life. The cheese is eaten
    // between the two.
    game.runSeconds(1);
    StaticInfo::cheeseAten = true;
    game.runSeconds(3);
    EXPECT_EQ(StaticInfo::livesLeft, 2);
    EXPECT_EQ(incomingSceneName(), "");
    EXPECT_FALSE(hud->isScheduled(GUILayer::kTimerKey));
}

TEST_F(GUILayerTest, SetTimerIsIgnoredWhileACountdownRunsOrTheLevelIsSettled) {
    struct Case {
        const char* what;
        int totalTime;
        bool cheeseAten;
    };
    // Each row has one reason alone to refuse the call: a total of 12 without cheese, or cheese
    // with no countdown.
    const Case cases[] = {{"countdown under way", 12, false}, {"cheese eaten", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaticInfo::GlobalTimer = StaticInfo::GlobalTotalTime = c.totalTime;
        StaticInfo::cheeseAten = c.cheeseAten;
        // This would let the ticking sound start, so the empty audio list below shows that the
        // call stopped before reaching it.
        StaticInfo::dontPlayMusic = true;
        hud = addHud();
        hud->SetTimer(70);
        EXPECT_EQ(StaticInfo::GlobalTimer, c.totalTime);
        EXPECT_EQ(StaticInfo::GlobalTotalTime, c.totalTime);
        EXPECT_FALSE(hud->countdown().started());
        EXPECT_FALSE(hud->isScheduled(GUILayer::kTimerKey));
        EXPECT_TRUE(audio->calls().empty());
        hud->removeFromParent();
    }
}

TEST_F(GUILayerTest, TheTickingSoundStartsOnlyForACarriedOverCountdownWithSoundOn) {
    struct Case {
        bool carriedOver;
        bool soundOn;
        bool ticks;
    };
    // The sound needs both conditions, so the two silent rows each lack a different one.
    const Case cases[] = {{false, true, false}, {true, true, true}, {true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "carried " << c.carriedOver << " sound " << c.soundOn);
        // Also drops the total left by the previous row, which would make SetTimer ignore the call
        // as a countdown under way.
        StaticInfo::resetAll();
        GameSound::setSoundOn(c.soundOn);
        audio->clear();
        StaticInfo::dontPlayMusic = c.carriedOver;
        hud = addHud();
        hud->SetTimer(70);
        EXPECT_EQ(StaticInfo::timerSound != engine::Audio::kNoEffect, c.ticks);
        EXPECT_EQ(effectsStarted(), c.ticks ? std::vector<std::string>{"TimeStarted.ogg"}
                                            : std::vector<std::string>{});
        if (c.ticks) {
            EXPECT_TRUE(audio->calls().back().loop);
        }
        hud->removeFromParent();
    }
}

TEST_F(GUILayerTest, AnotherRoomOfTheLevelCarriesTheCountdownOn) {
    // SetNotBathroomTimer takes no argument: it picks up the remaining time from these globals, so
    // they come first.
    StaticInfo::GlobalTimer = 3;
    StaticInfo::GlobalTotalTime = 70;
    hud = addHud();
    hud->SetNotBathroomTimer();
    std::vector<std::string> seen{shown()};
    for (int i = 0; i < 3; ++i) {
        game.runSeconds(1);
        seen.push_back(shown());
    }
    // The call writes "3" at once and the first tick writes it again, hence the doubled entry. The
    // fourth tick takes the life.
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "3", "2", "1"}));
    game.runSeconds(1);
    EXPECT_EQ(StaticInfo::livesLeft, 1);
    EXPECT_EQ(effectsStarted(), (std::vector<std::string>{"lifeLost.ogg"}));
    EXPECT_EQ(incomingSceneName(), "DaduvoHome");
    EXPECT_FALSE(hud->isScheduled(GUILayer::kNotBathroomTimerKey));
}

TEST_F(GUILayerTest, AStoryStepCountdownRunsDownSilentlyAndCostsNoLife) {
    StaticInfo::whichShowing = 2;
    hud = addHud();
    hud->SetTimerGarden(2);
    EXPECT_EQ(StaticInfo::GlobalTotalTime, 2);
    EXPECT_EQ(StaticInfo::timerSound, engine::Audio::kNoEffect) << "no countdown of its own yet";
    ASSERT_EQ(effectsStarted(), (std::vector<std::string>{"TimeStarted.ogg"}));
    // One start is on record, yet nothing is playing by the time the call returns.
    EXPECT_EQ(audio->activeEffects().size(), 0u);

    game.runSeconds(2);
    EXPECT_EQ(shown(), "1");
    // The third tick would take a life in an ordinary countdown; this one just ends and
    // unschedules itself.
    game.runSeconds(3);
    EXPECT_EQ(StaticInfo::livesLeft, 2);
    EXPECT_EQ(incomingSceneName(), "");
    EXPECT_FALSE(hud->isScheduled(GUILayer::kTimerKey));
}

TEST_F(GUILayerTest, LifeIconsFollowTheLivesLeft) {
    struct Case {
        int lives;
        std::vector<float> xs;
    };
    // There is one icon more than livesLeft, 30 points apart, so 2 gives 30, 60 and 90. Counts
    // outside 0 to 2 draw none.
    const Case cases[] = {{2, {30, 60, 90}}, {1, {30, 60}}, {0, {30}}, {-1, {}}, {3, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        StaticInfo::livesLeft = c.lives;
        hud = addHud();
        std::vector<float> xs;
        for (engine::Picture* icon : lifeIcons()) {
            xs.push_back(icon->position().x);
            EXPECT_EQ(icon->position().y, 440);
        }
        EXPECT_EQ(xs, c.xs);
        hud->removeFromParent();
    }
}

TEST_F(GUILayerTest, ScoreLabelSitsOnABackgroundFortyPointsWider) {
    hud = addHud();
    // The label text is refreshed on a frame, so a changed Score needs one before it can be read.
    game.runFrames(1);
    EXPECT_EQ(hud->scoreLabel->text(), "Score: 0");
    StaticInfo::Score = 1250;
    game.runFrames(1);
    EXPECT_EQ(hud->scoreLabel->text(), "Score: 1250");
    engine::Rect background = hud->scoreBackground->textureRect();
    EXPECT_FLOAT_EQ(background.size.width, hud->scoreLabel->width() + 40);
    EXPECT_EQ(background.size.height, 60);
    // Both end at the right, the background 20 points beyond the text.
    EXPECT_FLOAT_EQ(hud->scoreBackground->boundingBox().maxX(), 690);
    EXPECT_FLOAT_EQ(hud->scoreLabel->boundingBox().maxX(), 670);
}

TEST_F(GUILayerTest, PauseShowsThePanelOnceAndResumeCarriesOn) {
    hud = addHud();
    hud->SetTimer(70);
    game.runSeconds(5);
    tap(kPauseButton);
    EXPECT_TRUE(StaticInfo::isPause);
    EXPECT_TRUE(panelShown());
    Engine::instance().pause();  // what the host does on its next frame
    tap(kPauseButton);
    EXPECT_TRUE(StaticInfo::isPause);
    EXPECT_TRUE(panelShown());

    // Read after the pause began, so the checks below measure only what passes during the pause
    // and after it.
    int left = StaticInfo::GlobalTimer;
    game.runSeconds(3);
    EXPECT_EQ(StaticInfo::GlobalTimer, left) << "the countdown waits while paused";

    tap(kResume);
    // Resume has to undo two separate states: the shared flag and the engine's own pause.
    EXPECT_FALSE(StaticInfo::isPause);
    EXPECT_FALSE(Engine::instance().isPaused());
    EXPECT_TRUE(panelHidden());
    game.runSeconds(1);
    EXPECT_EQ(StaticInfo::GlobalTimer, left - 1);
}

TEST_F(GUILayerTest, HiddenPanelButtonsDoNothing) {
    hud = addHud();
    // Sets the flag without opening the panel, so the buttons stay hidden although the game counts
    // as paused.
    StaticInfo::isPause = true;
    tap(kResume);
    tap(kBackToMenu);
    // Calling the handlers directly goes round the touch handling, so they have to refuse by
    // themselves while their items are hidden.
    hud->resumeButton(hud->resumeItem);
    hud->backtomenuButton(hud->menuItem);
    EXPECT_TRUE(StaticInfo::isPause);
    EXPECT_EQ(incomingSceneName(), "");
}

TEST_F(GUILayerTest, BackToMenuLeavesThePauseThroughATwoSecondFade) {
    hud = addHud();
    tap(kPauseButton);
    Engine::instance().pause();
    tap(kBackToMenu);
    EXPECT_FALSE(StaticInfo::isPause);
    EXPECT_FALSE(Engine::instance().isPaused());
    EXPECT_EQ(incomingSceneName(), "MainMenu");
    // The same two-sided bound as for the other 2 s fade: running at 1.9 s, over by 2.05 s.
    game.runSeconds(1.9);
    EXPECT_TRUE(Engine::instance().isInTransition());
    EXPECT_TRUE(game.runUntilScene("MainMenu", 0.15));
}

}  // namespace
