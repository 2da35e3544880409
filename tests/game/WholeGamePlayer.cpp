/*
 * Plays the game in-process, stage by stage, by holding keys and tapping buttons until the game's
 * own state shows that a step is done. Each stage method starts from the scene the one before
 * ended in, and fails if another is running. The first failure is kept in `failure`, and the
 * waiting helpers then return at once, so a chain of calls can go on without checking each one.
 * Meanwhile the engine's input observer collects every event with its frame, and mark() adds named
 * moments, from which recording() builds a script.
 */
#include "WholeGamePlayer.h"

#include <algorithm>

#include "app/GameState.h"
#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "engine/EditBox.h"
#include "engine/Menu.h"
#include "rooms/BathroomHost.h"
#include "rooms/BathroomLevels.h"
#include "rooms/KitchenCat.h"
#include "rooms/KitchenCloth.h"
#include "rooms/KitchenGrabHost.h"
#include "rooms/KitchenHost.h"
#include "rooms/KitchenScene7.h"
#include "rooms/KitchenScene8.h"
#include "rooms/KitchenTablePlay.h"
#include "rooms/LobbyHost.h"
#include "story/GardenPlay.h"
#include "story/HubWorld.h"
#include "story/Level1.h"
#include "support/Probe.h"

namespace {

using engine::keys::Down;
using engine::keys::Left;
using engine::keys::Right;
using engine::keys::Space;
using engine::keys::Up;

std::string at(b2Vec2 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

using HubLeg = WholeGamePlayer::HubLeg;

// The hub's opening that leads to the garden.
constexpr int kGardenOpening = 9;
// The rose Zovarivu likes, by whichRose.
constexpr int kBlueRose = 2;

// From the arrival of the level before to the last pipe of `level`'s opening; the last key is
// held until the hub takes the rat in.
std::vector<HubLeg> hubRoute(int level) {
    // `until` is an x for Left and Right and a y for Up and Down. For level 3 the rat goes right
    // until x >= -100.1, down until y <= -28.2, then left into the opening. The last leg's 0 is
    // never read, since glideAlong ends that leg on `entering`.
    switch (level) {
        case 1:
            return {{Right, 0}};
        case 2:
            return {{Left, 0}};
        case 3:
            return {{Right, -100.1f}, {Down, -28.2f}, {Left, 0}};
        case 4:
            return {{Right, -100.1f}, {Up, -14.85f}, {Right, -90.1f}, {Up, 42.3f}, {Left, 0}};
        case 5:
            return {{Right, -90.1f}, {Up, 80.8f}, {Right, 0.5f}, {Down, 72.6f}, {Right, 0}};
        case 6:
            return {{Left, -0.5f}, {Up, 80.8f}, {Left, -119.9f}, {Up, 92.5f}, {Left, 0}};
        // Every number outside 1 to 6 lands here, so callers must pass only a level this route
        // fits.
        default:
            return {{Right, -120.1f}, {Down, 81.0f}, {Left, 0}};
    }
}

// The story's trips across the hub, each from where the rat came back into it (fromWhere) to an
// opening (a level, or 9 the garden); the last key is held until the hub takes the rat in.
struct HubTrip {
    // Compared with StaticInfo::fromWhere; together with `opening` it picks the trip, as one
    // arrival can have several destinations.
    int fromWhere;
    int opening;
    std::vector<HubLeg> legs;
};

// Built once on the first call and returned by reference, so an iterator into it stays valid while
// the trip is glided.
const std::vector<HubTrip>& storyTrips() {
    // Along the top pipe to the garden's riser (x -85), the level-8 riser (x -37.7) or level 7.
    static const std::vector<HubTrip> trips = {
        {EntryRoute::HubFromLevel7, kGardenOpening, {{Right, -85.0f}, {Up, 94.4f}, {Left, 0}}},
        {EntryRoute::HubFromGarden, 7, {{Right, -85.0f}, {Down, 81.0f}, {Left, 0}}},
        {EntryRoute::HubFromLevel7, 8, {{Right, -37.7f}, {Up, 0}}},
        {EntryRoute::HubFromLevel8, 7, {{Left, 0}}},
    };
    return trips;
}

// The hub's way back into `level`'s own opening from its arrival spot.
int hubBackIn(int level) {
    // For levels 1 to 7 this is the same key that ends hubRoute's way, so a change to one needs
    // the other looked at.
    return level == 1 || level == 5 ? Right : Left;
}

// A way from the kitchen's entry past the level's floor traps to the pole's foot line.
std::vector<b2Vec2> kitchenFloorRoute(int level) {
    // Neighbouring points differ in only one coordinate, so walkThrough takes each step as a
    // single straight walk and the list also works reversed, as kitchenDownAndOut uses it.
    if (level == 6)
        return {{-33, -14.5f}, {-20, -14.5f}, {-20, -18}, {-12, -18},
                {-12, -22.5f}, {3, -22.5f},   {3, -18}};
    if (level >= 2) return {{-33, -22.5f}, {9, -22.5f}, {9, -18}};
    // Without points walkThrough does nothing, and level 1's rat goes straight right to the pole.
    return {};
}

}  // namespace

WholeGamePlayer::WholeGamePlayer() {
    // The lambda holds `this`, so the player must stay at the same address while the engine can
    // still call it.
    engine::Engine::instance().setInputObserver(
        [this](uint64_t frame, const engine::InputEvent& event) {
            events_.emplace_back(frame, event);
        });
}

// Runs no frame itself. With 120 frames done, the mark is written for frame 121.
void WholeGamePlayer::mark(const std::string& name, const std::string& note) {
    // A checkpoint reports at the start of its frame, before that frame runs: the state now.
    marks_.push_back({engine::Engine::instance().frameCount() + 1, name, note});
    // Pushed together with the mark, so state i always belongs to mark i.
    states_.push_back(GameState::toJson(game.runningSceneName(), name));
}

// Can be asked for at any moment, as the present frame count ends the script. Without launchAt,
// scene_ and settings_ are still empty.
std::string WholeGamePlayer::recording() const {
    // The HeadlessGame's launch seeds the run with 1.
    return engine::Script::fromRecording(
        events_, 1, scene_, engine::Engine::instance().frameCount(), settings_, marks_);
}

// The settings go in before the launch, so they are in place when the scene starts. The first one
// refused ends the call with the game not launched.
void WholeGamePlayer::launchAt(const std::string& scene, const engine::Script::Settings& settings) {
    scene_ = scene;
    settings_ = settings;
    for (const auto& [name, value] : settings)
        if (!GameState::set(name, value)) return fail("cannot set " + name);
    game.launch(scene);
    game.runFrames(1);
}

// Keeps only the first reason, as later ones are mostly its consequences and would hide it. A
// non-empty text is what turns ok() false.
void WholeGamePlayer::fail(const std::string& why) {
    if (failure.empty())
        failure = why + " (in " + game.runningSceneName() + ", frame " +
                  std::to_string(engine::Engine::instance().frameCount()) + ")";
}

// Tests `done` before each frame and once more after the last, so a condition that already holds
// costs no frame. With 3 seconds, at most 180 frames run and a success on the very last one still
// counts.
bool WholeGamePlayer::runUntil(const std::function<bool()>& done, double seconds,
                               const std::string& what) {
    if (!ok()) return false;
    for (int i = 0; i < seconds * 60; ++i) {
        if (done()) return true;
        game.runFrames(1);
    }
    if (done()) return true;
    fail("waited in vain for " + what);
    return false;
}

bool WholeGamePlayer::runUntilScene(const std::string& scene, double seconds) {
    if (!ok()) return false;
    if (game.runUntilScene(scene, seconds)) return true;
    fail("never reached " + scene);
    return false;
}

// The key is let go on a timeout too, so it cannot leak into the next step. Two more frames run
// after the release, so the rat may end a little past the spot that satisfied `done`.
bool WholeGamePlayer::holdUntil(int key, const std::function<bool()>& done, double seconds,
                                const std::string& what) {
    if (!ok()) return false;
    game.keyDown(key);
    bool reached = runUntil(done, seconds, what);
    game.keyUp(key);
    game.runFrames(2);
    return reached;
}

// Costs three frames, two with the key down and one after its release.
void WholeGamePlayer::press(int key) {
    game.keyDown(key);
    game.runFrames(2);
    game.keyUp(key);
    game.runFrames(1);
}

// Each button is looked up only once its scene runs, and a null result becomes a named failure
// instead of a tap on nothing.
void WholeGamePlayer::throughTheMenu(const std::string& name) {
    game.launch();
    if (!runUntilScene(SceneName::kIntro, 4)) return;
    game.runSeconds(2);
    engine::MenuItemPicture* skip = probe::pictureButton(game, "skip.png");
    if (!skip) return fail("no skip button on the intro");
    probe::tap(game, skip);
    if (!runUntilScene(SceneName::kMainMenu, 2)) return;
    engine::MenuItemPicture* play = probe::pictureButton(game, "play.png");
    if (!play) return fail("no play button on the menu");
    probe::tap(game, play);
    auto boxes = probe::shown<engine::EditBox>(game);
    // Exactly one field must be shown; with two, the name might be typed into the wrong one.
    if (boxes.size() != 1) return fail("no name field");
    probe::tap(game, boxes.front());
    game.type(name);
    game.runFrames(1);
    engine::MenuItemLabel* okButton = probe::textButton(game, "Ok");
    if (!okButton) return fail("no Ok button");
    probe::tap(game, okButton);
    runUntilScene(SceneName::kOpeningRide, 3);
}

// If the ride never arrives, the key is not pressed at all.
void WholeGamePlayer::rideHome() {
    if (!runUntilScene(SceneName::kRatsHouse, 30)) return;
    holdInto(Left, SceneName::kHub, 6);
}

void WholeGamePlayer::glideAlong(const std::vector<HubLeg>& route, int opening) {
    auto* hub = game.running<Level1>();
    if (!hub) return fail("not in the hub");
    Level_1& world = *hub->hubWorld;
    // The last leg is left out here: it has no coordinate to reach and is held below until the hub
    // takes the rat in.
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const HubLeg leg = route[i];
        auto past = [&world, leg] {
            const b2Vec2 p = world.ratBody->GetPosition();
            // Compares with <= and >= because the body moves by steps and seldom lands on the
            // exact value: going Right to -100.1, a move from -100.3 to -100.0 ends the leg.
            switch (leg.key) {
                case Left:
                    return p.x <= leg.until;
                case Right:
                    return p.x >= leg.until;
                case Up:
                    return p.y >= leg.until;
                default:
                    return p.y <= leg.until;
            }
        };
        if (!holdUntil(leg.key, past, 40,
                       "the hub's pipe to " + std::to_string(leg.until) + " from " +
                           at(world.ratBody->GetPosition())))
            return;
    }
    if (!holdUntil(
            route.back().key, [&world] { return world.entering; }, 40,
            "opening " + std::to_string(opening) + " from " + at(world.ratBody->GetPosition())))
        return;
    // `entering` says only that some opening took the rat; the number tells which one.
    if (StaticInfo::whichLevelToLoad != opening) return fail("the hub took the wrong opening");
}

