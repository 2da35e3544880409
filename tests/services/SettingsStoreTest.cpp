/*
 * Checks that settings survive in a JSON file and that bad content or a failed write does not
 * spoil them. Most tests write through one SettingsStore and read through another on the same
 * path, so the compared values come from the disk. Two neighbours of the file matter: ".tmp", used
 * while writing, and ".damaged", where an unreadable file is kept. Each test works in a folder of
 * its own.
 */
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "services/TempFolder.h"

using engine::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
  protected:
    TempFolder folder;
    std::string path = folder.file("settings.json");
};

TEST_F(SettingsStoreTest, ValuesSurviveFlushAndReload) {
    {
        // The block ends this store before the next one opens, so the reloaded values can only
        // come from the file.
        SettingsStore store(path);
        store.setBool("PlaySound", false);
        store.setInt("CurrentScore", -42);
        // Quotes, a line break and a two-byte letter need correct escaping, and the JSON text
        // below has to come back as a plain string, not as nested data.
        store.setString("CurrentUser", "Zoë \"the\" rat\n");
        store.setString("allScores", R"({"array":[{"UserScore":250,"UserName":"Daduvo"}]})");
        ASSERT_TRUE(store.flush());
    }
    SettingsStore reloaded(path);
    EXPECT_FALSE(reloaded.getBool("PlaySound", true));
    EXPECT_EQ(reloaded.getInt("CurrentScore", 0), -42);
    EXPECT_EQ(reloaded.getString("CurrentUser", ""), "Zoë \"the\" rat\n");
    EXPECT_EQ(reloaded.getString("allScores", ""),
              R"({"array":[{"UserScore":250,"UserName":"Daduvo"}]})");
}

TEST_F(SettingsStoreTest, AbsentKeysGiveTheirDefaults) {
    SettingsStore store(path);  // no file yet: a first run
    EXPECT_TRUE(store.getBool("PlaySound", true));
    EXPECT_EQ(store.getInt("CurrentScore", 0), 0);
    EXPECT_EQ(store.getString("CurrentUser", "Daduvo"), "Daduvo");
    EXPECT_FALSE(store.has("allScores"));
    EXPECT_FALSE(std::filesystem::exists(path)) << "reading never creates the file";
}

TEST_F(SettingsStoreTest, ValuesOfTheWrongKindFallBackWithoutLosingTheRest) {
    std::filesystem::copy_file(NIBBLEWICK_TEST_DATA "/services/settings-odd-values.json", path);
    LogCapture log;
    SettingsStore store(path);
    EXPECT_EQ(store.getString("CurrentUser", "Daduvo"), "Mirela");
    EXPECT_TRUE(store.getBool("PlaySound", true));  // a string, not a bool
    // Asked a second time on purpose: the repeated mismatch must not add a log line to the two
    // expected below.
    EXPECT_TRUE(store.getBool("PlaySound", true));
    EXPECT_EQ(store.getInt("CurrentScore", 7), 7);  // not an int
    EXPECT_EQ(store.getString("allScores", ""), "");
    EXPECT_EQ(store.getInt("Huge", 0), 0);
    EXPECT_EQ(log.lines().size(), 2u) << "one line for the unusable keys, one for the mismatch";
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged")) << "the file itself is readable";
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndDefaultsApply) {
    const std::string cases[] = {
        "",                                    // emptied by a crash
        "{\"PlaySound\": false, \"CurrentSc",  // cut off mid-write
        "[true, 1, \"x\"]",                    // not an object of keys
        "{\"CurrentUser\": \"\xC3\x28\"}",     // broken UTF-8
        "\x01\x02 binary junk \xFF",
        std::string(1 << 20, '['),  // nested deeper than any stack holds
    };
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged);
        // Replaces the good file that the previous round left at the same path.
        writeFile(path, damaged);
        // Has to exist before the store does, so that no message about the damaged file is missed.
        LogCapture log;
        SettingsStore store(path);
        EXPECT_TRUE(store.getBool("PlaySound", true));
        EXPECT_EQ(store.getString("CurrentUser", "Daduvo"), "Daduvo");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("damaged"), std::string::npos) << log.lines()[0];
        // The copy is byte for byte this row's content, so it also has to replace the copy from
        // the round before.
        EXPECT_EQ(readFile(path + ".damaged"), damaged);

        // After setting the damaged file aside the store works as usual, and flush puts a fresh,
        // readable file in its place.
        store.setInt("CurrentScore", 5);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(SettingsStore(path).getInt("CurrentScore", 0), 5);
        EXPECT_EQ(readFile(path + ".damaged"), damaged) << "the damaged copy stays untouched";
    }
}

