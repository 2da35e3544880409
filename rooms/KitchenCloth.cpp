/*
 * Lets the rat climb a cloth by shifting the limits of a motorised prismatic joint and drawing the
 * rat on bodyCircle. takeAction starts the ride; from then on the visibility of armClimb2 is the
 * state that says the rat is climbing, and refusedMove turns up and down into small shifts of the
 * limits. afterCheese watches the height of bodyCircle and ends the ride through getOff at either
 * end. At the top, onClothTop keeps the rat held and the grab button offered until it starts down
 * again.
 */
#include "rooms/KitchenCloth.h"

#include "app/GameSound.h"
#include "app/StaticInfo.h"
#include "controls/JoystickCodes.h"
#include "engine/Armature.h"
#include "physics/b2dJson.h"
#include "rooms/KitchenRoom.h"
#include "rooms/KitchenTags.h"

namespace {

constexpr int kClimbOrder = 1;
constexpr int kCupboardOrder = 11;
constexpr float kClimbScale = 0.02f;
constexpr float kCupboardScale = 0.16f;
const b2Vec2 kDoorsOffset{7, 1.7f};
const b2Vec2 kLullabyOffset{10, 1.7f};

bool within(float v, float low, float high) {
    return v >= low && v <= high;
}

}  // namespace

const b2Vec2 KitchenCloth::kOffAtBottom{-10.9467f, 0.291216f};
const b2Vec2 KitchenCloth::kOffAtTop{-14.9484f, 14.5316f};

KitchenPartMaker KitchenCloth::maker(Setup setup) {
    return [setup] { return std::make_unique<KitchenCloth>(setup); };
}

std::vector<RequiredName> KitchenCloth::requiredNames() const {
    return {requireBody("ClothSecond", b2_staticBody),
            requireBody("ClothThird"),
            requireBody("ClothFourth"),
            requireBody("bodyCircle", b2_dynamicBody),
            requireJoint("jointCloth", e_prismaticJoint),
            requireFixture("fixture0Sensor")};
}

void KitchenCloth::setUp(KitchenRoom& room, b2dJson& json) {
    BodyTags::set(json.getBodyByName("ClothSecond"), KitchenTag::ClothFoot);
    b2Body* marker = json.getBodyByName("ClothThird");
    BodyTags::set(marker, KitchenTag::ClothMarker);
    BodyTags::set(json.getBodyByName("ClothFourth"), KitchenTag::ClothAnchor);
    bodyCircle = json.getBodyByName("bodyCircle");
    // The cast is unchecked and relies on requiredNames asking for "jointCloth" as a prismatic
    // joint.
    clothJoint = static_cast<b2PrismaticJoint*>(json.getJointByName("jointCloth"));
    fixture0Sensor = json.getFixtureByName("fixture0Sensor");

    // The climbing rat faces the cloth on its left.
    armClimb2 = RatArmatures::add(room, "RatClimb", kClimbOrder, kClimbScale, false);
    arm::setScaleX(armClimb2, -kClimbScale);
    // The same animation is added twice so that donowCd can run movement 0 in one copy and
    // movement 1 in the other at the same time.
    armCupboard1 = RatArmatures::add(room, "CDAnimation", kCupboardOrder, kCupboardScale, true);
    armCupboard2 = RatArmatures::add(room, "CDAnimation", kCupboardOrder, kCupboardScale, false);
    const b2Vec2 at = marker->GetPosition();
    if (armCupboard1) armCupboard1->setPosition(at.x + kDoorsOffset.x, at.y + kDoorsOffset.y);
    if (armCupboard2) armCupboard2->setPosition(at.x + kLullabyOffset.x, at.y + kLullabyOffset.y);
}

void KitchenCloth::beginContact(KitchenRoom&, const BodyTags::Pair& pair, b2Contact*) {
    if (!pair.ratWith(KitchenTag::ClothFoot)) return;
    // A touch during the ride leaves clothTouch alone, so passing the foot does not count as a new
    // wish to get on.
    if (!arm::visible(armClimb2)) clothTouch = true;
    StaticInfo::isVisibleIam = true;
    StaticInfo::isrotated = false;
}

void KitchenCloth::endContact(KitchenRoom& room, const BodyTags::Pair& pair) {
    if (!pair.ratWith(KitchenTag::ClothFoot)) return;
    // A contact that ends during the ride does not clear clothTouch; getOff does that when the
    // ride is over.
    if (!arm::visible(armClimb2) && !room.arrivedBelow) clothTouch = false;
    StaticInfo::isVisibleIam = false;
}

void KitchenCloth::afterCamera(KitchenRoom&) {
    // Set afresh on each call, so the offer ends by itself once onClothTop falls. The early return
    // below leaves the button as the contacts set it.
    grabOffered = onClothTop;
    if (!onClothTop) return;
    // The action button, upside down, takes the rat back down the cloth.
    StaticInfo::isVisibleIam = true;
    StaticInfo::isrotated = true;
}