// `level` must have a bathroom: bathroomHost gives null outside 1 to 8, and a null cannot become
// the std::string that runUntilScene takes.
void WholeGamePlayer::hubTo(int level) {
    glideAlong(hubRoute(level), level);
    runUntilScene(SceneName::bathroomHost(level), 12);
}

void WholeGamePlayer::hubOnTo(int opening) {
    const std::vector<HubTrip>& trips = storyTrips();
    // Both parts must match. Back from level 7, opening 8 gives right to x -37.7 and then up,
    // while opening 9 gives the three legs to the garden.
    auto trip = std::find_if(trips.begin(), trips.end(), [opening](const HubTrip& each) {
        return each.fromWhere == StaticInfo::fromWhere && each.opening == opening;
    });
    if (trip == trips.end())
        return fail("no way to opening " + std::to_string(opening) + " from route " +
                    std::to_string(StaticInfo::fromWhere));
    glideAlong(trip->legs, opening);
    // The garden needs its own case, as bathroomHost(9) is null.
    runUntilScene(opening == kGardenOpening ? SceneName::kGarden : SceneName::bathroomHost(opening),
                  12);
}

void WholeGamePlayer::popOut(int level, bool girl) {
    // Draws at most four times: visits 0, 1 and 2 may go back through the toilet, and on visit 3 a
    // wrong draw is a failure. The loop also ends as soon as any step has failed.
    for (int visit = 0; ok(); ++visit) {
        auto* bathroom = game.running<BathroomHost>();
        if (!bathroom) return fail("not in a bathroom");
        // Fetched anew on each visit, as the trip through the hub replaces the bathroom scene and
        // its room.
        BathroomRoom& room = *bathroom->room();
        game.runFrames(5);
        press(Space);
        if (!runUntil([&room] { return room.rat.ratPhase == 4; }, 5, "the rat out of the pipe"))
            return;
        if (room.girlPresent == girl) return;
        if (visit == 3) return fail("the girl's draw never changes");
        bathroomDownTheToilet();
        if (!ok()) return;
        game.runFrames(1);
        auto* hub = game.running<Level1>();
        // The toilet can also lead to the female rat's ride, which ends the wait in
        // bathroomDownTheToilet as well but has no hub to walk back from.
        if (!hub) return fail("not back in the hub");
        Level_1& world = *hub->hubWorld;
        holdUntil(
            hubBackIn(level), [&world] { return world.entering; }, 10, "the way back in");
        runUntilScene(SceneName::bathroomHost(level), 12);
    }
}

