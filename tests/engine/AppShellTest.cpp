/*
 * Checks the application around the scenes: the choice of picture set, launch, pausing and
 * quitting, the global state, the command line and the scenes used when a name leads nowhere.
 * Tests that need a running game build their own HeadlessGame and launch or start it first. Input
 * is then queued, and its effect is looked at only after a frame has run. StaticInfo and MapHome
 * are static and shared by the whole process, so the tests that change them reset them before
 * checking or before leaving.
 */
#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "app/GameState.h"
#include "app/LaunchOptions.h"
#include "app/MapHome.h"
#include "app/ResourceSets.h"
#include "app/StaticInfo.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "support/HeadlessGame.h"

namespace {

// Only the height is passed on, so two widths with the same height get the same set. The upper
// bounds are inclusive: 480 is still small and 481 is middle, 720 is still middle and 721 is high.
TEST(PictureSets, TheScreenHeightChoosesTheSet) {
    struct Case {
        engine::Size screen;
        const char* folder;
        float factor;
    } cases[] = {
        {{854, 480}, "small", 1.0f},   {{800, 480}, "small", 1.0f},  {{800, 481}, "middle", 1.5f},
        {{1280, 720}, "middle", 1.5f}, {{1280, 721}, "high", 2.25f}, {{1920, 1200}, "high", 2.25f},
        {{2560, 1440}, "high", 2.25f},
    };
    for (const Case& c : cases) {
        const ResourceSet& set = resourceSetForHeight(c.screen.height);
        EXPECT_STREQ(set.folder, c.folder) << c.screen.width << "x" << c.screen.height;
        EXPECT_FLOAT_EQ(contentScaleFactorOf(set), c.factor);
    }
}

// The scale is the larger of 1280/800 = 1.6 and 720/480 = 1.5, so that the screen is filled. At
// 1.6 the 720 rows hold 450 of the 480 design points, which leaves 30 to cut, 15 at each end.
TEST(PictureSets, LaunchInstallsTheSetThenMusicAndCoversTheScreen) {
    HeadlessGame game({1280, 720});
    game.launch();
    // The comparison includes the order, so the picture folder must come before the music folder.
    EXPECT_EQ(engine::Files::instance().searchPaths(),
              (std::vector<std::string>{"middle", "music"}));
    engine::Engine& engine = engine::Engine::instance();
    EXPECT_FLOAT_EQ(engine.contentScaleFactor(), 1.5f);
    // 16:9 over 5:3: the full width shows, 15 points are cut at the top and at the bottom.
    EXPECT_FLOAT_EQ(engine.visibleSize().width, 800);
    EXPECT_FLOAT_EQ(engine.visibleSize().height, 450);
    EXPECT_FLOAT_EQ(engine.visibleOrigin().y, 15);
    EXPECT_DOUBLE_EQ(engine.frameInterval(), 1.0 / 60.0);
}

TEST(Lifecycle, BackgroundPausesTheGameAndItsMusicAndForegroundResumesThem) {
    HeadlessGame game;
    game.launch();
    game.runFrames(2);
    engine::Audio::instance().playMusic("AudioForSlide.mp3", false);
    engine::InputEvent away;
    away.kind = engine::InputEvent::Kind::Background;
    // Queueing alone changes nothing yet; the frame run next takes the event.
    engine::Engine::instance().queueInput(away);
    game.runFrames(1);
    engine::Engine& engine = engine::Engine::instance();
    EXPECT_TRUE(engine.isPaused());
    EXPECT_FALSE(engine.isAnimating());
    EXPECT_FALSE(game.audio().isMusicPlaying());
    // The game stays paused through these frames. They must still take input, or the Foreground
    // event below could never end the pause.
    game.runFrames(30);

    engine::InputEvent back;
    back.kind = engine::InputEvent::Kind::Foreground;
    engine.queueInput(back);
    game.runFrames(1);
    EXPECT_FALSE(engine.isPaused());
    EXPECT_TRUE(engine.isAnimating());
    EXPECT_TRUE(game.audio().isMusicPlaying()) << "the same piece goes on where it stopped";
    EXPECT_EQ(game.audio().music(), "AudioForSlide.mp3");
}

// No flush is called here. The file is read while the game still exists, so the setting must reach
// the disk in the frame that handles Quit and not at some later teardown.
TEST(Lifecycle, ClosingTheWindowKeepsTheSettingsNotYetFlushed) {
    HeadlessGame game;
    game.launch();
    game.runFrames(2);
    engine::SettingsStore::instance().setString("CurrentUser", "Closer");
    engine::InputEvent close;
    close.kind = engine::InputEvent::Kind::Quit;
    engine::Engine::instance().queueInput(close);
    game.runFrames(1);
    EXPECT_TRUE(engine::Engine::instance().quitRequested());
    std::string stored;
    ASSERT_TRUE(engine::Files::readWholeFile(game.settingsPath(), stored));
    EXPECT_NE(stored.find("Closer"), std::string::npos);
}

TEST(GlobalState, AFreshStartHasTheStartValues) {
    // Two values are spoiled first, so the test fails if resetAll leaves them alone: Score must go
    // from 99 back to 0 and Level3Unlocked from true back to false.
    StaticInfo::Score = 99;
    MapHome::Level3Unlocked = true;
    StaticInfo::resetAll();
    EXPECT_EQ(StaticInfo::livesLeft, 2);
    EXPECT_EQ(StaticInfo::Score, 0);
    EXPECT_EQ(StaticInfo::GlobalTotalTime, 0);
    EXPECT_EQ(StaticInfo::timerSound, -1);
    EXPECT_EQ(StaticInfo::vibrateVal, 50);
    EXPECT_EQ(StaticInfo::vibrateValButton, 20);
    EXPECT_EQ(StaticInfo::LevelTimer1, 70);
    EXPECT_EQ(StaticInfo::LevelTimer2, 120);
    EXPECT_EQ(StaticInfo::LevelTimer6, 130);
    EXPECT_EQ(StaticInfo::TotalValuefromLevel, 400);
    EXPECT_EQ(StaticInfo::TotalValuefromCheese, 600);
    EXPECT_EQ(StaticInfo::whichCheese, -1);
    EXPECT_FALSE(MapHome::Level3Unlocked);
    EXPECT_EQ(MapHome::mapPage, 1);
    EXPECT_EQ(StaticInfo::goesToilet, "GoesOutFromToilet.ogg");
    EXPECT_EQ(StaticInfo::catsleeping, "catsleeps.mp3");
}

TEST(GlobalState, HubCodesOfTheLevels) {
    // The codes do not rise with the level (5 gives 11 but 6 gives 10), so they are listed one by
    // one. Levels count from 1 and the array from 0, hence the level - 1.
    const int expected[] = {1, 7, 8, 9, 11, 10, 14, 13};
    for (int level = 1; level <= 8; ++level)
        EXPECT_EQ(EntryRoute::hubCodeForLevel(level), expected[level - 1]) << "level " << level;
}

TEST(GlobalState, ScriptsSetMembersByNameAndRefuseNonsense) {
    StaticInfo::resetAll();
    // A member can be named alone or with its class in front, and a flag takes "true" as well as
    // "1". The refused values below include a word for a number, a number too large for a 32-bit
    // int and "yes" for a flag.
    EXPECT_TRUE(GameState::set("livesLeft", "0"));
    EXPECT_TRUE(GameState::set("MapHome.Level2Unlocked", "true"));
    EXPECT_TRUE(GameState::set("StaticInfo.isPause", "1"));
    EXPECT_EQ(StaticInfo::livesLeft, 0);
    EXPECT_TRUE(MapHome::Level2Unlocked);
    EXPECT_TRUE(StaticInfo::isPause);
    for (auto [name, value] : {std::pair{"livesLeft", "two"},
                               {"livesLeft", "99999999999"},
                               {"isPause", "yes"},
                               {"noSuchMember", "1"},
                               {"Jump", "x.ogg"}})
        EXPECT_FALSE(GameState::set(name, value)) << name << " = " << value;
    // livesLeft still reads 0 here, after two refused writes to it, so a refusal leaves the old
    // value in place.
    std::string json = GameState::toJson("BathR3");
    EXPECT_NE(json.find("\"scene\":\"BathR3\""), std::string::npos);
    EXPECT_NE(json.find("\"livesLeft\":0"), std::string::npos);
    EXPECT_NE(json.find("\"Level2Unlocked\":true"), std::string::npos);
    // Later tests in the same process would otherwise start with no lives and an unlocked level.
    StaticInfo::resetAll();
}

TEST(CommandLine, OptionsAndTheirMistakes) {
    LaunchOptions options;
    std::string error;
    const char* good[] = {"nibblewick", "--headless", "--frames",     "200",
                          "--scene",    "BathR3",     "--window",     "1920x1080",
                          "--seed",     "7",          "--dump-state", "--fullscreen"};
    // The count is written by hand and includes the program name, so it has to change with the
    // array.
    ASSERT_TRUE(parseCommandLine(12, good, options, error)) << error;
    EXPECT_TRUE(options.fullscreen);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 200u);
    EXPECT_EQ(options.scene, "BathR3");
    EXPECT_EQ(options.windowHeight, 1080);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_TRUE(options.dumpState);

