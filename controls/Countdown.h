#pragma once

#include <functional>

namespace engine {
class Node;
}

// The level countdown. Its state lives in StaticInfo (GlobalTimer, GlobalTotalTime, cheeseAten),
// so a count carries from room to room; each scene makes one Countdown on the node whose clock it
// ticks with (it stops while the game is paused and ends with the scene) and draws the seconds
// through `show`. Running out costs a life and leads to the rat's house.
class Countdown {
  public:
    static constexpr const char* kMainTick = "UpdateTimer";
    static constexpr const char* kCarriedTick = "UpdateTimerNotBathroom";

    // Main: the level's own count, which story steps only run down. Carried: a count picked up
    // from another room of the level. Hub: the story's count in the hub, which runs out into the
    // rat's house whether or not the level the rat came from was settled.
    enum class Rule { Main, Carried, Hub };

    Countdown(engine::Node& clock, std::function<void(int seconds)> show);
    Countdown(const Countdown&) = delete;
    Countdown& operator=(const Countdown&) = delete;

    // A fresh count of `seconds`, unless one is under way or the level is settled.
    void startFresh(int seconds);
    // Carries on the count already running, under the carried rule or the hub's.
    void carryOn(Rule rule = Rule::Carried);
    // Restarts the count at `seconds` with the main rule (hosts pass the seconds left).
    void restartAt(int seconds);
    // One second of the count under `rule`.
    void tick(Rule rule);

    // A fresh count was started by this scene.
    bool started() const { return started_; }

  private:
    void schedule(Rule rule);
    void stop(Rule rule);
    void runOut(Rule rule);
    static void loseLife();

    engine::Node& clock_;
    std::function<void(int)> show_;
    bool started_ = false;
};

// How a scene picks the countdown up when it is entered.
struct CountdownPlan {
    enum class Kind {
        None,            // leaves it alone
        Fixed,           // a fresh count of `seconds`
        LevelRoom,       // the level's bathroom: fresh, or carried on when back from the lobby
        Level7Bathroom,  // the story's timer during a story step, else level 5's; then LevelRoom
        CarriedOn,       // a lobby or kitchen: the level's count continues
        StoryOrCarried,  // level 7: the story's timer during a story step, else carried on
        StoryTimer,      // restarts at the seconds left (level 8, the table, the garden)
        Hub,             // the hub during a story step: the story's count continues
    };
    Kind kind = Kind::None;
    int level = 0;    // whose timer and progress flag
    int seconds = 0;  // Fixed only
};

// Applies `plan` on entering a scene. A settled level (its cheese eaten) runs no count.
void startCountdown(const CountdownPlan& plan, Countdown& countdown);

// Stops the looping countdown effect, if one plays, and forgets it.
void stopCountdownEffect();

// Story steps during which the countdown carries the story's timer.
bool storyStepCarriesCountdown();