void WholeGamePlayer::throughTheBathroomDoor(int level) {
    // She would catch the rat at the door.
    popOut(level, false);
    if (!ok()) return;
    // The destination comes from the level's own data, so the same call serves doors that lead to
    // the lobby and those that do not.
    holdInto(Right, bathroomLevel(level)->doorLeadsTo, 20);
}

// Like holdUntil but waits for a scene. The key goes up whether or not the scene came, so it is
// not still held in the next room.
void WholeGamePlayer::holdInto(int key, const char* name, double seconds) {
    if (!ok()) return;
    game.keyDown(key);
    runUntilScene(name, seconds);
    game.keyUp(key);
    game.runFrames(1);
}

void WholeGamePlayer::walkThrough(const std::function<b2Vec2()>& ratAt,
                                  const std::vector<b2Vec2>& points) {
    for (b2Vec2 target : points) {
        // Read afresh for each point, so the overshoot of the last walk is made good. With the rat
        // at (-32.9, -14.3) and the target (-20, -14.5), Right is held until x >= -20, then Down
        // until y <= -14.5. A coordinate that already matches needs no key.
        const b2Vec2 from = ratAt();
        const std::string what = "the way to " + at(target) + " from " + at(from);
        if (target.x > from.x)
            holdUntil(
                Right, [&] { return ratAt().x >= target.x; }, 10, what);
        if (target.x < from.x)
            holdUntil(
                Left, [&] { return ratAt().x <= target.x; }, 10, what);
        if (target.y > from.y)
            holdUntil(
                Up, [&] { return ratAt().y >= target.y; }, 10, what);
        if (target.y < from.y)
            holdUntil(
                Down, [&] { return ratAt().y <= target.y; }, 10, what);
    }
}

