/*
 * Drives whole headless games to check two rules that span several parts of the menus. One test
 * first measures the frame in which the intro leaves by itself, then replays the intro with a skip
 * placed around that frame, and counts scene changes and music starts to see that a single main
 * menu was built. The other saves settings with a broken score table, lets a main menu run on
 * them, and compares the file from before and after with the score keys taken out.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Engine.h"
#include "menus/MainMenu.h"
#include "menus/MenuRun.h"
#include "menus/ScoreTable.h"
#include "support/Probe.h"
#include "support/TempPath.h"

// Menu rules that are easy to lose when the code around them moves.
namespace {

// Menus are counted by their music: each PlayMusic call with the main menu's track adds one, since
// the bool result of the comparison converts to 1 or 0.
int mainMenusBuilt(const engine::RecordedAudio& audio) {
    int built = 0;
    for (const engine::AudioCall& call : audio.calls())
        built += call.kind == engine::AudioCall::Kind::PlayMusic && call.name == MainMenu::kMusic;
    return built;
}

TEST(IntroPin, ASkipAroundTheEndOfTheLastStepBuildsTheMainMenuOnce) {
    // The frame in which the intro itself leaves for the menu.
    uint64_t endFrame = 0;
    {
        // A measuring run, closed by its own scope before the real runs begin. It goes frame by
        // frame so that endFrame is exact, and the limit of 80 * 60 = 4800 frames ends the loop if
        // the intro never leaves.
        MenuRun run;
        run.start("HelloWorld");
        while (!engine::Engine::instance().isInTransition() && endFrame < 80 * 60) {
            run.game.runFrames(1);
            endFrame = engine::Engine::instance().frameCount();
        }
        ASSERT_LT(endFrame, 80u * 60);
    }
    // The skip lands well inside the last step, then in each frame around its end.
    for (uint64_t release : {endFrame - 180, endFrame - 1, endFrame, endFrame + 1}) {
        SCOPED_TRACE("skip released in frame " + std::to_string(release) + ", the intro ends in " +
                     std::to_string(endFrame));
        MenuRun run;
        run.start("HelloWorld");
        engine::Engine& engine = engine::Engine::instance();
        // Frames already run by start are subtracted, and two are left for the tap. For a release
        // in frame 1000 with the counter at 2, this runs 996 frames and stops at 998.
        run.game.runFrames(static_cast<int>(release - 2 - engine.frameCount()));
        engine::MenuItemPicture* skip = probe::pictureButton(run.game, "skip.png");
        // Read before the tap, so the check below counts the one change to the menu, whether the
        // skip or the intro itself causes it.
        const int changes = engine.sceneChanges();
        if (skip) probe::tap(run.game, skip);  // a frame late the fade has hidden it
        // Long enough for a second change, from the intro's own end after a skip, to show up in
        // the counts.
        run.game.runSeconds(10);
        EXPECT_EQ(run.game.runningSceneName(), "MainMenu");
        EXPECT_EQ(engine.sceneChanges(), changes + 1);
        EXPECT_EQ(mainMenusBuilt(run.audio), 1);
    }
}

// Every member of the settings file as JSON text.
std::map<std::string, std::string> settingsIn(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    std::map<std::string, std::string> members;
    // A file that is absent, empty or not valid JSON leaves no object behind, so the result is an
    // empty map.
    if (!document.IsObject()) return members;
    for (const auto& member : document.GetObject()) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        // Writing the value back as JSON keeps its type visible: the number 1 becomes 1 and the
        // string becomes "1", so a change of type shows up as a difference.
        member.value.Accept(writer);
        members[member.name.GetString()] = buffer.GetString();
    }
    return members;
}

TEST(ScoreTablePin, ADamagedTableLeavesEveryOtherSettingAsItWas) {
    const char* damaged[] = {
        "{oops",
        R"({"array":[{"UserScore":"lots","UserName":7}]})",
        R"({"array":{"UserScore":100}})",
        "\xff\xfe not even text",
    };
    for (const char* table : damaged) {
        SCOPED_TRACE(table);
        const std::string path = tempPath("damaged-scores.settings");
        // Each table starts without a file; members left by the previous round would otherwise end
        // up in the count of four.
        std::filesystem::remove(path);
        std::map<std::string, std::string> before;
        {
            MenuRun run(path);
            engine::SettingsStore& store = run.settings();
            store.setBool("PlaySound", false);
            store.setString(ScoreTable::kUserKey, "Mia");
            store.setInt("Level3Unlocked", 1);
            store.setString("note", "Grüße \"quoted\"");
            store.setString(ScoreTable::kTableKey, table);
            // The comparison reads the file and not the store, so the settings have to be on disk
            // before the menu is built.
            ASSERT_TRUE(store.flush());
            before = settingsIn(path);
            run.start("MainMenu");
            run.game.runFrames(10);
            ASSERT_TRUE(store.flush());
        }
        std::map<std::string, std::string> after = settingsIn(path);
        // The score keys may change when a damaged table is handled, so they are taken out of both
        // maps before comparing.
        for (const char* scoreKey :
             {ScoreTable::kTableKey, ScoreTable::kDamagedKey, ScoreTable::kPendingKey}) {
            before.erase(scoreKey);
            after.erase(scoreKey);
        }
        EXPECT_EQ(after, before);
        // The four are PlaySound, the user name, Level3Unlocked and note. Without this check two
        // empty maps would also compare equal.
        EXPECT_EQ(before.size(), 4u) << "every other setting was written before";
    }
}

}  // namespace