    // The cases cover a missing value, a negative count, a size that is no size, a size of zero,
    // an unknown option, and two options that are each complete but exclude one another.
    std::vector<std::vector<const char*>> bad = {
        {"nibblewick", "--frames"},         {"nibblewick", "--frames", "-3"},
        {"nibblewick", "--window", "wide"}, {"nibblewick", "--window", "0x0"},
        {"nibblewick", "--bogus"},          {"nibblewick", "--script", "a", "--replay", "b"},
    };
    for (auto& args : bad) {
        LaunchOptions o;
        // Emptied for each case, so a message left by the case before cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(parseCommandLine(static_cast<int>(args.size()), args.data(), o, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(FirstScene, AnUnknownSceneNameFallsBackToTheLoadingScreen) {
    HeadlessGame game;
    std::vector<std::string> errors;
    engine::setLogSink(
        [&errors](engine::LogLevel level, const std::string&, const std::string& line) {
            // Lines of other levels are let through uncounted, so the size check below concerns
            // errors alone.
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
    auto scene = GameApplication::firstScene("NoSuchRoom");
    // The sink holds a reference to the local errors, so it must be gone before the test returns.
    engine::setLogSink(nullptr);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name(), "AfterSplash");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchRoom"), std::string::npos);
}

}  // namespace

namespace {

TEST(StandIn, AScreenNotBuiltYetShowsItsNameAndATapLeadsBackToTheMenu) {
    // A name nothing registers, so the case holds however many screens are built.
    HeadlessGame game({800, 480});
    // The scene keeps the name it was asked for, unlike firstScene above, which answers an unknown
    // name with the loading screen.
    game.start("NotBuiltYet");
    EXPECT_EQ(game.runningSceneName(), "NotBuiltYet");
    game.tap(400, 240);
    EXPECT_TRUE(game.runUntilScene("MainMenu", 2));
}

}  // namespace
