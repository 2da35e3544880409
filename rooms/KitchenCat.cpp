/*
 * Runs the chain of events that ends with the cat catching the rat. Contacts and animation
 * callbacks leave flags behind, and beforeCore reads them on its next call and starts the matching
 * step, with a "started" flag keeping each step from running twice. Two ways lead to the catch:
 * the tomato's animation finishing, or the drag begun by afterEating reaching its end height. Both
 * set catKillTrigger, catchStep then plays the kill, and the end of that animation sets ratCaught,
 * which costs one life.
 */
#include "rooms/KitchenCat.h"

#include <string>

#include "app/GameSound.h"
#include "app/StaticInfo.h"
#include "engine/Armature.h"
#include "physics/b2dJson.h"
#include "rooms/KitchenRoom.h"
#include "rooms/KitchenTags.h"
#include "rooms/KitchenTraps.h"

namespace {

constexpr int kTomatoOrder = 5;
constexpr int kCatOrder = 7;

// The armatures are drawn away from their origins, so each is placed by its own offset from a
// body where the scene puts it.
const b2Vec2 kTomatoOffset{-6, 4};
const b2Vec2 kSleepOffset{0, 0.6f};
const b2Vec2 kKillOffset{-50, 18};
const b2Vec2 kMilkOffset{-47, 9.8f};

// Does nothing when either pointer is null, so setUp can pass an armature on without testing it
// first.
void placeAt(engine::Armature* a, b2Body* body, b2Vec2 offset) {
    if (!a || !body) return;
    const b2Vec2 p = body->GetPosition() + offset;
    a->setPosition(p.x, p.y);
}

}  // namespace

KitchenPartMaker KitchenCat::maker(Setup setup) {
    // The setup is captured by value because the maker is called after this function has returned.
    return [setup] { return std::make_unique<KitchenCat>(setup); };
}

std::vector<RequiredName> KitchenCat::requiredNames() const {
    std::vector<RequiredName> names = {requireBody("tomato", b2_staticBody),
                                       requireBody("catBody")};
    // setUp and picturesBound look these names up under the same milk condition, so the three
    // places must change together.
    if (setup_.milk) {
        names.push_back(requireBody("MilkCarton", b2_staticBody));
        names.push_back(requireImage("image3"));
    }
    return names;
}

void KitchenCat::setUp(KitchenRoom& room, b2dJson& json) {
    room_ = &room;
    b2Body* tomato = json.getBodyByName("tomato");
    BodyTags::set(tomato, KitchenTag::Tomato);
    b2Body* cat = json.getBodyByName("catBody");
    // Forwards an armature's movement events to a member function. The lambda keeps a plain this,
    // so the part has to live as long as events can arrive.
    const auto handle = [this](engine::Armature* a,
                               void (KitchenCat::*handler)(engine::MovementEvent)) {
        if (a)
            a->setMovementHandler([this, handler](engine::Armature*, engine::MovementEvent type,
                                                  const std::string&) { (this->*handler)(type); });
    };

    armTomato = RatArmatures::add(room, "TomatoFall", kTomatoOrder, 0.09f, true);
    handle(armTomato, &KitchenCat::animationEvenTomato);
    placeAt(armTomato, tomato, kTomatoOffset);

    armCatSleep = RatArmatures::add(room, setup_.sleeps, kCatOrder, 0.03f, true);
    if (armCatSleep) armCatSleep->play(0, engine::LoopMode::AsAuthored);
    placeAt(armCatSleep, cat, kSleepOffset);

    armCatKill = RatArmatures::add(room, setup_.kills, kCatOrder, 0.1f, false);
    handle(armCatKill, &KitchenCat::animationEvencatKilling);
    placeAt(armCatKill, cat, kKillOffset);

    if (!setup_.milk) return;
    BodyTags::set(json.getBodyByName("MilkCarton"), KitchenTag::MilkCarton);
    armMilk = RatArmatures::add(room, setup_.milk, kCatOrder, 0.097f, false);
    handle(armMilk, &KitchenCat::animationEvenMilk);
    placeAt(armMilk, cat, kMilkOffset);
}

void KitchenCat::picturesBound(KitchenRoom& room) {
    if (setup_.milk) carton_ = room.imageInfoNamed("image3");
}