void WholeGamePlayer::lobbyToKitchen(int level) {
    auto* lobby = game.running<LobbyHost>();
    if (!lobby) return fail("not in a lobby");
    auto ratAt = [lobby] { return lobby->room()->rat.ratBody->GetPosition(); };
    // The order matters: across the room first, then up to the door's line, and only then Right
    // again, which now leads through the door.
    holdUntil(
        Right, [&] { return ratAt().x >= 26; }, 20, "the lobby's far side");
    holdUntil(
        Up, [&] { return ratAt().y >= -13; }, 20, "the lobby's kitchen door line");
    if (!ok()) return;
    game.keyDown(Right);
    runUntilScene(SceneName::kitchenHost(level), 15);
    game.keyUp(Right);
    game.runFrames(2);
}

void WholeGamePlayer::tapActionButton() {
    press(Space);
}

void WholeGamePlayer::upThePole(int level) {
    auto* kitchen = game.running<KitchenHost>();
    if (!kitchen) return fail("not in a kitchen");
    KitchenRoom& room = *kitchen->room();
    // Taken before the first step, because kitchenDownAndOut walks back to this spot to leave.
    // That method therefore needs upThePole to have run in the same kitchen visit.
    kitchenEntry_ = room.rat.ratBody->GetPosition();
    walkThrough([&room] { return room.rat.ratBody->GetPosition(); }, kitchenFloorRoute(level));
    // The action button is pressed only once nearClimb is set, then Up is held to the top. The
    // slide that follows needs no key, so it is just waited out; walking on earlier would start
    // while slideRight is still set.
    holdUntil(
        Right, [&room] { return room.nearClimb; }, 10, "the pole");
    if (!ok()) return;
    tapActionButton();
    holdUntil(
        Up, [&room] { return room.arrivedOnTop; }, 8, "the top of the pole");
    runUntil([&room] { return !room.slideRight; }, 3, "the end of the slide");
}

