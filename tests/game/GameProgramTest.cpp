/*
 * Runs the built game as a separate process through the shell and checks what leaves it: the exit
 * status, the two output streams and the files it writes. Each test hands an argument string to
 * runGame, which sends both streams to files, reads them back and parses standard output as JSON,
 * so a check can look at raw text or at members of the state. Runs share nothing but the files a
 * test passes on itself, such as a recording made by one run and replayed by the next.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempPath.h"

// The game program itself, run headless as a tester or a bug report would run it.
namespace {

struct GameRunResult {
    // What std::system returned, not a decoded exit code: on Linux an exit code of 1 arrives as
    // 256. Compare it with 0 only.
    int status = -1;
    std::string out, err;
    rapidjson::Document state;  // the --dump-state JSON, when there was one
};

// Binary mode keeps PNG bytes and control characters unchanged. A file that cannot be opened gives
// an empty string, just as an empty file does.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shell splits `arguments` and reads its quotes, so a caller must quote whatever the shell
// would otherwise act on. The call blocks until the game ends, so the files are complete when
// read.
GameRunResult runGame(const std::string& arguments) {
    // Counts over all tests of this process: the first run writes game-1.out, game-1.err and
    // game-1.settings, the second game-2 and so on, so no run picks up the settings or output of
    // another.
    static int counter = 0;
    std::string base = tempPath("game-" + std::to_string(++counter));
    std::string command = std::string("SDL_AUDIODRIVER=dummy ") + NIBBLEWICK_GAME + " --headless " +
                          arguments + " --settings " + base + ".settings > " + base + ".out 2> " +
                          base + ".err";
    GameRunResult run;
    run.status = std::system(command.c_str());
    run.out = readFile(base + ".out");
    run.err = readFile(base + ".err");
    // Parse does not throw on text that is not JSON; the document is then null, which is why tests
    // ask IsObject() first.
    run.state.Parse(run.out.c_str());
    return run;
}

std::string data(const std::string& name) {
    return std::string(NIBBLEWICK_TEST_DATA) + "/game/" + name;
}

// IsObject() comes first because HasMember may only be asked of an object. A run without a state
// gives "", so the comparison fails with a readable message.
std::string sceneOf(const GameRunResult& run) {
    return run.state.IsObject() && run.state.HasMember("scene") ? run.state["scene"].GetString()
                                                                : "";
}

// Flags and numbers both come back as int, true as 1. The state must hold "StaticInfo" with this
// member, as rapidjson asserts on a missing one.
int member(const GameRunResult& run, const char* name) {
    const rapidjson::Value& info = run.state["StaticInfo"];
    return info[name].IsBool() ? info[name].GetBool() : info[name].GetInt();
}

TEST(GameProgram, DrawsAPictureAndPrintsTheStartState) {
    std::string shot = tempPath("start.png");
    GameRunResult run = runGame("--frames 200 --screenshot " + shot + " --dump-state");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(run.state.IsObject()) << run.out;
    EXPECT_EQ(member(run, "livesLeft"), 2);
    EXPECT_EQ(member(run, "Score"), 0);
    EXPECT_EQ(member(run, "timerSound"), -1);
    EXPECT_FALSE(run.state["MapHome"]["Level1Unlocked"].GetBool());
    std::string png = readFile(shot);
    ASSERT_GT(png.size(), 10000u) << "a real picture, not an empty frame";
    // A PNG starts with the byte 0x89 followed by these three letters, hence the offset of 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(GameProgram, AScriptPlaysLevelOneThroughTheDoor) {
    GameRunResult run = runGame("--script " + data("level1-to-the-door.script") + " --dump-state");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(sceneOf(run), "LobbyScene") << run.err;
    EXPECT_EQ(member(run, "fromWhere"), 0);
    EXPECT_EQ(member(run, "GlobalTotalTime"), 70) << "level 1's countdown was started";
}

TEST(GameProgram, ARecordingReplaysToTheSameStateOnTheSameLastFrame) {
    for (const char* played : {"level1-to-the-door.script", "every-arrow.script"}) {
        SCOPED_TRACE(played);
        std::string recording = tempPath(std::string(played) + ".rec");
        GameRunResult live =
            runGame("--script " + data(played) + " --record " + recording + " --dump-state");
        ASSERT_EQ(live.status, 0) << live.err;
        GameRunResult replayed = runGame("--replay " + recording + " --dump-state");
        ASSERT_EQ(replayed.status, 0) << replayed.err << readFile(recording);
        // The status alone would not show a refused script: further down, runs whose script is
        // ignored still end with 0.
        EXPECT_EQ(replayed.err.find("ignoring script"), std::string::npos) << replayed.err;
        EXPECT_EQ(replayed.out, live.out) << readFile(recording);
    }
    // Every arrow let go, the key codes, the exact points and the idle seconds at the end (which
    // the countdown shows) are all in the recording.
    std::string text = readFile(tempPath("every-arrow.script.rec"));
    // The newline belongs to each search text, so "wait 180\n" is not satisfied by a line "wait
    // 1800".
    for (const char* line : {"key up left\n", "key up right\n", "key up up\n", "key up down\n",
                             "key up k69\n", "key up k1073741882\n", "touch 123.4567 200.0001\n",
                             "move 130.125 210.0625\n", "wait 180\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST(GameProgram, BadInputGivesOneClearLineAndTheGameRunsOn) {
    struct Case {
        const char* arguments;
        const char* logLine;
        const char* scene;
    } cases[] = {
        {"--scene NoSuchRoom --frames 5 --dump-state", "no scene \"NoSuchRoom\"", "AfterSplash"},
        {"--frames 5 --dump-state --script /no/such/file", "cannot read \"/no/such/file\"",
         "AfterSplash"},
    };
    for (const Case& c : cases) {
        GameRunResult run = runGame(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments;
        EXPECT_NE(run.err.find(c.logLine), std::string::npos) << run.err;
        EXPECT_EQ(sceneOf(run), c.scene) << c.arguments;
    }
    GameRunResult broken = runGame("--frames 5 --dump-state --script " + data("broken.script"));
    EXPECT_EQ(broken.status, 0);
    EXPECT_NE(broken.err.find("line 2: wait needs frames or seconds"), std::string::npos)
        << broken.err;

    // A script of garbage is named in one short, printable line.
    std::string garbage = tempPath("garbage.script");
    {
        // The inner block closes the stream, which flushes the file before the game opens it.
        std::ofstream out(garbage, std::ios::binary);
        out << "touch \x1b[2J\x07 \xff\xfe" << std::string(200000, 'x') << "\n";
    }
    GameRunResult hostile = runGame("--frames 5 --dump-state --script " + garbage);
    EXPECT_EQ(hostile.status, 0);
    EXPECT_NE(hostile.err.find("ignoring script"), std::string::npos) << hostile.err.size();
    std::istringstream lines(hostile.err);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LT(line.size(), 400u);
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20; `c
        // >= 0` lets them through, so 0xff (-1) is searched for separately below.
        for (char c : line) ASSERT_FALSE((c >= 0 && c < 0x20) || c == 0x7f) << line;
        EXPECT_EQ(line.find("\xff"), std::string::npos);
    }

    // Any value given on the command line is logged short and printable; single quotes keep the
    // shell from reading it.
    const std::string hostileValue = "'\x1b[2J\x07\xff" + std::string(3000, 'y') + "'";
    for (const std::string& arguments :
         {"--frames 5 --scene " + hostileValue, "--frames 5 --record /no/such/" + hostileValue,
          "--frames 5 --screenshot /no/such/" + hostileValue, "--window " + hostileValue,
          "--frames 5 " + hostileValue}) {
        GameRunResult run = runGame(arguments);
        // An empty log would pass the loop below without a single check.
        EXPECT_FALSE(run.err.empty()) << arguments.substr(0, 20);
        std::istringstream runLines(run.err);
        for (std::string line; std::getline(runLines, line);) {
            EXPECT_LT(line.size(), 400u) << arguments.substr(0, 20);
            for (char c : line)
                ASSERT_FALSE((c >= 0 && c < 0x20) || c == 0x7f) << arguments.substr(0, 20);
            EXPECT_EQ(line.find("\xff"), std::string::npos);
        }
    }

    // An assets folder without the game's files would give a blank screen: stop and say so.
    std::string empty = tempPath("no-assets");
    // The folder exists but is empty, so this covers missing contents, not a missing path.
    std::filesystem::create_directories(empty);
    GameRunResult noAssets = runGame("--frames 5 --dump-state --assets " + empty);
    EXPECT_NE(noAssets.status, 0);
    EXPECT_NE(noAssets.err.find("E/app: \"" + empty +
                                "\" does not hold the game's files (music, small, middle, high)\n"),
              std::string::npos)
        << noAssets.err;
    EXPECT_EQ(noAssets.err.find("W/"), std::string::npos) << "one line, not a shower of warnings";
    EXPECT_EQ(noAssets.out, "");

    GameRunResult wrong = runGame("--frames many");
    EXPECT_NE(wrong.status, 0) << "a mistaken option stops before the game starts";
    EXPECT_NE(wrong.err.find("--frames needs a whole number"), std::string::npos) << wrong.err;
}

}  // namespace