void KitchenCat::beginContact(KitchenRoom& room, const BodyTags::Pair& pair, b2Contact* contact) {
    // Both stand on the worktop: from the floor the rat cannot reach them.
    const bool upThere = !room.onLowerLevel && room.ratSolidIn(contact);
    // The flags are only raised here, so a brief touch counts even if it ends before beforeCore
    // runs.
    if (pair.ratWith(KitchenTag::Tomato) && upThere) tomatoHit = true;
    if (setup_.milk && pair.ratWith(KitchenTag::MilkCarton) && upThere) milkHit = true;
}

bool KitchenCat::beforeCore(KitchenRoom& room) {
    if (dragToCat) dragStep(room);
    // ratCaught stays true after the catch; without catLifeTaken every further call would cost
    // another life.
    if (ratCaught && !catLifeTaken) {
        catLifeTaken = true;
        room.loseLife();
    }
    if (setup_.milk && milkHit && !milkStarted) milkStep(room);
    if (tomatoHit && !tomatoStarted) tomatoStep();
    // While the trip shows, catKillTrigger stays set and is tested again on the next call, so the
    // catch is delayed and not lost.
    if (catKillTrigger && !catKillStarted && !(setup_.waitsForTrip && arm::visible(room.armTrip)))
        catchStep(room);
    return false;
}

// Moves the rat one step per call, 0.07 down and 0.1 sideways toward kDragX. From x 35.0 it goes
// to 34.9, 34.8, 34.7 and 34.6, then swings back and forth across 34.6584 while y keeps falling.
// beforeCore calls this first, so the catch can start in the same call that finds y below
// kDragEndY.
void KitchenCat::dragStep(KitchenRoom& room) {
    const b2Vec2 p = room.rat.ratBody->GetPosition();
    if (p.y < kDragEndY) {
        catKillTrigger = true;
        catKillMovement = 1;
    } else if (p.x > kDragX) {
        room.rat.teleport({p.x - kDragStepX, p.y - kDragStepY});
    } else if (p.x < kDragX) {
        room.rat.teleport({p.x + kDragStepX, p.y - kDragStepY});
    }
}

void KitchenCat::tomatoStep() {
    tomatoStarted = true;
    arm::playLooping(armTomato);
    GameSound::playEffect(StaticInfo::catMeow);
    arm::hide(armCatKill);
    arm::hide(armMilk);
}

void KitchenCat::catchStep(KitchenRoom& room) {
    catKillStarted = true;
    room.hideRatWalkersAndJump();
    arm::hide(room.armClimb);
    hideTrapKill(room);
    arm::show(armCatKill);
    if (armCatKill) armCatKill->play(catKillMovement, engine::LoopMode::On);
    arm::hide(armCatSleep);
    arm::hide(armMilk);
    // The tomato lies under the pouncing cat in the busiest kitchen.
    if (setup_.waitsForTrip) arm::hide(armTomato);
}

void KitchenCat::hideTrapKill(KitchenRoom& room) {
    if (auto* traps = room.part<KitchenTraps>()) arm::hide(traps->armTrapKill);
}

bool KitchenCat::holdsRat(const KitchenRoom&) const {
    return arm::visible(armCatKill) || arm::playing(armTomato) || arm::visible(armMilk);
}

bool KitchenCat::holdsTrip(const KitchenRoom& room) const {
    return setup_.waitsForTrip && arm::visible(room.armCheese);
}

// Returns false and starts nothing when the cheese is safe; otherwise dragToCat hands the rat to
// dragStep on the following beforeCore calls.
bool KitchenCat::afterEating(KitchenRoom& room) {
    if (room.cheeseSafe()) return false;
    // Eaten while the cat may wake: the rat goes down to it, facing it.
    arm::show(room.rat.arms.armDown);
    arm::resume(room.rat.arms.armDown);
    dragToCat = true;
    return true;
}

void KitchenCat::animationEvenTomato(engine::MovementEvent type) {
    if (type != engine::MovementEvent::LoopComplete) return;
    // The fall was started looping, so it is stopped at its first completed pass. catKillMovement
    // is left alone, which is 0 unless a drag has changed it.
    arm::pause(armTomato);
    catKillTrigger = true;
}

void KitchenCat::animationEvencatKilling(engine::MovementEvent type) {
    if (type != engine::MovementEvent::LoopComplete) return;
    // Paused and not hidden, because holdsRat goes by this armature's visibility to keep the rat
    // held after the catch.
    arm::pause(armCatKill);
    ratCaught = true;
}