void WholeGamePlayer::kitchenCheeseAndBack(int level) {
    auto* kitchen = game.running<KitchenHost>();
    if (!kitchen) return fail("not in a kitchen");
    KitchenRoom& room = *kitchen->room();
    auto ratAt = [&room] { return room.rat.ratBody->GetPosition(); };
    upThePole(level);
    if (!ok()) return;
    if (level == 4) {
        // The milk knocked over first: the cat laps it and sleeps on through the cheese.
        KitchenCat& cat = *room.part<KitchenCat>();
        // Stops below the carton, so that Up alone then leads to the milk.
        walkThrough(ratAt, {{44, -3.4593f}});
        holdUntil(
            Up, [&cat] { return cat.milkStarted; }, 3, "the milk carton");
        runUntil([&cat] { return !cat.armMilk->isVisible(); }, 5, "the cat lapping the milk");
        // Returns to the plate's side from the right, so the hold to x >= 34.6 further down has
        // little or nothing left to walk.
        walkThrough(ratAt, {{44, -3.0f}, {34.6584f, -3.0f}});
    }
    // Chosen by the kitchen's type and not its level number, so any kitchen built on
    // KitchenGrabHost takes this way.
    if (auto* grabbing = dynamic_cast<KitchenGrabHost*>(kitchen)) {
        // Up the cloth to the cupboard: the grab button opens it and the cat sleeps on.
        KitchenCloth& cloth = *room.part<KitchenCloth>();
        walkThrough(ratAt, {{19, -3.4593f}, {19, 0}});
        holdUntil(
            Left, [&cloth] { return cloth.clothTouch; }, 6, "the cloth");
        if (!ok()) return;
        tapActionButton();
        holdUntil(
            Up, [&cloth] { return cloth.onClothTop; }, 6, "the cloth's top");
        if (!ok()) return;
        // The menu's own origin turned into screen coordinates, so the tap follows the button
        // wherever it is placed. The check on cupboardOpen proves that it landed.
        const engine::Vec2 grab = grabbing->grabMenu->convertToWorldSpace({0, 0});
        game.tap(grab.x, grab.y);
        game.runFrames(1);
        if (!cloth.cupboardOpen) return fail("the grab button did not open the cupboard");
        tapActionButton();
        holdUntil(
            Down, [&cloth] { return !cloth.armClimb2->isVisible(); }, 6, "the cloth's foot");
        walkThrough(ratAt, {{17, 0.3f}, {17, -2.8f}});
    }
    holdUntil(
        Right, [&] { return ratAt().x >= 34.6; }, 5, "the plate's side");
    // The second condition ends the walk of a rat that passes the plate without touching it; the
    // check on cheeseEaten then gives the reason.
    holdUntil(
        Up, [&] { return room.cheeseReached || ratAt().y > 8; }, 3, "the plate");
    if (!ok()) return;
    // Eating alone is not enough: the level's flag must be set as well.
    if (!room.cheeseEaten || !*room.level().levelFlag)
        return fail("the cheese was not eaten safely");
    // Waits until armCheese is hidden before any key is held for the way back.
    runUntil([&room] { return !room.armCheese->isVisible(); }, 3, "the cheese eaten up");
    kitchenDownAndOut(level);
}

void WholeGamePlayer::kitchenDownAndOut(int level) {
    auto* kitchen = game.running<KitchenHost>();
    if (!kitchen) return fail("not in a kitchen");
    KitchenRoom& room = *kitchen->room();
    auto ratAt = [&room] { return room.rat.ratBody->GetPosition(); };
    // Goes left behind the worktop, then to its front edge, then left again until the pole is in
    // reach.
    holdUntil(
        Left, [&] { return ratAt().x <= 16.2; }, 10, "the worktop's back");
    holdUntil(
        Down, [&] { return ratAt().y <= -4.1; }, 3, "the worktop's front");
    holdUntil(
        Left, [&room] { return room.nearClimb; }, 3, "the top of the pole");
    if (!ok()) return;
    tapActionButton();
    // Arriving below is not the end while slideLeft is still set, so both are awaited before the
    // key goes up.
    holdUntil(
        Down, [&room] { return room.arrivedBelow && !room.slideLeft; }, 10, "the foot of the pole");
    runUntil([&room] { return room.onLowerLevel; }, 1, "the floor");
    // The way in, reversed, with the entry spot added. For level 2 that is (9, -18), (9, -22.5),
    // (-33, -22.5) and then kitchenEntry_; level 1 has only the entry.
    std::vector<b2Vec2> back = kitchenFloorRoute(level);
    std::reverse(back.begin(), back.end());
    back.push_back(kitchenEntry_);
    walkThrough(ratAt, back);
    holdInto(Left, SceneName::lobbyHost(level), 10);
}

