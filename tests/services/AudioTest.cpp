/*
 * Checks the Audio front end twice: against a device that records its calls as text, and against
 * the real SDL mixer. Audio is one shared instance, so each test installs a fresh device in SetUp
 * and shuts the sound down afterwards. setDevice takes ownership and returns a plain pointer,
 * through which the tests read the recording. Volumes outlast a change of device, so the tests
 * that alter them set them back to 1.
 */
#include "engine/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/Files.h"
#include "engine/headless/RecordedAudio.h"
#include "engine/sdl/SdlAudio.h"
#include "services/TempFolder.h"

using engine::Audio;
using engine::RecordedAudio;

namespace {

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Files::instance().setRoot(NIBBLEWICK_RES_DIR);
        // The first folder holds the game's sounds, the second the test files, among them the one
        // that cannot be decoded.
        engine::Files::instance().setSearchPaths({"music", NIBBLEWICK_TEST_DATA "/services"});
        recorder = audio.setDevice(std::make_unique<RecordedAudio>());
    }
    void TearDown() override { audio.shutdown(); }

    Audio& audio = Audio::instance();
    RecordedAudio* recorder = nullptr;
};

// Builds the line the recorder keeps for an effect: played(3, "jump.ogg", false) gives "play
// effect 3 jump.ogg once".
std::string played(int id, const std::string& name, bool loop) {
    return "play effect " + std::to_string(id) + " " + name + (loop ? " loop" : " once");
}

TEST_F(AudioTest, EffectsAreRecordedWithTheirIdsAndStopped) {
    int jump = audio.playEffect("jump.ogg");
    int tick = audio.playEffect("TimeStarted.ogg", true);
    ASSERT_NE(jump, Audio::kNoEffect);
    ASSERT_NE(tick, Audio::kNoEffect);
    EXPECT_NE(jump, tick);
    audio.stopEffect(tick);
    audio.stopEffect(Audio::kNoEffect);  // "no countdown effect": nothing to do
    audio.stopAllEffects();

    // Only one "stop effect" line is expected, because stopping kNoEffect never reaches the
    // device.
    EXPECT_EQ(recorder->lines(),
              (std::vector<std::string>{
                  played(jump, "jump.ogg", false), played(tick, "TimeStarted.ogg", true),
                  "stop effect " + std::to_string(tick), "stop all effects"}));
    EXPECT_TRUE(recorder->activeEffects().empty());
}

// A long headless run keeps the latest calls only, and the state still follows every call.
TEST_F(AudioTest, TheRecorderKeepsTheLatestCallsOfALongRun) {
    // Three times as many calls as the recorder keeps, so older ones must have been dropped by the
    // end.
    for (size_t i = 0; i < 3 * RecordedAudio::kKeptCalls; ++i) audio.stopEffect(7);
    const int jump = audio.playEffect("jump.ogg", true);
    EXPECT_LE(recorder->calls().size(), RecordedAudio::kKeptCalls);
    // A range and not an exact size, so the recorder is free to drop old calls in blocks, as long
    // as half of the limit remains.
    EXPECT_GE(recorder->calls().size(), RecordedAudio::kKeptCalls / 2);
    EXPECT_EQ(recorder->lines().back(), played(jump, "jump.ogg", true));
    EXPECT_EQ(recorder->activeEffects(), std::set<int>{jump});
}

