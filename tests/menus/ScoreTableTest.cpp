/*
 * Checks how the high score table is kept in the settings as JSON text. Each table case fills a
 * store, does what building a main menu does (enter the pending score, then load, sort and cut),
 * and reopens the file to see what the next start would find. Further tests follow damaged text
 * over two menus and names that need escaping through a save and a reload. A last, separate test
 * covers the text formatting helper of the main menu.
 */
#include "menus/ScoreTable.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/SettingsStore.h"
#include "menus/MainMenu.h"
#include "services/TempFolder.h"

using engine::SettingsStore;

namespace {

// What the settings hold before a main menu is built, and what they hold after.
struct TableCase {
    const char* what;
    // The exact JSON text put under the table key before the menu is built.
    std::optional<std::string> stored;  // "allScores"; absent when never written
    // Written in every case, 0 included, so the store holds this key before each build.
    int pending;                        // "CurrentScore"
    // Absent and empty differ: with no name stored a score is entered under "Daduvo", while an
    // empty string is kept as the name.
    std::optional<std::string> player;  // "CurrentUser"
    // Absent means that the key must not exist afterwards, which is stricter than an empty table;
    // that one is stored as {"array":[]}.
    std::optional<std::string> expectedText;
    std::vector<ScoreRow> expectedRows;
    // The complete original text, even if only some of its rows could not be used. Absent means
    // that nothing may be set aside.
    std::optional<std::string> expectedDamaged;  // "allScoresDamaged"
};

// Compared character for character, so the spacing and the order, UserScore before UserName, have
// to match what the table writes.
const std::string kFive =
    R"({"array":[{"UserScore":500,"UserName":"Ana"},{"UserScore":400,"UserName":"Bo"},)"
    R"({"UserScore":300,"UserName":"Cy"},{"UserScore":200,"UserName":"Di"},)"
    R"({"UserScore":100,"UserName":"Ed"}]})";

// Five rows is the limit. With 500, 400, 300, 200 and 100 stored, a pending 450 takes second place
// and pushes out 100, while a pending 50 would be sixth and is dropped. A row needs a whole-number
// score that fits and a text name: 2.5 and 9999999999, which is beyond a 32-bit integer, lose
// their rows, and the good rows beside them stay.
const TableCase kCases[] = {
    {"first game ever, name skipped",
     std::nullopt,
     300,
     std::nullopt,
     R"({"array":[{"UserScore":300,"UserName":"Daduvo"}]})",
     {{"Daduvo", 300}},
     std::nullopt},
    {"a sixth score lower than the five is dropped",
     kFive,
     50,
     "Fay",
     kFive,
     {{"Ana", 500}, {"Bo", 400}, {"Cy", 300}, {"Di", 200}, {"Ed", 100}},
     std::nullopt},
    {"a higher sixth score pushes the lowest out",
     kFive,
     450,
     "Fay",
     R"({"array":[{"UserScore":500,"UserName":"Ana"},{"UserScore":450,"UserName":"Fay"},)"
     R"({"UserScore":400,"UserName":"Bo"},{"UserScore":300,"UserName":"Cy"},)"
     R"({"UserScore":200,"UserName":"Di"}]})",
     {{"Ana", 500}, {"Fay", 450}, {"Bo", 400}, {"Cy", 300}, {"Di", 200}},
     std::nullopt},
    {"a pending 0 is never entered",
     R"({"array":[{"UserScore":70,"UserName":"Gil"}]})",
     0,
     "Fay",
     R"({"array":[{"UserScore":70,"UserName":"Gil"}]})",
     {{"Gil", 70}},
     std::nullopt},
    {"a pending 0 on an empty table writes nothing",
     std::nullopt,
     0,
     std::nullopt,
     std::nullopt,
     {},
     std::nullopt},
    {"unsorted text is sorted, rows rebuilt score first",
     R"({"array":[{"UserName":"Lo","UserScore":10},{"UserScore":30,"UserName":"Hi"},)"
     R"({"UserScore":20,"UserName":"Mid"}]})",
     0,
     std::nullopt,
     R"({"array":[{"UserScore":30,"UserName":"Hi"},{"UserScore":20,"UserName":"Mid"},)"
     R"({"UserScore":10,"UserName":"Lo"}]})",
     {{"Hi", 30}, {"Mid", 20}, {"Lo", 10}},
     std::nullopt},
    {"an empty name is kept as typed",
     std::nullopt,
     40,
     "",
     R"({"array":[{"UserScore":40,"UserName":""}]})",
     {{"", 40}},
     std::nullopt},
    {"text that is not JSON is kept aside and the new score starts a table",
     "scores: lots",
     120,
     "Ivy",
     R"({"array":[{"UserScore":120,"UserName":"Ivy"}]})",
     {{"Ivy", 120}},
     "scores: lots"},
    {"an object without an array is an empty table",
     R"({"rows":[{"UserScore":5,"UserName":"Jo"}]})",
     0,
     std::nullopt,
     R"({"array":[]})",
     {},
     R"({"rows":[{"UserScore":5,"UserName":"Jo"}]})"},
    {"a bare array is not a table",
     R"([{"UserScore":5,"UserName":"Jo"}])",
     0,
     std::nullopt,
     R"({"array":[]})",
     {},
     R"([{"UserScore":5,"UserName":"Jo"}])"},
    {"JSON cut short is not a table",
     R"({"array":[{"UserScore":5,"UserNa)",
     0,
     std::nullopt,
     R"({"array":[]})",
     {},
     R"({"array":[{"UserScore":5,"UserNa)"},
    {"rows of the wrong shape are skipped, the others kept",
     R"({"array":[{"UserScore":"high","UserName":"A"},{"UserScore":200,"UserName":"B"},7,)"
     R"({"UserName":"C"},{"UserScore":100,"UserName":5},{"UserScore":2.5,"UserName":"D"},)"
     R"({"UserScore":9999999999,"UserName":"E"},{"UserScore":90,"UserName":"F"}]})",
     0,
     std::nullopt,
     R"({"array":[{"UserScore":200,"UserName":"B"},{"UserScore":90,"UserName":"F"}]})",
     {{"B", 200}, {"F", 90}},
     R"({"array":[{"UserScore":"high","UserName":"A"},{"UserScore":200,"UserName":"B"},7,)"
     R"({"UserName":"C"},{"UserScore":100,"UserName":5},{"UserScore":2.5,"UserName":"D"},)"
     R"({"UserScore":9999999999,"UserName":"E"},{"UserScore":90,"UserName":"F"}]})"},
};

