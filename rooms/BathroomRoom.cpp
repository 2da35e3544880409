/*
 * Runs one bathroom visit from its level row. afterLoadProcessing wires the girl, the rat's hooks,
 * the body tags and the background; the room's contact rules then raise flags, and roomUpdate acts
 * on them each frame, with the rat's own frame last. The girl's attack goes on through callbacks:
 * her walk ends in playAnimation, her swings are counted in animationEvenTrap, and ratKilled
 * brings control back to checkLifeLoss. Exits write StaticInfo::fromWhere before changing scene,
 * and latches keep them from starting twice.
 */
#include "rooms/BathroomRoom.h"

#include <utility>

#include "app/GameSound.h"
#include "app/MapHome.h"
#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "controls/JoystickCodes.h"
#include "engine/Action.h"
#include "engine/Armature.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Picture.h"
#include "engine/Random.h"
#include "physics/SceneNames.h"

namespace {

constexpr const char* kReference = "Level1/BathRoomRefrence.jpg";
constexpr const char* kReferenceLight = "Level1/BathRoomRefrence_Light.jpg";
// The girl's kill armature swings the broom (0) after walking to the rat (1).
constexpr int kGirlSwing = 0;
constexpr int kGirlWalk = 1;
// The night bathroom is shaded all over: what is drawn over its toilet and pipe is shaded too.
constexpr std::pair<const char*, const char*> kEveningOverlays[] = {
    {"bathroom/toilet_front.png", "bathroom/toilet_front_evening.png"},
    {"bathroom/pipe_outlet.png", "bathroom/pipe_outlet_evening.png"}};
constexpr float kGirlScale = 0.07f;

std::vector<RequiredName> bathroomNames() {
    return {requireBody("rat", b2_dynamicBody),
            requireBody("Sensor"),
            requireBody("Jump"),
            requireBody("Sensor1"),
            requireBody("Door"),
            requireBody("SensorJump"),
            requireBody("SensorJump1"),
            requireBody("bodyPotUnder"),
            requireBody("bodyPotSens"),
            requireFixture("fixturePot"),
            requireImage("image0")};
}

// Starts from the small file's list, so a name added there is required of both files.
std::vector<RequiredName> girlBathroomNames() {
    std::vector<RequiredName> names = bathroomNames();
    for (const char* body : {"lady", "scream", "ladyPos"}) names.push_back(requireBody(body));
    return names;
}

// These paths repeat the scene files in the level rows; renaming a file means changing both
// places.
SceneNamesRegistration smallBathroom("Level1/bathroom.json", bathroomNames());
SceneNamesRegistration girlBathroom("Level1/bathroom3.json", girlBathroomNames());

}  // namespace

const b2Vec2 BathroomRoom::kLobbyDoor{27.4651f, -18.8673f};

// Keeps a reference to the row, not a copy, so the row must outlive the room; the static table
// does.
BathroomRoom::BathroomRoom(const BathroomLevel& level) : level_(level) {}

engine::Vec2 BathroomRoom::initialWorldOffset() const {
    return {400, engine::Engine::instance().designSize().height * 0.5f};
}

// Fits 50 world units into the design height: a height of 600 gives a scale of 12.
float BathroomRoom::initialWorldScale() const {
    return engine::Engine::instance().designSize().height / 50;
}

void BathroomRoom::afterLoadProcessing(b2dJson* json) {
    // Kitchen 8 leaves with this same code, so coming back from it counts as coming from the
    // lobby.
    const bool fromLobby = StaticInfo::fromWhere == EntryRoute::FromLobbyToBathroom;
    if (level_.hasGirlBodies) setUpGirl(*json);

    SideViewRat::Hooks hooks;
    hooks.onJoyRight = [this] { screamOnFirstRightWalk(); };
    hooks.destroyBody = [this](b2Body* body) { destroyBody(body); };
    if (level_.lowersLeftWalkerForLobbyPotJump)
        hooks.beforeLobbyPotJump = [this] {
            if (rat.arms.armLeft) rat.arms.armLeft->setLocalDepth(1);
        };
    rat.setUp(*this, *json, fromLobby, kLobbyDoor, std::move(hooks));
    world->SetContactListener(this);
    directionCode = JoyNone;

    BodyTags::set(json->getBodyByName("bodyPotSens"), BathroomTag::PotSens);
    BodyTags::set(json->getBodyByName("bodyPotUnder"), BathroomTag::PotUnder);
    BodyTags::set(json->getBodyByName("Door"), BathroomTag::Door);

    if (level_.reseeds) engine::random::reseedFromClock();
    // Reseeding has to come before this draw and the background's. An odd draw such as 7 gives 7 %
    // 2 + 1 = 2, so the girl is there; an even one such as 8 gives 1, away. Coming from the lobby
    // skips the draw, and 5 keeps her away.
    if (level_.hasGirl()) girlVariant = fromLobby ? 5 : engine::random::nextInt() % 2 + 1;

    switch (level_.background) {
        case BathroomLevel::Background::FromFile:
            break;
        case BathroomLevel::Background::RandomDarkLight:
            backgroundFile_ = engine::random::nextInt() % 2 == 0 ? kReference : kReferenceLight;
            break;
        case BathroomLevel::Background::Reference:
            backgroundFile_ = kReference;
            break;
        case BathroomLevel::Background::ByGirlVariant:
            girlPresent = girlVariant == 2;
            backgroundFile_ = girlPresent ? level_.girl.picture : kReference;
            // Overrides the visibility from setUpGirl, which creates the idle armature shown; that
            // call must therefore come earlier.
            if (girlIdle) girlIdle->setVisible(girlPresent);
            break;
    }
}

