#pragma once

#include <box2d/box2d.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Script.h"
#include "support/HeadlessGame.h"

// Plays the whole game in-process as a player does, with keys and taps on what is on screen, and
// waits on what a player would see. Every input is recorded and every stage is named, so the run
// can be written out as a script that the game program replays frame for frame.
class WholeGamePlayer {
  public:
    // One straight glide of the hub's rat: `key` held until the rat is past `until` along its way.
    struct HubLeg {
        int key;
        float until;
    };

    // The program's own headless screen, so that every tap lands where it did here.
    WholeGamePlayer();

    HeadlessGame game{{1280, 720}};
    // Where the play went wrong, empty while it goes right.
    std::string failure;
    bool ok() const { return failure.empty(); }

    // Names this moment of the run; the recording writes `note` and a checkpoint there.
    void mark(const std::string& name, const std::string& note);
    // The state at each mark, as the program prints it at the checkpoint.
    const std::vector<std::string>& markedStates() const { return states_; }
    // The run so far as a script.
    std::string recording() const;

    // Starts the game in `scene` with state settings given first, as a script's "scene" and
    // "set" lines before its first wait do.
    void launchAt(const std::string& scene, const engine::Script::Settings& settings);
    // The loading screen, the intro skipped, Play, the name and Ok.
    void throughTheMenu(const std::string& name);
    // The opening ride and the walk out of the rat's house into the hub.
    void rideHome();
    // From the hub arrival of the level before, through the pipes into `level`'s bathroom.
    void hubTo(int level);
    // From where the story brought the rat back into the hub, through the pipes to `opening` (a
    // level, or 9 the garden) and into its bathroom or the garden.
    void hubOnTo(int opening);
    // Out of the pipe and through the door (to the lobby; bathroom 8's to kitchen 8); with the
    // girl there, back down the toilet and in again.
    void throughTheBathroomDoor(int level);
    void lobbyToKitchen(int level);
    // Up to the cheese past the level's hazards and back to the lobby.
    void kitchenCheeseAndBack(int level);
    void lobbyToBathroom(int level);
    // Kitchen 7: up the pole and along the worktop into Zovarivu's niche, until her dialogue has
    // faded in.
    void toZovarivu();
    // Her PLAY/STOP button.
    void answerZovarivu();
    // From the worktop down the pole and back along the floor, out to the lobby.
    void kitchenDownAndOut(int level);
    // The garden: the jump in, the blue rose picked with the grab button, and the slide out to
    // the hub.
    void pickTheBlueRose();
    // Kitchen 8 into the table room: up the shelves to the fifth cheese, taken with the grab
    // button, down to the floor spot and back into kitchen 8.
    void fetchTheFifthCheese();
    // Kitchen 8 back through its doorway into bathroom 8.
    void kitchen8ToTheBathroom();
    // To the toilet and down it, into the hub (or the female rat's ride after level 6).
    void bathroomDownTheToilet();

    // The losing run's ways to lose a life, each from the hub arrival of the level before.
    // Kitchen 2: straight along the floor into a trap.
    void intoTheKitchenTrap();
    // Bathroom 3: to the door past the girl (down the toilet and in again until she is there).
    void pastTheGirl();
    // Kitchen 4: the tomato upstairs wakes the cat.
    void wakeTheCat();
    // Kitchen 5: off the worktop's front edge.
    void offTheTableEdge();
    // Bathroom 6: the countdown runs out while the rat waits.
    void waitOutTheCountdown();
    // From the game-over screen to the main menu's score table.
    void toTheScoreTable();

    // Lets frames pass until `done` holds, at most `seconds`; false (and a failure) otherwise.
    bool runUntil(const std::function<bool()>& done, double seconds, const std::string& what);
    bool runUntilScene(const std::string& scene, double seconds);
    // Holds `key` until `done` holds, then lets go.
    bool holdUntil(int key, const std::function<bool()>& done, double seconds,
                   const std::string& what);
    void press(int key);
    void fail(const std::string& why);

  private:
    // Glides the hub's rat along `route` until `opening` takes it in.
    void glideAlong(const std::vector<HubLeg>& route, int opening);
    // Holds `key` until the scene `name` runs.
    void holdInto(int key, const char* name, double seconds);
    void tapActionButton();
    // Out of the bathroom's pipe onto the floor; with `girl` the girl must be there too (the
    // rat goes down the toilet and comes in again until she is), without her she must not.
    void popOut(int level, bool girl);
    // From the kitchen's entry up the pole to the end of the slide.
    void upThePole(int level);
    // Holds `key` until the hub (or the game over) runs, as a lost life leads there.
    void holdIntoTheLoss(int key, const std::string& what);
    // Walks a top-down room straight across, then straight up or down, to each point in turn.
    void walkThrough(const std::function<b2Vec2()>& ratAt, const std::vector<b2Vec2>& points);

    std::vector<std::pair<uint64_t, engine::InputEvent>> events_;
    std::vector<engine::Script::Mark> marks_;
    std::vector<std::string> states_;
    std::string scene_;
    // Where the rat came into the kitchen, to leave by.
    b2Vec2 kitchenEntry_{0, 0};
    engine::Script::Settings settings_;
};
