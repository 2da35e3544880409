/*
 * Counts a level's seconds down once a second, keeps the ticking sound in step and takes a life
 * when the time is used up. startCountdown turns a scene's plan into startFresh, carryOn or
 * restartAt, and those put tick on the scene node's clock. The numbers and the sound handle are
 * globals in StaticInfo, so they outlive the Countdown object, while started_ and the scheduled
 * tick belong to one scene.
 */
#include "controls/Countdown.h"

#include "app/GameSound.h"
#include "app/MapHome.h"
#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "engine/Audio.h"
#include "engine/Node.h"

namespace {

constexpr float kRatsHouseFade = 2.0f;

// Only one sound handle is kept, so a loop still playing has to be stopped before its handle is
// overwritten; otherwise nothing could stop it later.
void startCountdownEffect() {
    stopCountdownEffect();
    StaticInfo::timerSound = GameSound::playEffect(StaticInfo::timeStarted, true);
}

// Main and Hub share one key; only Carried has its own. schedule and stop both go through here, so
// a tick is removed under the key it was added with.
const char* keyOf(Countdown::Rule rule) {
    return rule == Countdown::Rule::Carried ? Countdown::kCarriedTick : Countdown::kMainTick;
}

// Levels count from 1, so level 3 reads timers[2]. A level outside 1 to 6 gives 0 instead of
// reading past the array.
int levelTimer(int level) {
    const int timers[] = {StaticInfo::LevelTimer1, StaticInfo::LevelTimer2,
                          StaticInfo::LevelTimer3, StaticInfo::LevelTimer4,
                          StaticInfo::LevelTimer5, StaticInfo::LevelTimer6};
    return level >= 1 && level <= 6 ? timers[level - 1] : 0;
}

// A level without a progress flag (a null pointer) counts as not settled.
bool settled(int level) {
    const bool* done = MapHome::levelUnlocked(level);
    return done && *done;
}

}  // namespace

void stopCountdownEffect() {
    if (StaticInfo::timerSound == engine::Audio::kNoEffect) return;
    engine::Audio::instance().stopEffect(StaticInfo::timerSound);
    StaticInfo::timerSound = engine::Audio::kNoEffect;
}

Countdown::Countdown(engine::Node& clock, std::function<void(int)> show)
    : clock_(clock), show_(std::move(show)) {}

// The ticks lower GlobalTimer but leave GlobalTotalTime alone, so a total above zero still marks a
// count as under way when the next room asks for a fresh one.
void Countdown::startFresh(int seconds) {
    if (StaticInfo::GlobalTotalTime > 0 || StaticInfo::cheeseAten) return;
    // A countdown carried over from another scene picks its ticking sound up again.
    if (StaticInfo::dontPlayMusic && GameSound::soundOn()) startCountdownEffect();
    StaticInfo::GlobalTimer = StaticInfo::GlobalTotalTime = seconds;
    started_ = true;
    schedule(Rule::Main);
}

// The seconds are drawn at once because the scheduled tick draws them only when it first fires.
// started_ stays false, which restartAt relies on.
void Countdown::carryOn(Rule rule) {
    show_(StaticInfo::GlobalTimer);
    schedule(rule);
}

void Countdown::restartAt(int seconds) {
    StaticInfo::GlobalTimer = StaticInfo::GlobalTotalTime = seconds;
    if (GameSound::soundOn()) startCountdownEffect();
    if (started_) return;
    schedule(Rule::Main);
    // The carried tick lowers the same GlobalTimer as the main one; with both scheduled, the count
    // would lose two seconds each second.
    clock_.unschedule(kCarriedTick);
    stopCountdownEffect();  // a scene that had no count of its own ticks silently
}

// Each tick draws the value first and lowers it afterwards. From 2, the ticks show 2, then 1, and
// the third finds 0 and ends the count.
void Countdown::tick(Rule rule) {
    const int left = StaticInfo::GlobalTimer;
    if (rule == Rule::Main && StaticInfo::whichShowing != 0) {
        // During a story step the count only runs down; it never costs a life.
        if (left >= 1) {
            show_(StaticInfo::GlobalTimer--);
        } else {
            stop(rule);
        }
        return;
    }
    // The hub's count does not look at cheeseAten, and reaching zero costs a life only while a
    // story step is showing.
    if (rule == Rule::Hub) {
        if (left >= 1) {
            show_(StaticInfo::GlobalTimer--);
        } else {
            if (StaticInfo::whichShowing != 0) loseLife();
            stop(rule);
        }
        return;
    }
    // Zero is tested before cheeseAten, so a settled level can reach runOut too; that is why
    // runOut checks the flag again before taking a life.
    if (left < 1) {
        runOut(rule);
    } else if (StaticInfo::cheeseAten) {  // the level is settled: the display freezes
        stop(rule);
        show_(StaticInfo::GlobalTimer);
    } else {
        show_(StaticInfo::GlobalTimer--);
    }
}

// The scheduled call holds a bare pointer to this object, so the Countdown must live as long as
// its tick is on the clock.
void Countdown::schedule(Rule rule) {
    clock_.schedule(keyOf(rule), 1.0f, [this, rule](float) { tick(rule); });
}

void Countdown::stop(Rule rule) {
    stopCountdownEffect();
    clock_.unschedule(keyOf(rule));
}

void Countdown::runOut(Rule rule) {
    if (!StaticInfo::cheeseAten) loseLife();
    stop(rule);
}

void Countdown::loseLife() {
    GameSound::playEffect(StaticInfo::lifelost);
    // The value before the decrement decides: from 1 the count drops to 0 and the rat's house
    // follows, from 0 it drops to -1 and no scene is entered here.
    const int livesBefore = StaticInfo::livesLeft--;
    // With no life left the per-frame check shows the game over instead.
    if (livesBefore >= 1) SceneFlow::goTo(SceneName::kRatsHouse, kRatsHouseFade);
}

bool storyStepCarriesCountdown() {
    const int step = StaticInfo::whichShowing;
    return step == 2 || step == 5 || step == 6 || step == 10;
}

void startCountdown(const CountdownPlan& plan, Countdown& countdown) {
    using Kind = CountdownPlan::Kind;
    const auto levelRoom = [&] {
        if (settled(plan.level)) return;
        if (StaticInfo::fromWhere == EntryRoute::FromLobbyToBathroom)
            countdown.carryOn();
        else
            countdown.startFresh(levelTimer(plan.level));
    };
    switch (plan.kind) {
        case Kind::None:
            break;
        case Kind::Fixed:
            countdown.startFresh(plan.seconds);
            break;
        case Kind::LevelRoom:
            levelRoom();
            break;
        case Kind::Level7Bathroom:
            // This has to be set before startFresh, which reads it to decide whether the ticking
            // sound starts.
            StaticInfo::dontPlayMusic = storyStepCarriesCountdown();
            if (StaticInfo::dontPlayMusic)
                countdown.restartAt(StaticInfo::GlobalTimer);
            else
                countdown.startFresh(StaticInfo::LevelTimer5);
            levelRoom();
            break;
        case Kind::CarriedOn:
            if (!settled(plan.level)) countdown.carryOn();
            break;
        case Kind::StoryOrCarried:
            if (storyStepCarriesCountdown())
                countdown.restartAt(StaticInfo::GlobalTimer);
            else
                countdown.carryOn();
            break;
        case Kind::StoryTimer:
            countdown.restartAt(StaticInfo::GlobalTimer);
            break;
        case Kind::Hub:
            countdown.carryOn(Countdown::Rule::Hub);
            break;
    }
}