void WholeGamePlayer::lobbyToBathroom(int level) {
    auto* lobby = game.running<LobbyHost>();
    if (!lobby) return fail("not in a lobby");
    auto ratAt = [lobby] { return lobby->room()->rat.ratBody->GetPosition(); };
    // The rat must be level with the door before Left is held, or it would meet the wall beside
    // it.
    holdUntil(
        Down, [&] { return ratAt().y <= -16.5; }, 20, "the lobby's bathroom door line");
    holdInto(Left, SceneName::bathroomHost(level), 20);
}

void WholeGamePlayer::bathroomDownTheToilet() {
    auto* bathroom = game.running<BathroomHost>();
    if (!bathroom) return fail("not in a bathroom");
    BathroomRoom& room = *bathroom->room();
    // Fresh out of the pipe the jump button already offers the pot; back from the lobby the rat
    // walks to it first.
    if (!room.rat.jumpReady) {
        holdUntil(
            Left, [&room] { return room.rat.ratPhase == 3; }, 10, "the toilet");
        game.runFrames(2);
    }
    press(Space);
    runUntil(
        [this] {
            // The scene's name can already be the new one while the transition still runs, so both
            // are checked before the next stage may press keys.
            const std::string name = game.runningSceneName();
            return (name == SceneName::kHub || name == SceneName::kFemaleRide) &&
                   !engine::Engine::instance().isInTransition();
        },
        12, "the flush");
}

void WholeGamePlayer::holdIntoTheLoss(int key, const std::string& what) {
    // Read before the key goes down, as the loss changes it. The hub could also be reached without
    // a loss, so the end demands exactly one life fewer, such as 2 turned to 1.
    const int lives = StaticInfo::livesLeft;
    holdUntil(
        key,
        [this] {
            const std::string name = game.runningSceneName();
            return name == SceneName::kHub || name == SceneName::kGameOver;
        },
        20, what);
    runUntil([] { return !engine::Engine::instance().isInTransition(); }, 3, "the fade");
    if (ok() && StaticInfo::livesLeft != lives - 1) fail("no life was lost to " + what);
}

void WholeGamePlayer::intoTheKitchenTrap() {
    hubTo(2);
    throughTheBathroomDoor(2);
    lobbyToKitchen(2);
    if (!ok()) return;
    // Right from the entry, without the points of kitchenFloorRoute that lead around the traps.
    holdIntoTheLoss(Right, "a trap on the kitchen floor");
}

void WholeGamePlayer::pastTheGirl() {
    hubTo(3);
    // Asks for the girl to be there, the opposite of throughTheBathroomDoor, and repeats the visit
    // until she is.
    popOut(3, true);
    if (!ok()) return;
    holdIntoTheLoss(Right, "the girl");
}

void WholeGamePlayer::wakeTheCat() {
    hubTo(4);
    throughTheBathroomDoor(4);
    lobbyToKitchen(4);
    upThePole(4);
    if (!ok()) return;
    // Needs no null check: upThePole has already failed if no kitchen was running, and the ok()
    // above has returned.
    KitchenRoom& room = *game.running<KitchenHost>()->room();
    walkThrough([&room] { return room.rat.ratBody->GetPosition(); }, {{26, -3.4593f}});
    holdIntoTheLoss(Up, "the cat woken by the tomato");
}

void WholeGamePlayer::offTheTableEdge() {
    hubTo(5);
    throughTheBathroomDoor(5);
    lobbyToKitchen(5);
    upThePole(5);
    if (!ok()) return;
    KitchenRoom& room = *game.running<KitchenHost>()->room();
    // Walks along the worktop first, so that Down then leads over its front edge.
    holdUntil(
        Right, [&room] { return room.rat.ratBody->GetPosition().x >= 30; }, 5, "the worktop");
    holdIntoTheLoss(Down, "the table trip");
}

