/*
 * Runs the level-8 kitchen, leaving the details of walking and jumping to TopDownRat. Contacts
 * with the table or the doorway set flags, and each roomUpdate turns these into scene changes
 * before it moves the camera and the rat. The jump button and the joystick arrive separately as
 * jumpCode and directionCode, and move combines them. placeBesideTable repositions the rat once
 * the room is loaded.
 */
#include "rooms/Kitchen8.h"

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/JoystickCodes.h"
#include "engine/Armature.h"
#include "engine/Engine.h"
#include "physics/SceneNames.h"
#include "rooms/BodyTags.h"
#include "rooms/KitchenRoom.h"

namespace {

constexpr float kTableFade = 2.0f;
constexpr float kTripOffset = 2;

SceneNamesRegistration kitchen8File(
    Kitchen8::kFile, {requireBody("rat", b2_dynamicBody), requireFixture("ratFixt", "rat"),
                      requireFixture("ratOne", "rat"), requireFixture("ratOne2", "rat"),
                      requireBody("DoorWay"), requireBody("bodyTableGo")});

// Null when the body is on neither side of the contact.
b2Fixture* fixtureOf(b2Contact* contact, b2Body* body) {
    if (contact->GetFixtureA()->GetBody() == body) return contact->GetFixtureA();
    if (contact->GetFixtureB()->GetBody() == body) return contact->GetFixtureB();
    return nullptr;
}

// No direction counts too, so the jump button works with the stick at rest.
bool isJumpDirection(int code) {
    return code == JoyNone || isWalkDirection(code);
}

}  // namespace

const b2Vec2 Kitchen8::kFromTable{-8.168f, -17.4038f};

Kitchen8::Kitchen8() : rat(KitchenRoom::ratConstants()) {}

engine::Vec2 Kitchen8::initialWorldOffset() const {
    return {416, 240};
}

float Kitchen8::initialWorldScale() const {
    return engine::Engine::instance().designSize().height / 50;
}

void Kitchen8::afterLoadProcessing(b2dJson* json) {
    BodyTags::set(json->getBodyByName("bodyTableGo"), Kitchen8Tag::TableGo);
    BodyTags::set(json->getBodyByName("DoorWay"), Kitchen8Tag::DoorWay);
    ratFixt_ = json->getFixtureByName("ratFixt");
    ratOne_ = json->getFixtureByName("ratOne");
    ratOne2_ = json->getFixtureByName("ratOne2");

    rat.setUp(*this, *json);
    armTrip = RatArmatures::add(*this, "TableTrip", 1, 0.072f, false);
    world->SetContactListener(this);
    directionCode = JoyNone;
    rat.facing = -1;
    bindImages(*json);
    // Reads rat.ratBody, so it has to follow rat.setUp.
    setImagePositionsFromPhysicsBodies();
}

void Kitchen8::BeginContact(b2Contact* contact) {
    const BodyTags::Pair pair = BodyTags::of(contact);
    // The table takes any touch of the rat.
    if (pair.ratWith(Kitchen8Tag::TableGo)) tableGoTouch = true;
    // The doorway wants a solid fixture of the rat and the left-facing armature on show; the rat's
    // sensor shapes and other headings have no effect.
    const b2Fixture* ratFixture = fixtureOf(contact, rat.ratBody);
    if (pair.ratWith(Kitchen8Tag::DoorWay) && ratFixture && !ratFixture->IsSensor() &&
        arm::visible(rat.arms.armLeft))
        doorReached = true;
}

// Needs the rat's body and armatures from rat.setUp, so call it after loading.
void Kitchen8::placeBesideTable() {
    rat.teleport(kFromTable);
    arm::show(rat.arms.armLeft);
    for (engine::Armature* a : {rat.arms.armRight, rat.arms.armDown, rat.arms.armUp}) arm::hide(a);
}

void Kitchen8::roomUpdate(float) {
    goToTable();
    rat.superviseJump(directionCode);
    checkDoorway();
    moveCamera();
    move();
}

void Kitchen8::goToTable() {
    if (!tableGoTouch || tableLeaving) return;
    SceneFlow::goTo(SceneName::kKitchenTable, kTableFade);
    tableLeaving = true;
}

void Kitchen8::checkDoorway() {
    if (!doorReached || leaving) return;
    leaving = true;
    // Bathroom 8 takes this code as arrival through its door, the same as from a lobby.
    StaticInfo::fromWhere = EntryRoute::FromLobbyToBathroom;
    SceneFlow::goTo(SceneName::bathroomHost(8), 0);
}

void Kitchen8::moveCamera() {
    // There are two fixed camera positions, chosen by the side of kCameraLine; exactly on the line
    // the camera stays put.
    const float x = rat.arms.armUp ? rat.arms.armUp->position().x : rat.ratBody->GetPosition().x;
    if (x > KitchenRoom::kCameraLine)
        setPositionX(kCameraRight);
    else if (x < KitchenRoom::kCameraLine)
        setPositionX(KitchenRoom::kCameraLeft);
}

void Kitchen8::move() {
    const bool jumpShown = arm::visible(rat.arms.armJump);
    if (jumpCode == JoyJump && isJumpDirection(directionCode)) {
        // A jump already on show is left to finish.
        if (jumpShown) return;
        // The hop speeds below are set after this call so that they replace the velocity it gives:
        // 3 up or 2 down.
        rat.move(directionCode, JoyJump);
        // Kitchen 8's hops are higher than the other kitchens'.
        if (directionCode == JoyUp) rat.setVelocity({0, kHopUp});
        if (directionCode == JoyDown) rat.setVelocity({0, -kHopDown});
        return;
    }
    // Taken before rat.move, so it tells the state ahead of that call.
    const bool walks = isWalkDirection(directionCode) && !jumpShown && !rat.jumping;
    rat.move(directionCode, JoyNone);
    if (!walks) return;
    ratFixt_->SetSensor(false);
    // Up and down the room the rat is the narrower shape.
    const bool upOrDown = directionCode == JoyUp || directionCode == JoyDown;
    (upOrDown ? ratOne2_ : ratOne_)->SetSensor(false);
    if (upOrDown) ratOne_->SetSensor(true);
}

void Kitchen8::setImagePositionsFromPhysicsBodies() {
    BasicRUBELayer::setImagePositionsFromPhysicsBodies();
    rat.placeArmatures();
    const b2Vec2 p = rat.ratBody->GetPosition();
    // With the body at (10, -15) the armature stands at (8, -17).
    if (armTrip) armTrip->setPosition(p.x - kTripOffset, p.y - kTripOffset);
}