TEST_F(AudioTest, MusicPlaysPausesResumesAndStops) {
    audio.playMusic("tip_toe_synth_strings_loop_.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    // Paused music counts as not playing, although it can still be resumed.
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(recorder->lines(),
              (std::vector<std::string>{"play music tip_toe_synth_strings_loop_.mp3 loop",
                                        "pause music", "resume music", "stop music"}));
}

TEST_F(AudioTest, ResumingWithoutAPausePassesNothingOn) {
    // Scene hosts resume music and effects every frame the game is not paused.
    audio.playMusic("AudioForSlide.mp3", false);
    // Nothing is paused yet, so these six calls must leave no line in the recording.
    for (int frame = 0; frame < 3; ++frame) {
        audio.resumeMusic();
        audio.resumeAllEffects();
    }
    audio.pauseMusic();
    audio.pauseAllEffects();
    // Only the first round finds something paused. The other two add nothing, hence one resume
    // line each for music and effects.
    for (int frame = 0; frame < 3; ++frame) {
        audio.resumeMusic();
        audio.resumeAllEffects();
    }
    EXPECT_EQ(recorder->lines(), (std::vector<std::string>{"play music AudioForSlide.mp3 once",
                                                           "pause music", "pause all effects",
                                                           "resume music", "resume all effects"}));
}

TEST_F(AudioTest, MissingSoundIsLoggedOnceAndStaysSilent) {
    LogCapture log;
    EXPECT_EQ(audio.playEffect("noSuchSound.ogg"), Audio::kNoEffect);
    EXPECT_EQ(audio.playEffect("noSuchSound.ogg", true), Audio::kNoEffect);
    audio.playMusic("noSuchMusic.mp3", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    // Audio turns a missing file away itself, so the device hears nothing of it.
    EXPECT_TRUE(recorder->calls().empty());
    // Three requests but two lines, since the second request for the same effect is not logged
    // again. It is an ASSERT because the checks below index into the lines.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("noSuchSound.ogg"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("noSuchMusic.mp3"), std::string::npos);
}

TEST_F(AudioTest, VolumesStayBetweenSilenceAndFull) {
    // Values outside 0 to 1 move to the nearer end. NaN has a row of its own because it fails
    // every comparison, so a plain clamp would let it through; here it has to become silence.
    const std::pair<float, float> cases[] = {
        {0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}};
    for (auto [asked, kept] : cases) {
        audio.setMusicVolume(asked);
        audio.setEffectsVolume(asked);
        EXPECT_EQ(audio.musicVolume(), kept) << asked;
        EXPECT_EQ(audio.effectsVolume(), kept) << asked;
    }
    // The Audio instance is shared, so the full volume is restored for the tests that follow.
    audio.setMusicVolume(1);
    audio.setEffectsVolume(1);
}

TEST_F(AudioTest, ANewDeviceGetsTheVolumesInForce) {
    audio.setMusicVolume(0.25f);
    RecordedAudio* fresh = audio.setDevice(std::make_unique<RecordedAudio>());
    // The effects volume is still 1 and brings no line; only the volume that differs is passed to
    // the new device.
    EXPECT_EQ(fresh->lines(), (std::vector<std::string>{"music volume 0.25"}));
    audio.setMusicVolume(1);
}

// The real mixer on SDL's silent "dummy" output.
class SdlAudioTest : public AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        // Must come before open, because SDL picks its driver when the audio starts. The last
        // argument replaces a value already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto device = engine::SdlAudio::open();
        ASSERT_NE(device, nullptr);
        // Takes the place of the recorder from the base SetUp, so these tests check Audio's
        // answers and do not look at `recorder`.
        audio.setDevice(std::move(device));
    }
};

TEST_F(SdlAudioTest, PlaysTheGameSoundsAndStopsThem) {
    for (const char* name : {"jump.ogg", "EatCheese.ogg", "catsleeps.mp3"}) {
        int id = audio.playEffect(name);
        EXPECT_NE(id, Audio::kNoEffect) << name;
        audio.stopEffect(id);
        audio.stopEffect(id);  // stopping twice is harmless
    }
    audio.playMusic("tip_toe_synth_strings_loop_.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(SdlAudioTest, UndecodableFileIsLoggedOnceAndStaysSilent) {
    LogCapture log;
    // This file exists, unlike the missing ones above, and fails only when it is decoded. The
    // caller gets the same kNoEffect.
    EXPECT_EQ(audio.playEffect("not-a-sound.ogg"), Audio::kNoEffect);
    EXPECT_EQ(audio.playEffect("not-a-sound.ogg"), Audio::kNoEffect);
    audio.playMusic("not-a-sound.ogg", true);
    audio.playMusic("not-a-sound.ogg", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(log.lines().size(), 2u) << "one line for the effect, one for the music";
}

}  // namespace