class ScoreTableTest : public ::testing::Test {
  protected:
    // What building the main menu does to the table.
    std::vector<ScoreRow> buildMenu(SettingsStore& store) {
        // Entering comes before cutting, so the new score competes for one of the five places. The
        // other way round, it could be left standing as a sixth row.
        ScoreTable::enterPendingScore(store);
        return ScoreTable::loadSortAndCut(store);
    }

    // Declared before path, because members are initialised in this order and path is built from
    // the folder.
    TempFolder folder;
    std::string path = folder.file("settings.json");
};

TEST_F(ScoreTableTest, BuildingTheMenuEntersSortsAndCutsTheTable) {
    for (const TableCase& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        {
            // This store lives only in the inner scope. The checks after it go through a new
            // store, so they see what reached the file and not values still held in memory.
            SettingsStore store(path);
            // An absent value is not written at all, so the code under test meets a missing key
            // and not an empty one.
            if (c.stored) store.setString(ScoreTable::kTableKey, *c.stored);
            if (c.player) store.setString(ScoreTable::kUserKey, *c.player);
            store.setInt(ScoreTable::kPendingKey, c.pending);
            store.flush();
            EXPECT_EQ(buildMenu(store), c.expectedRows);
        }
        SettingsStore reopened(path);  // what the next start of the game finds
        EXPECT_EQ(reopened.has(ScoreTable::kTableKey), c.expectedText.has_value());
        if (c.expectedText) {
            EXPECT_EQ(reopened.getString(ScoreTable::kTableKey, ""), *c.expectedText);
        }
        // The fallback is -1, so 0 can only come from a stored value. A score left pending would
        // be entered again by the next menu.
        EXPECT_EQ(reopened.getInt(ScoreTable::kPendingKey, -1), 0);
        EXPECT_EQ(reopened.has(ScoreTable::kDamagedKey), c.expectedDamaged.has_value());
        if (c.expectedDamaged) {
            EXPECT_EQ(reopened.getString(ScoreTable::kDamagedKey, ""), *c.expectedDamaged);
        }
    }
}

