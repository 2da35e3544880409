/*
 * Runs the intro scene in a headless game and checks its timing, its skip button and its sound.
 * Each test builds a MenuRun, starts the scene by name and moves simulated time on with
 * runSeconds; the probe functions then find what is on screen, while the audio log and the
 * backend's list of vibrations show what was played and felt. Settings that the scene should obey
 * have to be made before start().
 */
#include "app/HelloWorld.h"

#include <gtest/gtest.h>

#include "engine/Armature.h"
#include "engine/Engine.h"
#include "engine/Picture.h"
#include "menus/MainMenu.h"
#include "support/Probe.h"
#include "menus/MenuRun.h"

namespace {

// Compares the whole file name, and is true as soon as one shown picture has it.
bool showsPicture(const HeadlessGame& game, const std::string& file) {
    return !probe::shown<engine::Picture>(game, [&](engine::Picture* p) {
                return p->file() == file;
            }).empty();
}

TEST(Intro, StepsThroughTheSlidesAndReachesTheMenuAfterAbout74Seconds) {
    MenuRun run;
    run.start("HelloWorld");
    EXPECT_EQ(run.audio.music(), HelloWorld::kMusic);
    // The music has to be the last audio call made at the start, and to play once rather than
    // loop.
    EXPECT_FALSE(run.audio.calls().back().loop);

    // Well inside each step: the picture it shows.
    const struct {
        // Seconds since the scene began. The picture numbers do not follow the steps: 6.jpg comes
        // fifth and 5.png sixth.
        double at;
        const char* picture;
    } steps[] = {{6, "1.jpg"}, {18, "2.jpg"}, {31, "3.jpg"}, {43, "4.jpg"}, {55, "6.jpg"}};
    // Counts two sixtieths of a second as already spent, so the first pass runs 6 - 0.033, about
    // 5.967 seconds.
    double now = 2.0 / 60;
    for (const auto& step : steps) {
        // runSeconds takes a duration, so each pass runs the difference: from 6 to 18 it is 12
        // seconds.
        run.game.runSeconds(step.at - now);
        now = step.at;
        EXPECT_TRUE(showsPicture(run.game, step.picture)) << step.picture << " at " << step.at;
    }
    run.game.runSeconds(65 - now);
    EXPECT_TRUE(showsPicture(run.game, "5.png")) << "step 6 shows the cheese goal";
    EXPECT_EQ(probe::shown<engine::Armature>(run.game).size(), 1u) << "and the idle rat";

    // Brackets the end of the intro: nothing may have begun at 73.6 seconds, and the fade must be
    // under way at 73.8.
    run.game.runSeconds(73.6 - 65);
    EXPECT_EQ(run.game.runningSceneName(), "HelloWorld");
    EXPECT_FALSE(engine::Engine::instance().isInTransition());
    run.game.runSeconds(0.2);
    EXPECT_TRUE(engine::Engine::instance().isInTransition()) << "the menu fades in over 1 s";
    // The intro music stops before the menu, already built behind the fade, plays its theme.
    std::vector<std::string> music;
    // Keeps the music calls and drops the effects; a call without a name goes in as "stop", so the
    // order can be compared as one list.
    for (const engine::AudioCall& call : run.audio.calls())
        if (call.kind == engine::AudioCall::Kind::PlayMusic ||
            call.kind == engine::AudioCall::Kind::StopMusic)
            music.push_back(call.name.empty() ? "stop" : call.name);
    EXPECT_EQ(music, (std::vector<std::string>{HelloWorld::kMusic, "stop", MainMenu::kMusic}));
    EXPECT_TRUE(run.game.runUntilScene("MainMenu", 1.0));
    EXPECT_TRUE(run.game.backend().vibrations().empty());
}

TEST(Intro, SkipDuringTheLastStepGoesToTheMenuOnce) {
    MenuRun run;
    run.start("HelloWorld");
    run.game.runSeconds(70);  // step 6, with the end-of-intro call pending
    engine::Engine& engine = engine::Engine::instance();
    // Taken before the tap, so the check at the end counts only the changes that follow it.
    const int changes = engine.sceneChanges();

    probe::tap(run.game, probe::pictureButton(run.game, "skip.png"));
    EXPECT_EQ(run.game.backend().vibrations(), std::vector<int>{50});
    EXPECT_TRUE(run.game.runUntilScene("MainMenu", 1.1));
    const engine::Scene* menu = run.game.runningScene();
    // Runs well past the moment when the pending call would come due. One scene change and the
    // same scene pointer show that it did not open the menu a second time.
    run.game.runSeconds(10);
    EXPECT_EQ(engine.sceneChanges(), changes + 1);
    EXPECT_EQ(run.game.runningScene(), menu);
}

TEST(Intro, TheSkipButtonSitsInTheTopRightCornerOfEveryScreenShape) {
    for (engine::Size window : {engine::Size{800, 480}, {1280, 720}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        MenuRun run("", window);
        run.start("HelloWorld");
        const engine::Engine& engine = engine::Engine::instance();
        // The visible area need not start at the origin, so the corner is its origin plus its
        // size.
        const engine::Vec2 corner =
            engine.visibleOrigin() +
            engine::Vec2(engine.visibleSize().width, engine.visibleSize().height);
        engine::MenuItemPicture* skip = probe::pictureButton(run.game, "skip.png");
        ASSERT_NE(skip, nullptr);
        EXPECT_EQ(skip->position(), corner - engine::Vec2(40, 30));
    }
}

TEST(Intro, WithSoundOffRunsSilentAndSkipStillVibrates) {
    MenuRun run;
    // Set before start(), so the scene finds the switch off when it begins.
    run.settings().setBool("PlaySound", false);
    run.start("HelloWorld");
    run.game.runSeconds(3);
    probe::tap(run.game, probe::pictureButton(run.game, "skip.png"));
    EXPECT_TRUE(run.game.runUntilScene("MainMenu", 1.1));
    EXPECT_EQ(run.game.backend().vibrations(), std::vector<int>{50});
    // Goes through the whole log after the menu has opened, so it covers the menu's theme as well
    // as the intro's music; calls that stop sound are allowed.
    for (const engine::AudioCall& call : run.audio.calls())
        EXPECT_NE(call.kind, engine::AudioCall::Kind::PlayMusic) << call.text();
}

}  // namespace