void BathroomRoom::setUpGirl(b2dJson& json) {
    if (auto dead = engine::Picture::create("ratkilled.png")) {
        dead->setScale(0.01f);
        // Kept out of sight until the girl has caught the rat.
        dead->setVisible(false);
        deadRatSprite = addChild(std::move(dead));
    }
    ladyBody = json.getBodyByName("lady");
    ladyPosBody = json.getBodyByName("ladyPos");
    BodyTags::set(json.getBodyByName("scream"), BathroomTag::Scream);
    // Levels 7 and 8 stop here: the dead-rat picture and the bodies are set up, but the three
    // armature pointers stay null.
    if (!level_.hasGirl()) return;

    const b2Vec2& at = ladyBody->GetPosition();
    auto addGirl = [this, at](const char* name, bool visible) -> engine::Armature* {
        auto girl = engine::Armature::create(name);
        if (!girl) return nullptr;
        girl->setAnchor({0.5f, 0});
        girl->setScale(kGirlScale);
        girl->setPosition(at.x, at.y);
        girl->setVisible(visible);
        return addChild(std::move(girl), 1);
    };
    girlIdle = addGirl(level_.girl.idle, true);
    if (girlIdle) girlIdle->play(0, engine::LoopMode::AsAuthored);
    girlKill = addGirl(level_.girl.kill, false);
    if (girlKill)
        girlKill->setMovementHandler(
            [this](engine::Armature* a, engine::MovementEvent type, const std::string& movement) {
                animationEvenTrap(a, type, movement);
            });
    girlScream = addGirl(level_.girl.scream, false);
}

std::string BathroomRoom::pictureFileFor(const b2dJsonImage& image) const {
    // The chosen background wins over the file's picture. The overlays change just with
    // kReference: there the day pipe_outlet.png becomes pipe_outlet_evening.png, while with the
    // light reference or the girl's picture it stays as the file names it.
    if (image.name == "image0" && !backgroundFile_.empty()) return backgroundFile_;
    if (backgroundFile_ == kReference)
        for (const auto& [day, evening] : kEveningOverlays)
            if (image.file == day) return evening;
    return image.file;
}

// Box2D locks the world during this callback, so bodies cannot be moved or destroyed here; the
// flags wait for roomUpdate.
void BathroomRoom::BeginContact(b2Contact* contact) {
    BodyTags::Pair pair = BodyTags::of(contact);
    // While a pot jump is on, touching the drain does not count; touching PotSens ends the jump
    // and lets the flush begin.
    if (pair.ratWith(BathroomTag::PotUnder) && !rat.potJump) drainReached = true;
    if (pair.ratWith(BathroomTag::PotSens) && rat.potJump) {
        rat.potJump = false;
        inToilet = true;
    }
    // The rat's phase rules see the contact first, and the door counts only if they did not take
    // it.
    if (!rat.onContact(pair) && pair.ratWith(BathroomTag::Door)) doorReached = true;
    if (level_.hasGirl() && pair.ratWith(BathroomTag::Scream) && girlPresent) girlAttack = true;
}

void BathroomRoom::screamOnFirstRightWalk() {
    if (!girlPresent || girlScreamed) return;
    arm::hide(girlIdle);
    girlScreamed = true;
    arm::show(girlScream);
    if (girlScream) girlScream->play(0, engine::LoopMode::AsAuthored);
    GameSound::playEffect(StaticInfo::ladyScream);
    if (level_.logsSounds) LOG_DEBUG("bathroom", rat.fromLobby ? "IamResumed3" : "IamResumed2");
}

