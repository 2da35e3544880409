/*
 * Checks the game's sound switch and its score cache on a settings file in a temporary folder.
 * GameSound asks the switch before it starts or resumes anything, and the recorder shows which
 * calls got through to the device. saveScoreCache adds to the stored score and writes the file
 * itself, which the tests confirm by opening a second store on the same path.
 */
#include "app/GameSound.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "app/StaticInfo.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/SettingsStore.h"
#include "engine/headless/RecordedAudio.h"
#include "services/TempFolder.h"

using engine::Audio;
using engine::SettingsStore;

namespace {

// The game's shared store on a file of its own, and a recorder for what is played.
class GameServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SettingsStore::instance().setFilePath(settingsPath);
        engine::Files::instance().setRoot(NIBBLEWICK_RES_DIR);
        engine::Files::instance().setSearchPaths({"music"});
        recorder = Audio::instance().setDevice(std::make_unique<engine::RecordedAudio>());
    }
    void TearDown() override { Audio::instance().shutdown(); }

    TempFolder folder;
    // Members are initialised in the order they are declared, so `folder` has to stay above this
    // line.
    std::string settingsPath = folder.file("settings.json");
    engine::RecordedAudio* recorder = nullptr;
};

TEST_F(GameServicesTest, SoundSwitchGuardsEveryStart) {
    // The unset case comes first, before another row has stored a value for the switch. It must
    // behave like "on".
    const std::optional<bool> switches[] = {std::nullopt, true, false};
    for (std::optional<bool> playSound : switches) {
        SCOPED_TRACE(playSound ? (*playSound ? "on" : "off") : "never set");
        SettingsStore::instance().setFilePath(settingsPath);  // a fresh start
        if (playSound) GameSound::setSoundOn(*playSound);
        // Music left over from the previous row is stopped before the recording is cleared, so
        // that neither counts in this row.
        Audio::instance().stopMusic();
        recorder->clear();
        bool on = playSound.value_or(true);

        EXPECT_EQ(GameSound::soundOn(), on);
        int id = GameSound::playEffect(StaticInfo::Jump);
        EXPECT_EQ(id != Audio::kNoEffect, on);
        GameSound::playEffect(StaticInfo::timeStarted, true);
        GameSound::playMusic("tip_toe_synth_strings_loop_.mp3", true);
        // Two effects and one piece of music make three calls with the sound on, and none with it
        // off.
        EXPECT_EQ(recorder->calls().size(), on ? 3u : 0u);
        EXPECT_EQ(Audio::instance().isMusicPlaying(), on);
    }
}

TEST_F(GameServicesTest, PauseAlwaysWorksButResumeOnlyWithSoundOn) {
    GameSound::playMusic("tip_toe_synth_strings_loop_.mp3", true);
    GameSound::pauseAll();
    // Switched off while paused: the first resumeAll is held back, so the recording shows just one
    // pair of resume lines, from the second call.
    GameSound::setSoundOn(false);
    GameSound::resumeAll();
    EXPECT_FALSE(Audio::instance().isMusicPlaying());
    GameSound::setSoundOn(true);
    GameSound::resumeAll();
    EXPECT_TRUE(Audio::instance().isMusicPlaying());
    EXPECT_EQ(
        recorder->lines(),
        (std::vector<std::string>{"play music tip_toe_synth_strings_loop_.mp3 loop", "pause music",
                                  "pause all effects", "resume music", "resume all effects"}));
}

TEST_F(GameServicesTest, ScoreCacheOfNothingStillWritesTheStore) {
    StaticInfo::saveScoreCache(0);
    SettingsStore onDisk(settingsPath);
    EXPECT_TRUE(onDisk.has("CurrentScore"));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(onDisk.getInt("CurrentScore", -1), 0);
}

TEST_F(GameServicesTest, ScoreCacheAddsUp) {
    StaticInfo::saveScoreCache(150);
    StaticInfo::saveScoreCache(150);
    EXPECT_EQ(SettingsStore::instance().getInt("CurrentScore", 0), 300);
    EXPECT_EQ(SettingsStore(settingsPath).getInt("CurrentScore", 0), 300);
}

TEST_F(GameServicesTest, ScoreCacheNeverWrapsRound) {
    // Adding 600 would pass INT_MAX by 590, so the total has to stop at INT_MAX instead of turning
    // negative.
    SettingsStore::instance().setInt("CurrentScore", INT_MAX - 10);
    StaticInfo::saveScoreCache(600);
    EXPECT_EQ(SettingsStore(settingsPath).getInt("CurrentScore", 0), INT_MAX);
}

}  // namespace
