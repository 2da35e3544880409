/*
 * Taps through the main menu and its sub-screens in a headless game, and follows the score from
 * the game over into the high scores. Buttons are found by picture or caption, and each tap is
 * checked by what the screen then shows. State is held in two places: the static values of
 * StaticInfo, which tests fill with leftovers to see them cleared, and the settings, which last
 * from one run to the next when both are given the same path. Sub-screens replace the main screen,
 * so a test has to go back before it opens another one.
 */
#include "menus/MainMenu.h"

#include <gtest/gtest.h>

#include "app/StaticInfo.h"
#include "engine/Armature.h"
#include "engine/EditBox.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Picture.h"
#include "menus/Credits.h"
#include "menus/MenuRun.h"
#include "services/TempFolder.h"
#include "support/Probe.h"

using engine::AudioCall;
using engine::MenuItemToggle;

namespace {

// Null when no sub-screen is open, which some tests use as their check.
engine::MenuItemPicture* backButton(const HeadlessGame& game) {
    return probe::pictureButton(game, "BackButton.png");
}

// True only with all four buttons present, so one missing button is enough to make it false.
bool mainScreenShown(const HeadlessGame& game) {
    for (const char* file : {"play.png", "options.png", "credits.png", "HighScore.png"})
        if (!probe::pictureButton(game, file)) return false;
    return true;
}

bool ratShown(const HeadlessGame& game) {
    return !probe::shown<engine::Armature>(game).empty();
}

TEST(MainMenu, BuildingStopsEffectsClearsTheStoryAndPlaysTheMenuTheme) {
    MenuRun run;
    // Fills in what an earlier game could leave behind, before start() builds the menu that has to
    // clear it.
    StaticInfo::RoseDeRezo = StaticInfo::CheeseDeRezo = StaticInfo::OnStepRose = true;
    StaticInfo::cheeseScoreDerezo = StaticInfo::roseScoreDerezo = true;
    StaticInfo::whichCheese = 3;
    StaticInfo::whichRose = 2;
    run.start("MainMenu");

    ASSERT_GE(run.audio.calls().size(), 2u);
    // The order matters: effects are stopped by the first call, and the looping theme is the last.
    EXPECT_EQ(run.audio.calls()[0].kind, AudioCall::Kind::StopAllEffects);
    EXPECT_EQ(run.audio.music(), MainMenu::kMusic);
    EXPECT_TRUE(run.audio.calls().back().loop);
    EXPECT_FALSE(StaticInfo::RoseDeRezo || StaticInfo::CheeseDeRezo || StaticInfo::OnStepRose ||
                 StaticInfo::cheeseScoreDerezo || StaticInfo::roseScoreDerezo);
    // The two resting values differ: -1 for the cheese and 0 for the rose.
    EXPECT_EQ(StaticInfo::whichCheese, -1);
    EXPECT_EQ(StaticInfo::whichRose, 0);
    EXPECT_TRUE(mainScreenShown(run.game));
    EXPECT_TRUE(ratShown(run.game));
    EXPECT_FALSE(backButton(run.game)) << "no sub-screen is open";
}

// One way of leaving the name screen: the button tapped, the text typed before it, and what must
// then stand under CurrentUser.
struct NameCase {
    const char* button;
    std::string typed;
    std::string stored;
};

TEST(MainMenu, OkAndSkipStoreThePlayerAndStartTheRideThroughATwoSecondFade) {
    // Names are cut after 15 characters, not bytes: the 20 letters of the third case lose five,
    // and the 16 accented ones lose one and keep 30 bytes. Skip passes over the typed text and
    // stores its own name, and Ok accepts an empty field.
    const NameCase cases[] = {
        {"Ok", "Zoë", "Zoë"},
        {"Ok", "", ""},
        {"Ok", "Ratatouille-lover-42", "Ratatouille-lov"},
        {"Ok", "ÅÄÖåäöÆØæøßéèêëï", "ÅÄÖåäöÆØæøßéèêë"},  // 16 characters, 32 bytes
        {"Skip", "Zoë", "Daduvo"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " after typing \"" + c.typed + "\"");
        MenuRun run;
        run.start("MainMenu");
        // Set after the menu is built, so the 2 lives and the score of 0 expected below must come
        // from the tap on Ok or Skip.
        StaticInfo::livesLeft = 0;
        StaticInfo::Score = 990;

        probe::tap(run.game, probe::pictureButton(run.game, "play.png"));
        EXPECT_EQ(run.game.backend().vibrations(), std::vector<int>{50});
        EXPECT_FALSE(mainScreenShown(run.game));
        auto boxes = probe::shown<engine::EditBox>(run.game);
        // Asserted because boxes[0] is used below.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(probe::showsText(run.game, "Enter your name"));
        // The field is tapped first so that it takes the typing.
        probe::tap(run.game, boxes[0]);
        run.game.type(c.typed);
        run.game.runFrames(1);
        EXPECT_TRUE(boxes[0]->text().size() <= c.typed.size());

        probe::tap(run.game, probe::textButton(run.game, c.button));
        EXPECT_EQ(run.game.backend().vibrations(), (std::vector<int>{50, 50}));
        // The fallback "none" tells an empty name that was stored from a name that was not stored
        // at all; -1 does the same for the score on the next line.
        EXPECT_EQ(run.settings().getString("CurrentUser", "none"), c.stored);
        EXPECT_EQ(run.settings().getInt("CurrentScore", -1), 0);
        EXPECT_EQ(StaticInfo::livesLeft, 2);
        EXPECT_EQ(StaticInfo::Score, 0);
        // The scene must still be the menu 0.9 seconds after the tap, and the ride must be running
        // by 2.1 seconds at the latest.
        run.game.runSeconds(0.9);
        EXPECT_EQ(run.game.runningSceneName(), "MainMenu");
        EXPECT_TRUE(run.game.runUntilScene("RatHome", 1.2));
    }
}

TEST(MainMenu, TheSoundSwitchStopsTheMusicAndHoldsAcrossARestart) {
    TempFolder folder;
    const std::string settings = folder.file("settings.json");
    {
        // Lives in a block of its own, so this run is gone before the second one opens the same
        // settings file.
        MenuRun run(settings);
        run.start("MainMenu");
        probe::tap(run.game, probe::pictureButton(run.game, "options.png"));
        EXPECT_EQ(run.game.backend().vibrations(), std::vector<int>{50});
        EXPECT_TRUE(probe::showsText(run.game, "Options"));
        EXPECT_TRUE(probe::showsText(run.game, "Game Sounds"));
        auto toggles = probe::shown<MenuItemToggle>(run.game);
        ASSERT_EQ(toggles.size(), 1u);
        EXPECT_EQ(toggles[0]->selectedIndex(), 0) << "sound is on when never switched";
        // Kept to compare with the second opening: a screen that was built again on top of the
        // first would raise the count.
        const int nodes = probe::nodeCount(run.game);

        probe::tap(run.game, toggles[0]);
        // Index 0 is sound on and 1 is sound off.
        EXPECT_EQ(toggles[0]->selectedIndex(), 1);
        EXPECT_EQ(run.audio.music(), "") << "the menu theme stops at once";
        // Reads the file through a second store while the first run is still alive. The fallback
        // is true, so only a false that was really written can pass.
        EXPECT_FALSE(engine::SettingsStore(settings).getBool("PlaySound", true))
            << "the switch is written to the file at once";

        probe::tap(run.game, backButton(run.game));
        EXPECT_TRUE(mainScreenShown(run.game));
        EXPECT_FALSE(probe::showsText(run.game, "Options"));
        probe::tap(run.game, probe::pictureButton(run.game, "options.png"));
        ASSERT_EQ(probe::shown<MenuItemToggle>(run.game).size(), 1u);
        EXPECT_EQ(probe::shown<MenuItemToggle>(run.game)[0]->selectedIndex(), 1);
        EXPECT_EQ(probe::nodeCount(run.game), nodes) << "the screen is built once";
    }
    MenuRun restarted(settings);
    restarted.start("MainMenu");
    // With sound off, the call that starts the theme is missing from the log, and the one that
    // stops the effects remains.
    EXPECT_EQ(restarted.audio.calls().size(), 1u) << "only the effects are stopped";
    EXPECT_EQ(restarted.audio.music(), "");
    probe::tap(restarted.game, probe::pictureButton(restarted.game, "options.png"));
    auto toggles = probe::shown<MenuItemToggle>(restarted.game);
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_EQ(toggles[0]->selectedIndex(), 1);

    // Switching back on has to start the theme at once, without leaving the menu, and looped as
    // before.
    probe::tap(restarted.game, toggles[0]);
    EXPECT_EQ(restarted.audio.music(), MainMenu::kMusic);
    EXPECT_EQ(restarted.audio.calls().back().kind, AudioCall::Kind::PlayMusic);
    EXPECT_TRUE(restarted.audio.calls().back().loop);
    EXPECT_TRUE(restarted.settings().getBool("PlaySound", false));
}

TEST(MainMenu, CreditsOpenTwiceWithTheSameNodesAndTheirCaptionOpensNothing) {
    MenuRun run;
    run.start("MainMenu");
    const std::string caption =
        std::string("for more hints\ngo to our website, \n") + Credits::kWebsite + "\n";

    probe::tap(run.game, probe::pictureButton(run.game, "credits.png"));
    EXPECT_EQ(run.game.backend().vibrations(), std::vector<int>{50});
    EXPECT_FALSE(mainScreenShown(run.game));
    EXPECT_TRUE(probe::showsText(run.game, Credits::kMaker));
    EXPECT_TRUE(probe::showsText(run.game, caption));
    // Texts and node count of the first opening, to be matched exactly by the second, so neither a
    // lost nor a doubled label goes unnoticed.
    const std::vector<std::string> firstTexts = probe::texts(run.game);
    const int nodes = probe::nodeCount(run.game);
    auto captions = probe::shown<engine::Label>(
        run.game, [&](engine::Label* label) { return label->text() == caption; });
    ASSERT_EQ(captions.size(), 1u);
    // The caption here is a plain label, so a tap on it must open no address; the similar hint on
    // the help screen is a menu item and does.
    probe::tap(run.game, captions[0]);
    EXPECT_TRUE(run.game.backend().openedURLs().empty());

    probe::tap(run.game, backButton(run.game));
    EXPECT_TRUE(mainScreenShown(run.game));
    // The main screen is made of pictures, so any text still found would belong to the credits.
    EXPECT_TRUE(probe::texts(run.game).empty());

    probe::tap(run.game, probe::pictureButton(run.game, "credits.png"));
    EXPECT_EQ(probe::texts(run.game), firstTexts);
    EXPECT_EQ(probe::nodeCount(run.game), nodes);
}

TEST(MainMenu, HelpShowsItsCaptionsItsHintOpensTheWebsiteAndBackReturnsToOptions) {
    MenuRun run;
    run.start("MainMenu");
    probe::tap(run.game, probe::pictureButton(run.game, "options.png"));
    probe::tap(run.game, probe::textButton(run.game, "Help"));
    // The list still holds the one entry from the first tap, so Help added none.
    EXPECT_EQ(run.game.backend().vibrations(), std::vector<int>{50}) << "only Options vibrates";
    for (const char* text : {"Help", "Movement", "Grab", "Climb", "Jump"})
        EXPECT_TRUE(probe::showsText(run.game, text)) << text;
    auto pictured = [&run](const std::string& file) {
        return !probe::shown<engine::Picture>(run.game, [&file](engine::Picture* picture) {
                    return picture->file() == file;
                }).empty();
    };
    for (const char* file : {"Eat-Grab.png", "climb.png", "jump.png"})
        EXPECT_TRUE(pictured(file)) << file;
    EXPECT_FALSE(pictured("food.png")) << "climbing is no cheese";
    EXPECT_FALSE(probe::showsText(run.game, "Game Sounds"));
    EXPECT_TRUE(probe::shown<MenuItemToggle>(run.game).empty());
    const int nodes = probe::nodeCount(run.game);

    // The captions are buttons too, so this tap must leave the screen as it is and not stack a
    // second copy on it.
    probe::tap(run.game, probe::textButton(run.game, "Grab"));  // a caption opens help again
    EXPECT_EQ(probe::nodeCount(run.game), nodes);
    // Matched by its opening words, as the caption goes on after them.
    auto hints = probe::shown<engine::MenuItemLabel>(run.game, [](engine::MenuItemLabel* item) {
        return item->label()->text().rfind("for more hints", 0) == 0;
    });
    ASSERT_EQ(hints.size(), 1u);
    probe::tap(run.game, hints[0]);
    EXPECT_EQ(run.game.backend().openedURLs(), std::vector<std::string>{Credits::kWebsite});

    // Help lies two screens deep: the first tap returns to Options, and only the second reaches
    // the main screen.
    probe::tap(run.game, backButton(run.game));
    EXPECT_TRUE(probe::showsText(run.game, "Game Sounds"));
    EXPECT_FALSE(probe::showsText(run.game, "Movement"));
    EXPECT_FALSE(mainScreenShown(run.game));
    probe::tap(run.game, backButton(run.game));
    EXPECT_TRUE(mainScreenShown(run.game));
}

// The table as stored, the score of the game just played, and the texts expected on screen in
// order, each name followed by its score.
struct HighScoreCase {
    const char* what;
    std::string stored;
    int pending;
    std::vector<std::string> shown;
};

TEST(MainMenu, HighScoresShowTheSortedRowsAndTheSameRowsOnEveryOpening) {
    // A pending score of 0 adds no row, so Kim is missing from the first case. In the second, 60
    // goes between the stored 90 and 40, which are also put in order.
    const HighScoreCase cases[] = {
        {"an empty table shows the headings only", "", 0, {"Name", "Scores"}},
        {"stored unsorted, with this game's score",
         R"({"array":[{"UserScore":40,"UserName":"Lo"},{"UserScore":90,"UserName":"Hi"}]})",
         60,
         {"Name", "Scores", "Hi", "90", "Kim", "60", "Lo", "40"}},
    };
    for (const HighScoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun run;
        if (!c.stored.empty()) run.settings().setString("allScores", c.stored);
        run.settings().setString("CurrentUser", "Kim");
        // Written before start(), because the score is taken into the table on the way into the
        // menu.
        run.settings().setInt("CurrentScore", c.pending);
        run.start("MainMenu");

        // Opens the table twice, because a score added on each opening would show Kim a second
        // time.
        for (int opening = 0; opening < 2; ++opening) {
            probe::tap(run.game, probe::pictureButton(run.game, "HighScore.png"));
            EXPECT_EQ(probe::texts(run.game), c.shown) << "opening " << opening;
            EXPECT_FALSE(mainScreenShown(run.game));
            EXPECT_FALSE(ratShown(run.game));
            probe::tap(run.game, backButton(run.game));
            EXPECT_TRUE(probe::texts(run.game).empty());
            EXPECT_TRUE(mainScreenShown(run.game));
            EXPECT_TRUE(ratShown(run.game));
        }
        // Neither the high scores button nor Back vibrates, unlike Play, Options and Credits.
        EXPECT_TRUE(run.game.backend().vibrations().empty());
    }
}

// The label on screen that reads `text`, or null.
engine::Label* labelReading(const HeadlessGame& game, const std::string& text) {
    // Compares the whole text; when several labels read the same, the first one found is returned.
    auto labels = probe::shown<engine::Label>(
        game, [&text](engine::Label* label) { return label->text() == text; });
    return labels.empty() ? nullptr : labels.front();
}

// Two players type names the menus' font has no letters for; each shows in the field as typed
// and, after their runs, in the high scores.
TEST(MainMenu, GreekAndJapaneseNamesShowInTheFieldAndInTheHighScores) {
    TempFolder folder;
    const std::string settings = folder.file("settings.json");
    const std::pair<std::string, int> players[] = {{"Ζωή", 300}, {"花子", 200}};
    for (const auto& [name, score] : players) {
        SCOPED_TRACE(name);
        // Both players use one settings file, so the first player's score is still there when the
        // second has played.
        MenuRun run(settings);
        run.start("MainMenu");
        probe::tap(run.game, probe::pictureButton(run.game, "play.png"));
        auto boxes = probe::shown<engine::EditBox>(run.game);
        ASSERT_EQ(boxes.size(), 1u);
        probe::tap(run.game, boxes[0]);
        run.game.type(name);
        run.game.runFrames(1);
        engine::Label* typed = labelReading(run.game, name);
        ASSERT_NE(typed, nullptr);
        // A letter that took no room would leave the label too narrow, even though its text is
        // right.
        EXPECT_GT(typed->width(), 30) << "every letter of the name takes its room";
        probe::tap(run.game, probe::textButton(run.game, "Ok"));
        EXPECT_EQ(run.settings().getString("CurrentUser", ""), name);
        // Stands in for playing the game. The score is picked up by the next run on the same file,
        // so the second player's 200 is seen in the run after the loop.
        StaticInfo::saveScoreCache(score);  // what the run earns
    }
    MenuRun run(settings);
    run.start("MainMenu");
    probe::tap(run.game, probe::pictureButton(run.game, "HighScore.png"));
    EXPECT_EQ(probe::texts(run.game),
              (std::vector<std::string>{"Name", "Scores", "Ζωή", "300", "花子", "200"}));
    for (const auto& player : players) {
        engine::Label* row = labelReading(run.game, player.first);
        ASSERT_NE(row, nullptr) << player.first;
        // The score's digits serve as the measure: beside a score 50 wide, the name has to be
        // wider than 30.
        EXPECT_GT(row->width(),
                  labelReading(run.game, std::to_string(player.second))->width() * 0.6f)
            << player.first << " is as wide as its letters";
    }
}

TEST(MainMenu, SubScreensHangFromTheTopOfTheVisibleAreaOnEveryScreenShape) {
    for (engine::Size window : {engine::Size{800, 480}, {1280, 720}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        MenuRun run("", window);
        run.start("MainMenu");
        const engine::Engine& engine = engine::Engine::instance();
        // y grows upwards, so the top edge is the origin's y plus the height, and the positions
        // below are distances down from it.
        const float top = engine.visibleOrigin().y + engine.visibleSize().height;
        const float right = engine.visibleOrigin().x + engine.visibleSize().width;

        probe::tap(run.game, probe::pictureButton(run.game, "options.png"));
        auto titles = probe::shown<engine::Picture>(
            run.game, [](engine::Picture* p) { return p->file() == "nbw_title.png"; });
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles[0]->position().y, top - 40);
        ASSERT_NE(backButton(run.game), nullptr);
        EXPECT_EQ(backButton(run.game)->position(), engine::Vec2(right - 50, top - 50));
        // Back to the main screen, where the high scores button can be found again.
        probe::tap(run.game, backButton(run.game));

        // The high scores' panel hangs with its rows, so its rules stay between them.
        probe::tap(run.game, probe::pictureButton(run.game, "HighScore.png"));
        auto panels = probe::shown<engine::Picture>(
            run.game, [](engine::Picture* p) { return p->file() == "BG_yellow.png"; });
        ASSERT_FALSE(panels.empty());
        // Takes the last of the pictures that use this file. The panel stands 480 below the top
        // and the heading 80, so they stay 400 apart on every window shape.
        EXPECT_EQ(panels.back()->position().y, top - 480);
        ASSERT_NE(labelReading(run.game, "Name"), nullptr);
        EXPECT_EQ(labelReading(run.game, "Name")->position().y, top - 80);
    }
}

TEST(GameOver, ReturnsToTheMenuAfterFiveSecondsWhereTheScoreEntersTheTable) {
    MenuRun run;
    run.settings().setString("CurrentUser", "Lee");
    run.settings().setInt("CurrentScore", 250);
    run.start("GameOver");
    // Brackets the five seconds: still at rest after 4.9, and in transition after 5.1.
    run.game.runSeconds(4.9);
    EXPECT_EQ(run.game.runningSceneName(), "GameOver");
    EXPECT_FALSE(engine::Engine::instance().isInTransition());
    run.game.runSeconds(0.2);
    EXPECT_TRUE(engine::Engine::instance().isInTransition());
    EXPECT_TRUE(run.game.runUntilScene("MainMenu", 2.1));

    // The table was empty before, so the single row must come from the name and score set at the
    // start of the test.
    probe::tap(run.game, probe::pictureButton(run.game, "HighScore.png"));
    EXPECT_EQ(probe::texts(run.game), (std::vector<std::string>{"Name", "Scores", "Lee", "250"}));
}

}  // namespace