bool KitchenCloth::holdsRat(const KitchenRoom&) const {
    return arm::visible(armClimb2) || onClothTop;
}

void KitchenCloth::takeAction(KitchenRoom& room) {
    // From the top the same action starts the way down. onClothTop has to fall here, or
    // afterCamera would bring the upside-down button back.
    if (onClothTop) {
        onClothTop = false;
        StaticInfo::isVisibleIam = false;
        StaticInfo::isrotated = false;
    }
    arm::show(armClimb2);
    if (armClimb2) armClimb2->play(0, engine::LoopMode::AsAuthored);
    room.rat.setVelocity({0, 0});
    room.hideRatWalkersAndJump();
    StaticInfo::isVisibleIam = false;
    // The running motor also switches on the height checks in afterCheese, which skips them while
    // it is off.
    clothJoint->EnableMotor(true);
}

// True means the move is used up here. During the ride that holds for left and right too, so the
// rat cannot walk off the cloth.
bool KitchenCloth::refusedMove(KitchenRoom& room, int directionCode) {
    if (!arm::visible(armClimb2)) {
        if (setup_.poleRideHidesButton && directionCode == JoyUp && arm::visible(room.armClimb)) {
            StaticInfo::isVisibleIam = false;
            StaticInfo::isrotated = false;
        }
        return false;
    }
    if (directionCode == JoyUp) climb(room);
    if (directionCode == JoyDown) descend(room);
    return true;
}

void KitchenCloth::climb(KitchenRoom& room) {
    clothJoint->SetMotorSpeed(kUpSpeed);
    // With an upper limit of 8.6 the new window is 8.4 to 8.7. A step is taken only while the
    // result stays below kTop.
    const float upper = clothJoint->GetUpperLimit();
    if (upper + 0.1f >= kTop) return;
    clothJoint->EnableMotor(true);
    arm::show(armClimb2);
    room.hideRatWalkersAndJump();
    // The window moves up 0.1 a frame while up is held.
    clothJoint->SetLimits(upper - 0.2f, upper + 0.1f);
}

void KitchenCloth::descend(KitchenRoom& room) {
    onClothTop = false;
    grabOffered = false;
    StaticInfo::isrotated = false;
    StaticInfo::isVisibleIam = false;
    room.hideRatWalkersAndJump();
    clothJoint->SetMotorSpeed(kDownSpeed);
    // With a lower limit of 8.2 the new window is 8.15 to 8.3, and the lowered upper limit brings
    // the cloth down. The test looks 0.1 ahead but the step is 0.05, so the lower limit stays
    // above -0.95.
    const float lower = clothJoint->GetLowerLimit();
    if (lower - 0.1f > kBottom) clothJoint->SetLimits(lower - 0.05f, lower + 0.1f);
}

bool KitchenCloth::afterCheese(KitchenRoom& room) {
    if (!clothJoint->IsMotorEnabled() || !arm::visible(armClimb2)) return false;
    const float y = bodyCircle->GetPosition().y;
    if (within(y, kBottomLow, kBottomHigh)) return getOff(room, kOffAtBottom, 0, 0, false);
    // This band is about 0.15 high, a little more than the 0.1 that climb adds per call; with a
    // larger step the cloth could pass it without the rat getting off.
    if (within(y, kTopLow, kTopHigh)) return getOff(room, kOffAtTop, 8.2f, 8.6f, true);
    return false;
}

// Ends the ride at either end and leaves the rat facing right. Limits of 0 and 0 hold the joint
// still at the bottom, while 8.2 to 8.6 leave it some play at the top. Switching the motor off
// keeps afterCheese from getting the rat off again on its next call.
bool KitchenCloth::getOff(KitchenRoom& room, b2Vec2 at, float lower, float upper, bool onTop) {
    const RatArmatures& a = room.rat.arms;
    arm::hide(armClimb2);
    arm::hide(a.armLeft);
    arm::hide(a.armUp);
    arm::show(a.armRight);
    onClothTop = onTop;
    // At the top the cloth's end rests below its window, so getting back on does not get off.
    clothJoint->SetLimits(lower, upper);
    room.rat.teleport(at);
    arm::hide(a.armDown);
    clothTouch = false;
    clothJoint->EnableMotor(false);
    return true;
}

void KitchenCloth::placeArmatures(KitchenRoom&) {
    if (!armClimb2) return;
    // The drawing follows the same body whose height afterCheese tests.
    const b2Vec2 p = bodyCircle->GetPosition();
    armClimb2->setPosition(p.x, p.y);
}

void KitchenCloth::donowCd() {
    GameSound::playMusic(StaticInfo::catsleeping, true);
    // cheeseSafe returns this flag, so from here on this part counts the cheese as safe, whether
    // or not the cupboard armatures exist.
    cupboardOpen = true;
    arm::show(armCupboard1);
    arm::show(armCupboard2);
    if (armCupboard1) armCupboard1->play(0, engine::LoopMode::Off);
    if (armCupboard2) armCupboard2->play(1, engine::LoopMode::AsAuthored);
}