void WholeGamePlayer::waitOutTheCountdown() {
    hubTo(6);
    if (!ok()) return;
    const int lives = StaticInfo::livesLeft;
    // No key is held here. Leaving bathroom 6 for any scene ends the wait, so the life count below
    // is what shows that the countdown ran out.
    runUntil([this] { return game.runningSceneName() != SceneName::bathroomHost(6); }, 200,
             "the end of the countdown");
    runUntil([] { return !engine::Engine::instance().isInTransition(); }, 3, "the fade");
    if (ok() && StaticInfo::livesLeft != lives - 1) fail("no life was lost to the countdown");
}

void WholeGamePlayer::toTheScoreTable() {
    if (!runUntilScene(SceneName::kMainMenu, 20)) return;
    engine::MenuItemPicture* scores = probe::pictureButton(game, "HighScore.png");
    if (!scores) return fail("no score table button on the menu");
    probe::tap(game, scores);
    game.runSeconds(1);
}

void WholeGamePlayer::toZovarivu() {
    // Also stores kitchenEntry_, which lets kitchenDownAndOut follow from here.
    upThePole(7);
    auto* kitchen = game.running<KitchenScene7>();
    if (!ok() || !kitchen) return fail("not in kitchen 7");
    KitchenRoom& room = *kitchen->room();
    walkThrough([&room] { return room.rat.ratBody->GetPosition(); }, {{19, -3.4593f}, {19, 3.0f}});
    holdUntil(
        Right, [kitchen] { return kitchen->playMenu->isVisible(); }, 8, "Zovarivu's dialogue");
    if (!ok()) return;
    // The menu is visible from the start of its fade, so the whole fade and six frames more are
    // run before anything is tapped.
    game.runSeconds(KitchenScene7::kFade + 0.1);
}

void WholeGamePlayer::answerZovarivu() {
    auto* kitchen = game.running<KitchenScene7>();
    if (!ok() || !kitchen) return fail("not in kitchen 7");
    probe::tap(game, kitchen->playItem);
    game.runFrames(1);
}

void WholeGamePlayer::pickTheBlueRose() {
    GardenWalk garden{game};
    if (!ok() || !garden.host()) return fail("not in the garden");
    garden.jumpIn();
    // A fatal gtest assertion inside a helper returns only from that helper, so it is turned into
    // a failure here to stop the stages that follow. It also reports a fatal failure from earlier
    // in the same test.
    if (::testing::Test::HasFatalFailure()) return fail("the jump into the garden");
    garden.pick(kBlueRose);
    if (StaticInfo::whichRose != kBlueRose) return fail("the blue rose was not picked");
    if (!garden.walk.walkTo(GardenWalk::kAboveExit)) return fail("the way to the garden's exit");
    holdInto(Down, SceneName::kHub, 10);
    // holdInto stops as soon as the hub runs, which may be in the middle of the transition;
    // hubOnTo should start after it.
    runUntil([] { return !engine::Engine::instance().isInTransition(); }, 3, "the fade");
}

void WholeGamePlayer::fetchTheFifthCheese() {
    holdInto(Right, SceneName::kKitchenTable, 10);
    TableWalk table{game};
    if (!ok() || !table.host()) return fail("not at the table");
    table.upToTheNiche();
    table.toTheFifthCheese();
    if (::testing::Test::HasFatalFailure()) return fail("the climb to the fifth cheese");
    table.walk.tapMenu(*table.host()->pickMenu);
    // Checked before the climb down, so a missed tap is named at the niche and not in a later
    // scene.
    if (StaticInfo::whichCheese != Kitchen8Table::kRightCheese)
        return fail("the fifth cheese was not taken");
    table.downToTheFloor();
    if (::testing::Test::HasFatalFailure()) return fail("the climb down from the niche");
    holdInto(Left, SceneName::kitchenHost(8), 15);
}

void WholeGamePlayer::kitchen8ToTheBathroom() {
    // The cast only confirms which scene is running; the walk itself needs nothing from the
    // kitchen.
    if (!game.running<KitchenScene8>()) return fail("not in kitchen 8");
    holdInto(Left, SceneName::bathroomHost(8), 8);
}
