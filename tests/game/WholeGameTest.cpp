/*
 * Drives a player object through scripted stretches of the game and checks what the game reports
 * at each named stop. The play functions call mark() between moves, and expectStages compares the
 * JSON states from those marks with a table, row by row, so the marks and the rows have to stay in
 * the same order and number. The in-process tests also compare the player's recording with a
 * stored script, or rewrite that script first when asked. The replay tests start the game as a
 * separate process on the same script and judge its printed checkpoints by the same table.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WholeGamePlayer.h"
#include "app/SceneFlow.h"
#include "rooms/KitchenScene7.h"
#include "support/Probe.h"
#include "support/TempPath.h"

// The whole game played as a player plays it, twice: a run that wins level after level, and a run
// that loses every life in a different way. Each is played here in-process, and its recording
// (tests/data/game/) is replayed by the game program, which reports the state at every stage:
// a changed rule that breaks the story names the stage and the scene where it went wrong.
//
// After a deliberate change of the rules, write the recordings anew with
//   NIBBLEWICK_RECORD_GAME=1 build/tests/tests_game --gtest_filter='WholeGame.*InProcess*'
namespace {

// What a player sees at a stage: the scene, the lives, the score and the levels done.
struct Stage {
    // Has to equal the name given to mark() at the same position in the run.
    const char* checkpoint;
    const char* scene;
    // Counts the lives in reserve: 0 still leaves one to play, and -1 goes with the game over in
    // kLosing.
    int lives;
    int score;
    int levelsDone;
    // Not a rising counter: over kWinning it goes 0, 2, 10, 2, 5, 7, 8, 9, so it is compared for
    // equality and says nothing about order.
    int storyStep;  // whichShowing
    // The rose picked in the garden and the cheese taken from the table (whichRose, whichCheese).
    int rose = 0;
    // The defaults let a row leave off its last two values while nothing has been picked or taken;
    // -1 rather than 0 stands for no cheese.
    int cheese = -1;
};

// Reads the bytes unchanged, without newline translation, so recordings can be compared exactly. A
// file that cannot be opened gives an empty string, which the callers then see as a mismatch or as
// missing output.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Both kinds of test take their path from here, so the script that playAndCompare writes is the
// one that replayStageByStage hands to the program.
std::string recordingPath(const char* name) {
    return std::string(NIBBLEWICK_TEST_DATA) + "/game/" + name;
}

// Compares the states reported at the checkpoints with the stages, in order.
void expectStages(const std::vector<std::string>& states, const std::vector<Stage>& stages) {
    // Equal sizes are required first because the loop indexes both vectors with the same i. ASSERT
    // leaves this function but not its caller, so the caller's next lines still run.
    ASSERT_EQ(states.size(), stages.size()) << "checkpoints reported";
    for (size_t i = 0; i < stages.size(); ++i) {
        const Stage& want = stages[i];
        rapidjson::Document state;
        state.Parse(states[i].c_str());
        // Text that does not parse leaves the document null, so it fails here and is printed,
        // before the member lookups below that need an object.
        ASSERT_TRUE(state.IsObject() && state.HasMember("checkpoint")) << states[i];
        const rapidjson::Value& info = state["StaticInfo"];
        const rapidjson::Value& map = state["MapHome"];
        int done = 0;
        // Adds up eight flags, each bool counting as 0 or 1. With levels 1 to 5 set the sum is 5;
        // which five they are is not told apart.
        for (int level = 1; level <= 8; ++level)
            done += map[("Level" + std::to_string(level) + "Unlocked").c_str()].GetBool();
        const std::string scene = state["scene"].GetString();
        SCOPED_TRACE(std::string("at checkpoint \"") + want.checkpoint + "\", in scene " + scene);
        // The std::string makes this compare the characters instead of two pointers. Name and
        // scene are asserted, since after a wrong turn the numbers below would mean little; the
        // numbers are only expected, so one run lists all those that differ at a stage.
        ASSERT_EQ(state["checkpoint"].GetString(), std::string(want.checkpoint));
        ASSERT_EQ(scene, want.scene) << "the story went another way";
        EXPECT_EQ(info["livesLeft"].GetInt(), want.lives);
        EXPECT_EQ(info["Score"].GetInt(), want.score);
        EXPECT_EQ(done, want.levelsDone);
        EXPECT_EQ(info["whichShowing"].GetInt(), want.storyStep);
        EXPECT_EQ(info["whichRose"].GetInt(), want.rose);
        EXPECT_EQ(info["whichCheese"].GetInt(), want.cheese);
    }
}

// Plays in-process, checks the stages and keeps the recording in step with the checked-in one.
void playAndCompare(WholeGamePlayer& player, const std::vector<Stage>& stages,
                    const char* recording) {
    ASSERT_TRUE(player.ok()) << player.failure;
    expectStages(player.markedStates(), stages);
    const std::string path = recordingPath(recording);
    // Setting the variable at all turns recording on, whatever its value, since only its presence
    // is tested.
    if (std::getenv("NIBBLEWICK_RECORD_GAME")) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before the comparison below reads it back.
        std::ofstream(path, std::ios::binary) << player.recording();
        std::printf("wrote %s\n", path.c_str());
    }
    EXPECT_EQ(player.recording(), readFile(path))
        << "the game plays differently from its recording: if the rules changed on purpose, write "
           "the recordings anew (see the top of this file)";
}

// What one run of the program left behind; the status stays -1 until the command has been run.
struct ProgramRun {
    int status = -1;
    std::vector<std::string> checkpoints;
    std::string finalState, err;
};

// Runs the game through the shell with its output sent to files, and reads those once std::system
// has returned, when the program has ended. The call always asks for a new recording, written to
// recordTo.
ProgramRun replay(const std::string& script, const std::string& recordTo) {
    // Gives each call in this process its own settings, output and error file names, so a second
    // replay does not start from the settings the first one left.
    static int counter = 0;
    const std::string base = tempPath("whole-game-" + std::to_string(++counter));
    // The variable set before the program selects SDL's dummy audio driver for this one command,
    // so no sound device is needed.
    const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + NIBBLEWICK_GAME +
                                " --headless --replay " + script + " --record " + recordTo +
                                " --dump-state --settings " + base + ".settings > " + base +
                                ".out 2> " + base + ".err";
    ProgramRun run;
    run.status = std::system(command.c_str());
    run.err = readFile(base + ".err");
    std::istringstream lines(readFile(base + ".out"));
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 tests for a prefix. Checkpoint lines are collected in order; of
        // the other lines the last one is kept, which is taken as the state dumped at the end.
        if (line.rfind("{\"checkpoint\"", 0) == 0)
            run.checkpoints.push_back(line);
        else
            run.finalState = line;
    }
    return run;
}

// The program replays the recording through every stage, and its own recording of that replay
// replays to the very same state.
void replayStageByStage(const char* recording, const std::vector<Stage>& stages) {
    const std::string again = tempPath(std::string(recording) + ".again");
    ProgramRun run = replay(recordingPath(recording), again);
    ASSERT_EQ(run.status, 0) << run.err;
    // An exit status of 0 is not enough: the program must not have reported that it passed over
    // the script, or the stages below would not come from the recording.
    ASSERT_EQ(run.err.find("ignoring script"), std::string::npos) << run.err;
    expectStages(run.checkpoints, stages);
    // Plays the recording that the first replay made. The third file is written because replay()
    // always records, and nothing here reads it.
    ProgramRun second = replay(again, tempPath(std::string(recording) + ".third"));
    ASSERT_EQ(second.status, 0) << second.err;
    // Two empty states would compare equal, so the first one must hold something before the
    // comparison counts.
    EXPECT_FALSE(run.finalState.empty());
    EXPECT_EQ(second.finalState, run.finalState);
}

// ---- the winning run -----------------------------------------------------------------------

void playToTheFirstRequest(WholeGamePlayer& player) {
    player.throughTheMenu("Pip");
    player.mark("named", "the loading screen, the intro skipped, Play, the name \"Pip\" and Ok");
    player.rideHome();
    player.mark("hub", "the opening ride home, and left out of the rat's house into the hub");
    // Stops at the first level where the player is no longer ok, so a failed move does not set off
    // all the later ones. Level 7 leaves the loop from its middle.
    for (int level = 1; level <= 7 && player.ok(); ++level) {
        // Completes the checkpoint names: at level 3 the marks are "bathroom-3", "lobby-3" and so
        // on, as spelled in kWinning.
        const std::string n = std::to_string(level);
        player.hubTo(level);
        player.mark("bathroom-" + n, "level " + n + ": through the hub's pipes into its bathroom");
        player.throughTheBathroomDoor(level);
        player.mark("lobby-" + n, "level " + n +
                                      ": out of the pipe (with the girl there: down the "
                                      "toilet and in again) and through the door");
        player.lobbyToKitchen(level);
        player.mark("kitchen-" + n, "level " + n + ": across the lobby round its traps");
        // Level 7 has no cheese to carry off here, so the loop ends with the player still before
        // Zovarivu, which is where playToTheWin goes on.
        if (level == 7) {
            player.toZovarivu();
            player.answerZovarivu();
            player.mark("rose-asked",
                        "level 7: up to Zovarivu on the worktop; PLAY, and she asks "
                        "for a rose");
            break;
        }
        player.kitchenCheeseAndBack(level);
        player.mark("cheese-" + n, "level " + n +
                                       ": past the kitchen's hazards up the pole to the cheese, "
                                       "and back to the lobby");
        player.lobbyToBathroom(level);
        player.bathroomDownTheToilet();
        // Chosen by the scene reached and not by the level. A ride after some other level would
        // add a checkpoint and fail the count in expectStages.
        if (player.game.runningSceneName() == SceneName::kFemaleRide) {
            player.mark("female-ride", "level 6 done: down the toilet into the female rat's ride");
            player.runUntilScene(SceneName::kHub, 60);
        }
        player.mark("hub-" + n, "level " + n + ": back through the lobby and down the toilet");
    }
}

// Kitchen 7 down to the hub, the way every level is left.
void level7ToTheHub(WholeGamePlayer& player) {
    // Marks nothing itself, because the two ways back have different names in the table,
    // "hub-rose" and "hub-cheese".
    player.kitchenDownAndOut(7);
    player.lobbyToBathroom(7);
    player.bathroomDownTheToilet();
}

// The hub to kitchen 7 and up to Zovarivu, her dialogue faded in.
void hubToZovarivu(WholeGamePlayer& player) {
    // Must start from the hub. The callers mark the arrival, once as "rose-judged" and once as
    // "cheese-judged".
    player.hubOnTo(7);
    player.throughTheBathroomDoor(7);
    player.lobbyToKitchen(7);
    player.toZovarivu();
}

// Every step starts where the one before it left the player, so moves cannot be swapped or dropped
// without upsetting those that follow.
void playToTheWin(WholeGamePlayer& player) {
    playToTheFirstRequest(player);
    // The second answer of this visit: the first, in playToTheFirstRequest, was PLAY and brought
    // the request, and this one is STOP and lets the player go.
    player.answerZovarivu();
    level7ToTheHub(player);
    player.mark("hub-rose", "STOP, and back down the pole, through lobby 7 and bathroom 7");
    player.hubOnTo(9);
    player.mark("garden", "the hub's top pipe to the garden's riser, up it and into the garden");
    player.pickTheBlueRose();
    player.mark("rose-picked",
                "the jump in, the blue rose taken with the grab button, and the slide out");
    hubToZovarivu(player);
    player.mark("rose-judged",
                "back along the top pipe to level 7 and up to Zovarivu: she loves it");
    // The level counts as done when the rose is judged, but the points come with this answer: the
    // rows go from 3430 to 4430 here, while the levels went from 6 to 7 one row earlier.
    player.answerZovarivu();
    player.mark("cheese-asked", "PLAY: the rose's points, and she asks for a cheese");
    player.answerZovarivu();
    level7ToTheHub(player);
    player.mark("hub-cheese", "STOP, and back to the hub, where level 8 is open now");
    player.hubOnTo(8);
    player.mark("bathroom-8", "the top pipe to level 8's riser and up into its bathroom");
    // Level 8 has no lobby stage: the same call that led to a lobby in levels 1 to 7 leads
    // straight into the kitchen.
    player.throughTheBathroomDoor(8);
    player.mark("kitchen-8", "out of the pipe and through the door into kitchen 8");
    player.fetchTheFifthCheese();
    player.mark("cheese-taken", "the table: up the shelves, the fifth cheese, and down again");
    player.kitchen8ToTheBathroom();
    player.bathroomDownTheToilet();
    player.mark("hub-8", "through kitchen 8's doorway and down bathroom 8's toilet");
    hubToZovarivu(player);
    player.mark("cheese-judged", "left along the top pipe to level 7 and up to Zovarivu: her hero");
    player.answerZovarivu();
    player.mark("won", "PLAY: the cheese's points, and YOU WON THE GAME");
}

// One row per mark in playToTheWin. In levels 1 to 6 the score and the count of levels rise
// together at the "cheese" rows, by 480, 510, 510, 590, 660 and 680, which makes 3430; the rose
// and the last cheese then add 1000 each, for 5430.
const std::vector<Stage> kWinning = {
    {"named", "RatHome", 2, 0, 0, 0},
    {"hub", "Level1", 2, 0, 0, 0},
    {"bathroom-1", "BathR1", 2, 0, 0, 0},
    {"lobby-1", "LobbyScene", 2, 0, 0, 0},
    {"kitchen-1", "KitchenScene", 2, 0, 0, 0},
    {"cheese-1", "LobbyScene", 2, 480, 1, 0},
    {"hub-1", "Level1", 2, 480, 1, 0},
    {"bathroom-2", "BathR2", 2, 480, 1, 0},
    {"lobby-2", "LobbyScene2", 2, 480, 1, 0},
    {"kitchen-2", "KitchenScene2", 2, 480, 1, 0},
    {"cheese-2", "LobbyScene2", 2, 990, 2, 0},
    {"hub-2", "Level1", 2, 990, 2, 0},
    {"bathroom-3", "BathR3", 2, 990, 2, 0},
    {"lobby-3", "LobbyScene3", 2, 990, 2, 0},
    {"kitchen-3", "KitchenScene3", 2, 990, 2, 0},
    {"cheese-3", "LobbyScene3", 2, 1500, 3, 0},
    {"hub-3", "Level1", 2, 1500, 3, 0},
    {"bathroom-4", "BathR4", 2, 1500, 3, 0},
    {"lobby-4", "LobbyScene4", 2, 1500, 3, 0},
    {"kitchen-4", "KitchenScene4", 2, 1500, 3, 0},
    {"cheese-4", "LobbyScene4", 2, 2090, 4, 0},
    {"hub-4", "Level1", 2, 2090, 4, 0},
    {"bathroom-5", "BathR5", 2, 2090, 4, 0},
    {"lobby-5", "LobbyScene5", 2, 2090, 4, 0},
    {"kitchen-5", "KitchenScene5", 2, 2090, 4, 0},
    {"cheese-5", "LobbyScene5", 2, 2750, 5, 0},
    {"hub-5", "Level1", 2, 2750, 5, 0},
    {"bathroom-6", "BathR6", 2, 2750, 5, 0},
    {"lobby-6", "LobbyScene6", 2, 2750, 5, 0},
    {"kitchen-6", "KitchenScene6", 2, 2750, 5, 0},
    {"cheese-6", "LobbyScene6", 2, 3430, 6, 0},
    {"female-ride", "FemaleGrid", 2, 3430, 6, 0},
    {"hub-6", "Level1", 2, 3430, 6, 0},
    {"bathroom-7", "BathR7", 2, 3430, 6, 0},
    {"lobby-7", "LobbyScene7", 2, 3430, 6, 0},
    {"kitchen-7", "KitchenScene7", 2, 3430, 6, 0},
    {"rose-asked", "KitchenScene7", 2, 3430, 6, 2},
    {"hub-rose", "Level1", 2, 3430, 6, 10},
    {"garden", "GardenScene", 2, 3430, 6, 10},
    {"rose-picked", "Level1", 2, 3430, 6, 2, 2},
    {"rose-judged", "KitchenScene7", 2, 3430, 7, 2, 2},
    {"cheese-asked", "KitchenScene7", 2, 4430, 7, 5, 2},
    {"hub-cheese", "Level1", 2, 4430, 7, 5, 2},
    {"bathroom-8", "BathR8", 2, 4430, 7, 5, 2},
    {"kitchen-8", "KitchenScene8", 2, 4430, 7, 5, 2},
    {"cheese-taken", "KitchenScene8", 2, 4430, 7, 7, 2, 5},
    {"hub-8", "Level1", 2, 4430, 7, 7, 2, 5},
    {"cheese-judged", "KitchenScene7", 2, 4430, 8, 8, 2, 5},
    {"won", "KitchenScene7", 2, 5430, 8, 9, 2, 5},
};

TEST(WholeGame, InProcessAPlayerWinsTheGame) {
    WholeGamePlayer player;
    playToTheWin(player);
    // The table covers reported state; this looks for the winning text on the screen itself.
    EXPECT_TRUE(probe::showsText(player.game, KitchenScene7::kWon));
    playAndCompare(player, kWinning, "win-the-game.script");
}

TEST(WholeGame, TheProgramReplaysTheWinningRunStageByStage) {
    replayStageByStage("win-the-game.script", kWinning);
}

// ---- the losing run ------------------------------------------------------------------------

void loseEveryLife(WholeGamePlayer& player) {
    // Four in reserve allow five losses, 4 to 3 down to 0 to -1, one for each of the five ways
    // below. The five flags are set so that levels 2 to 6 can be entered without playing up to
    // them.
    player.launchAt(SceneName::kHub, {{"livesLeft", "4"},
                                      {"Level1Unlocked", "true"},
                                      {"Level2Unlocked", "true"},
                                      {"Level3Unlocked", "true"},
                                      {"Level4Unlocked", "true"},
                                      {"Level5Unlocked", "true"}});
    player.mark("hub", "the hub with four lives left and levels 1 to 5 done");
    player.intoTheKitchenTrap();
    player.mark("trapped", "level 2: straight along the kitchen floor into a trap");
    player.pastTheGirl();
    player.mark("caught", "level 3: right past the girl (down the toilet until she is there)");
    player.wakeTheCat();
    player.mark("cat", "level 4: up the pole and the tomato upstairs wakes the cat");
    player.offTheTableEdge();
    player.mark("tripped", "level 5: up the pole and off the worktop's front edge");
    // Has to come last among the losses, as it is the one played with 0 lives in reserve that ends
    // in the game over.
    player.waitOutTheCountdown();
    player.mark("game-over", "level 6: the bathroom's countdown runs out on the last life");
    player.toTheScoreTable();
    player.mark("score-table", "from the game over to the menu and its score table");
}

// Each of the first four losses puts the player back in the hub one life poorer. The -1 is still
// there in the menu, so reaching the score table does not refill the lives.
const std::vector<Stage> kLosing = {
    {"hub", "Level1", 4, 0, 5, 0},
    {"trapped", "Level1", 3, 0, 5, 0},
    {"caught", "Level1", 2, 0, 5, 0},
    {"cat", "Level1", 1, 0, 5, 0},
    {"tripped", "Level1", 0, 0, 5, 0},
    {"game-over", "GameOver", -1, 0, 5, 0},
    {"score-table", "MainMenu", -1, 0, 5, 0},
};

TEST(WholeGame, InProcessAPlayerLosesEveryLifeAnotherWay) {
    WholeGamePlayer player;
    loseEveryLife(player);
    playAndCompare(player, kLosing, "lose-every-life.script");
}

TEST(WholeGame, TheProgramReplaysTheLosingRunStageByStage) {
    // Uses the same table as the in-process test, so a changed row has to hold for both ways of
    // playing.
    replayStageByStage("lose-every-life.script", kLosing);
}

}  // namespace