TEST_F(SettingsStoreTest, FailedWriteLeavesTheOldFileWhole) {
    SettingsStore store(path);
    store.setString("CurrentUser", "Daduvo");
    ASSERT_TRUE(store.flush());
    const std::string before = readFile(path);

    // The temporary file cannot be created where a folder of that name stands.
    std::filesystem::create_directory(path + ".tmp");
    store.setString("CurrentUser", "Somebody else");
    // Starts only now, so the single expected line belongs to the failed flush.
    LogCapture log;
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.lines().size(), 1u);
    // The real file is untouched because new content goes to the temporary file first, and that
    // step is the one that fails here.
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(SettingsStore(path).getString("CurrentUser", ""), "Daduvo");
}

TEST_F(SettingsStoreTest, LeftoverFromAnInterruptedWriteIsIgnored) {
    {
        SettingsStore store(path);
        store.setInt("CurrentScore", 300);
        ASSERT_TRUE(store.flush());
    }
    // Cut off in the middle and with another score, so reading it by mistake would show up in the
    // value below.
    writeFile(path + ".tmp", "{\"CurrentScore\": 99");  // the crash happened here
    SettingsStore reloaded(path);
    EXPECT_EQ(reloaded.getInt("CurrentScore", 0), 300);
    // A completed flush also clears the leftover away.
    ASSERT_TRUE(reloaded.flush());
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(SettingsStoreTest, BrokenTextIsStoredAsWellFormedJson) {
    SettingsStore store(path);
    store.setString("CurrentUser", "Ra\xFFt\xC3");
    // The stray bytes are already gone when the value is read back from memory, not just after a
    // reload: 0xFF is never valid, and 0xC3 has no second byte after it.
    EXPECT_EQ(store.getString("CurrentUser", ""), "Rat");
    ASSERT_TRUE(store.flush());
    LogCapture log;
    EXPECT_EQ(SettingsStore(path).getString("CurrentUser", ""), "Rat");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsStoreTest, EscapedLoneSurrogatesNeverCostTheOtherSettingsAfterARestart) {
    // Escapes that spell no character: once written back as raw bytes they made the next start
    // set the whole file aside.
    writeFile(path, R"({"\uDC00": 0, "PlaySound": false, "CurrentUser": "Dadu\uDC00vo",
                       "CurrentScore": 12})");
    {
        SettingsStore store(path);
        // Changing one unrelated key is enough, since flush then writes the odd name back along
        // with it.
        store.setBool("PlaySound", true);  // the player toggles the sound
        ASSERT_TRUE(store.flush());
    }
    LogCapture log;
    SettingsStore restarted(path);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
    EXPECT_TRUE(restarted.getBool("PlaySound", false));
    // Only the escape disappears; the letters on both sides of it stay.
    EXPECT_EQ(restarted.getString("CurrentUser", ""), "Daduvo");
    EXPECT_EQ(restarted.getInt("CurrentScore", 0), 12);
}

TEST_F(SettingsStoreTest, SharedStoreFollowsTheChosenFile) {
    SettingsStore& shared = SettingsStore::instance();
    shared.setFilePath(path);
    shared.setBool("PlaySound", false);
    // Flushed before the switch to another file, so that `false` is on disk when this path is
    // chosen again.
    ASSERT_TRUE(shared.flush());
    std::string other = folder.file("other.json");
    // Changing the path drops the values held in memory, so PlaySound falls back to the default
    // passed in.
    shared.setFilePath(other);
    EXPECT_TRUE(shared.getBool("PlaySound", true)) << "a new file starts from defaults";
    shared.setFilePath(path);
    EXPECT_FALSE(shared.getBool("PlaySound", true));
    EXPECT_EQ(shared.filePath(), path);
}

}  // namespace