void BathroomRoom::leaveTo(const char* scene, int fromWhere) {
    StaticInfo::fromWhere = fromWhere;
    SceneFlow::goTo(scene, 2.0f);
}

void BathroomRoom::checkDoor() {
    // doorReached stays set, so without the latch each frame would start the scene change again.
    if (!doorReached || doorExitStarted) return;
    doorExitStarted = true;
    leaveTo(level_.doorLeadsTo, EntryRoute::FromBathroomDoor);
}

void BathroomRoom::checkLifeLoss() {
    // exitStarted is shared with flush, so losing a life and going down the drain cannot both
    // start an exit.
    if (!ratKilled || exitStarted) return;
    exitStarted = true;
    StaticInfo::cheeseAten = true;  // settles the countdown
    // The count may go below zero: from 1 to 0 the rat still goes to the hub, from 0 to -1 it
    // stays.
    --StaticInfo::livesLeft;
    GameSound::playEffect(StaticInfo::lifelost);
    // On the last life the room stays; the HUD sees the lives run out and ends the game.
    if (StaticInfo::livesLeft >= 0)
        leaveTo(SceneName::kHub, EntryRoute::hubCodeForLevel(level_.level));
}

void BathroomRoom::flush() {
    if (!inToilet || rat.potJump) return;
    // Lowers the rat by 0.01 per update from kSinkStart, about one unit in 100 updates, while
    // teleport pins it to kFlushX. The sinking goes on after the exit has begun.
    sinkY -= 0.01f;
    rat.teleport({kFlushX, sinkY});
    if (!drainReached || exitStarted) return;
    exitStarted = true;
    // Both must hold for the ride; either way fromWhere carries this level's hub code.
    bool toFemaleRide = level_.drainToFemaleRideWhenDone && MapHome::Level6Unlocked;
    leaveTo(toFemaleRide ? SceneName::kFemaleRide : SceneName::kHub,
            EntryRoute::hubCodeForLevel(level_.level));
}

void BathroomRoom::roomUpdate(float) {
    if (level_.doorCheckFirst) checkDoor();
    if (inToilet && !toiletSoundPlayed) {
        toiletSoundPlayed = true;
        GameSound::playEffect(StaticInfo::goesToilet);
        if (level_.logsSounds) LOG_DEBUG("bathroom", "IamResumed1");
    }
    if (level_.hasGirl()) {
        checkLifeLoss();
        if (girlAttack && !girlAttackStarted) {
            girlAttackStarted = true;
            const b2Vec2& to = ladyPosBody->GetPosition();
            if (girlKill) {
                // Her steps loop for the one-second move to ladyPos; the callback at its end
                // switches to the broom swing.
                girlKill->play(kGirlWalk, engine::LoopMode::On);
                girlKill->runAction(engine::sequence(
                    engine::moveTo(1.0f, {to.x, to.y}),
                    engine::callFunctionOn([this](engine::Node* node) { playAnimation(node); })));
            }
            arm::hide(girlIdle);
            arm::hide(girlScream);
            arm::show(girlKill);
        }
    }
    if (!level_.doorCheckFirst) checkDoor();
    flush();

    int code = directionCode;
    // The girl's attack freezes the rat where it stands.
    if (arm::visible(girlKill) && (code == JoyLeft || code == JoyRight)) code = JoyNone;
    rat.frame(code, joystick);
}

void BathroomRoom::playAnimation(engine::Node*) {
    if (girlKill) girlKill->play(kGirlSwing, engine::LoopMode::On);
}

void BathroomRoom::animationEvenTrap(engine::Armature* armature, engine::MovementEvent type,
                                     const std::string&) {
    // Only the broom's swings count: her steps towards the rat loop too.
    if (type != engine::MovementEvent::LoopComplete ||
        armature->currentMovementIndex() != kGirlSwing)
        return;
    // Swing 1 puts the dead rat where the live one stood and hides the live one, swing 2 just
    // plays, and swing 3 stops the armature and sets ratKilled, which the next roomUpdate turns
    // into a lost life.
    ++killLoops;
    if (killLoops == 1) {
        if (deadRatSprite) {
            deadRatSprite->setLocalDepth(2);
            const b2Vec2& p = rat.ratBody->GetPosition();
            deadRatSprite->setPosition(p.x, p.y);
            deadRatSprite->setVisible(true);
        }
        rat.hideAllArmatures();
    } else if (killLoops == 3) {
        arm::pause(girlKill);
        ratKilled = true;
    }
}

void BathroomRoom::setImagePositionsFromPhysicsBodies() {
    BasicRUBELayer::setImagePositionsFromPhysicsBodies();
    rat.placeArmatures();
}