TEST_F(ScoreTableTest, DamagedTextIsLoggedOnceAndTheMenuAfterFindsAWholeTable) {
    SettingsStore store(path);
    store.setString(ScoreTable::kTableKey, "{oops");
    store.setInt(ScoreTable::kPendingKey, 80);
    {
        // The capture ends with this scope, so the lines of the first menu do not mix with those
        // of the second, captured below.
        LogCapture log;
        buildMenu(store);
        // Must stop the test on failure, since the next line reads the first entry.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("allScoresDamaged"), std::string::npos) << log.lines()[0];
    }
    LogCapture log;
    store.setInt(ScoreTable::kPendingKey, 90);
    // The 80 was entered while the broken text was set aside, so the second menu finds a valid
    // table and puts 90 above it. Neither run has a player name, hence "Daduvo" twice.
    EXPECT_EQ(buildMenu(store), (std::vector<ScoreRow>{{"Daduvo", 90}, {"Daduvo", 80}}));
    EXPECT_TRUE(log.lines().empty());
    // The second menu must leave the text set aside by the first one untouched.
    EXPECT_EQ(store.getString(ScoreTable::kDamagedKey, ""), "{oops");
}

TEST_F(ScoreTableTest, NamesWithQuotesBackslashesAndOtherScriptsRoundTrip) {
    // Quotes, backslashes and the tab need escaping in JSON, and other names hold multi-byte
    // characters. The last one looks like a table itself and must still come back as plain text.
    const std::string names[] = {R"(Say "cheese")", R"(back\slash\)", "Zoë",           "鼠の家",
                                 "tab\there",       "😀 rat",          "{\"array\":[]}"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::filesystem::remove(path);
        {
            SettingsStore store(path);
            store.setString(ScoreTable::kUserKey, name);
            store.setInt(ScoreTable::kPendingKey, 10);
            buildMenu(store);
        }
        SettingsStore reopened(path);
        // The first menu has already entered the 10 and set the pending score to 0, so this second
        // build adds nothing. A single row shows that the name was read back unchanged and not
        // entered twice.
        EXPECT_EQ(buildMenu(reopened), (std::vector<ScoreRow>{{name, 10}}));
        EXPECT_FALSE(reopened.has(ScoreTable::kDamagedKey));
    }
}

TEST(StringFormat, FormatsIntoTextOfAnyLength) {
    EXPECT_EQ(MainMenu::string_format("%smainMenu.jpg", ""), "mainMenu.jpg");
    EXPECT_EQ(MainMenu::string_format("%splay.png", "hd/"), "hd/play.png");
    EXPECT_EQ(MainMenu::string_format("%d", 1234567890), "1234567890");  // longer than 2x "%d"
    // The result has 5002 characters, the name plus two brackets, which a small fixed buffer could
    // not hold.
    const std::string longName(5000, 'r');
    EXPECT_EQ(MainMenu::string_format("<%s>", longName.c_str()), "<" + longName + ">");
    EXPECT_EQ(MainMenu::string_format("%s", ""), "");
}

}  // namespace
