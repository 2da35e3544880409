/*
 * Runs the table room, where the rat walks along the boards, climbs between them and picks
 * cheeses. Contacts raise two kinds of state: flags for the lower (atGo...) and upper (atOn...)
 * end of each of three climbs, and pick[] for the cheese in reach. Each roomUpdate offers the
 * cheese and adjusts the climb button through StaticInfo, then acts on the joystick code. A climb
 * begins in getOn, goes on in climbUp or climbDown while armClimb shows, and ends there once both
 * flags of that climb are set.
 */
#include "rooms/Kitchen8Table.h"

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/JoystickCodes.h"
#include "engine/Engine.h"
#include "engine/Picture.h"
#include "physics/SceneNames.h"
#include "rooms/BodyTags.h"
#include "rooms/RatArmatures.h"

// Static, so it can be read without a room object; each roomUpdate writes it anew, and it keeps
// its last value after the room is gone.
bool Kitchen8Table::showUpDown = false;

namespace {

constexpr float kKitchenFade = 2.0f;
constexpr float kGetOff = 6.0f;
constexpr float kClimbScale = 0.02f;
constexpr float kWalkerScale = 0.03f;
constexpr float kUpDownScale = 0.022f;
constexpr int kWalkerDepth = 11;
constexpr int kClimbDepth = 1;
constexpr int kGlowDepth = 2;
constexpr float kGlowScale = 0.1f;

// The order must match the TableTag values, which are given out as OnGround + i: index 3,
// GoSecond, gets OnGround + 3.
constexpr const char* kClimbEnds[] = {"OnGround", "GoFirst", "OnFirst", "GoSecond",
                                      "OnSecond", "GoThird", "OnThird"};
// Bodies, pictures and sensors share one index: k = 2 is bodyThird, Third and the sensors c3.1 and
// c3.2.
constexpr const char* kCheeseBodies[] = {"bodyFirst", "bodySecond", "bodyThird", "bodyForth",
                                         "bodyFifth"};
constexpr const char* kCheeseImages[] = {"First", "Second", "Third", "Forth", "Fifth"};
constexpr const char* kBoards[] = {"FirstLower", "FirstUpper", "SecondLevel2ndLower",
                                   "SecondLevel2ndUpper", "ThirdLevelNiche"};

std::string sensorName(int cheese, int side) {
    return "c" + std::to_string(cheese) + "." + std::to_string(side);
}

std::vector<RequiredName> tableNames() {
    std::vector<RequiredName> names = {requireBody("rat", b2_dynamicBody)};
    for (const char* fixture : {"ratFixt", "ratOne", "ratOne2"})
        names.push_back(requireFixture(fixture, "rat"));
    for (const char* body : kClimbEnds) names.push_back(requireBody(body));
    for (const char* body : kCheeseBodies) names.push_back(requireBody(body));
    for (const char* image : kCheeseImages) names.push_back(requireImage(image));
    for (const char* board : kBoards) names.push_back(requireFixture(board));
    for (int k = 1; k <= 5; ++k)
        for (int side : {1, 2}) names.push_back(requireFixture(sensorName(k, side)));
    return names;
}

SceneNamesRegistration tableFile(Kitchen8Table::kFile, tableNames());

// Works on a copy because a filter is changed through SetFilterData, which makes Box2D test
// existing contacts again. The group index is carried over unchanged.
void setFilter(b2Fixture* fixture, uint16 category, uint16 mask) {
    b2Filter filter = fixture->GetFilterData();
    filter.categoryBits = category;
    filter.maskBits = mask;
    fixture->SetFilterData(filter);
}
// Out of every contact, solid or sensor.
void switchOff(b2Fixture* fixture) {
    // Box2D wants each fixture's category bits in the other's mask. A category of zero has no bit
    // to match, so the test fails whatever the mask says, unless both fixtures share a positive
    // group index.
    setFilter(fixture, 0x0000, 0xFFFE);
}
void switchOn(b2Fixture* fixture) {
    // These are Box2D's default category and mask: contact with fixtures whose own filter accepts
    // category 1.
    setFilter(fixture, 0x0001, 0xFFFF);
}

engine::Armature* addArmature(engine::Node& room, const char* name, int depth, float scale,
                              bool visible) {
    engine::Armature* a = RatArmatures::add(room, name, 1, scale, visible);
    if (!a) return nullptr;
    a->setLocalDepth(depth);
    a->play(0);
    return a;
}

}  // namespace

engine::Vec2 Kitchen8Table::initialWorldOffset() const {
    return {416, 240};
}

float Kitchen8Table::initialWorldScale() const {
    return engine::Engine::instance().designSize().height / 50;
}

void Kitchen8Table::afterLoadProcessing(b2dJson* json) {
    fx_.firstLower = json->getFixtureByName("FirstLower");
    fx_.firstUpper = json->getFixtureByName("FirstUpper");
    fx_.secondLower = json->getFixtureByName("SecondLevel2ndLower");
    fx_.secondUpper = json->getFixtureByName("SecondLevel2ndUpper");
    fx_.thirdNiche = json->getFixtureByName("ThirdLevelNiche");
    fx_.ratFixt = json->getFixtureByName("ratFixt");
    fx_.ratOne = json->getFixtureByName("ratOne");
    for (int k = 0; k < 5; ++k) {
        cheeseBodies[k] = json->getBodyByName(kCheeseBodies[k]);
        // The value goes on the fixture, not the body, so one number tells both the cheese and the
        // side.
        json->getFixtureByName(sensorName(k + 1, 1))->GetUserData().pointer =
            TableTag::kCheeseLeft + k;
        json->getFixtureByName(sensorName(k + 1, 2))->GetUserData().pointer =
            TableTag::kCheeseRight + k;
    }
    for (int i = 0; i < 7; ++i)
        BodyTags::set(json->getBodyByName(kClimbEnds[i]), TableTag::OnGround + i);
    // Read once: actionButton measures the first and third climbs from GoFirst and the second from
    // GoSecond.
    goFirstX_ = json->getBodyByName("GoFirst")->GetPosition().x;
    goSecondX_ = json->getBodyByName("GoSecond")->GetPosition().x;

    armDown = addArmature(*this, "MouseMoveHouseDown", kWalkerDepth, kUpDownScale, false);
    armUp = addArmature(*this, "HouseUpMoveRat", kWalkerDepth, kUpDownScale, false);
    armClimb = addArmature(*this, "RatClimb", kClimbDepth, kClimbScale, false);
    armRight = addArmature(*this, "MovementLeftRight", kWalkerDepth, kWalkerScale, true);
    armLeft = addArmature(*this, "MovementLeftRight", kWalkerDepth, kWalkerScale, false);
    // Left and right use the same armature; a negative x scale mirrors it.
    arm::setScaleX(armLeft, -kWalkerScale);
    arm::pause(armRight);

    world->SetContactListener(this);
    directionCode = JoyNone;
    ratBody = json->getBodyByName("rat");
    BodyTags::set(ratBody, BodyTags::kRat);
    ratBody->SetFixedRotation(true);

    if (auto glow = engine::Picture::create("CheeseGlow.png")) {
        glow->setScale(kGlowScale);
        cheeseGlow = addChild(std::move(glow), kGlowDepth);
    }
    bindImages(*json);
    for (int k = 0; k < 5; ++k) {
        RUBEImageInfo* info = imageInfoNamed(kCheeseImages[k]);
        cheesePictures[k] = info ? info->sprite : nullptr;
    }
    // Reads ratBody, so it must come after the body is looked up.
    setImagePositionsFromPhysicsBodies();
}

void Kitchen8Table::BeginContact(b2Contact* contact) {
    const BodyTags::Pair tags = BodyTags::of(contact);
    for (int tag = TableTag::OnGround; tag <= TableTag::OnThird; ++tag) {
        if (tags.ratWith(tag)) {
            climbContact(tag);
            break;
        }
    }
    // The cheese sensors sit on untagged bodies: they are known by their fixture's value.
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (a->GetBody() == ratBody)
        cheeseContact(b);
    else if (b->GetBody() == ratBody)
        cheeseContact(a);
}

void Kitchen8Table::climbContact(int tag) {
    const auto climbFacing = [this](bool mirrored) {
        arm::setScaleX(armClimb, mirrored ? -kClimbScale : kClimbScale);
    };
    switch (tag) {
        case TableTag::OnGround:
            // The ground has no climb to offer, so this case returns before the button is shown;
            // it leads back only with CheeseDeRezo set.
            if (StaticInfo::CheeseDeRezo) backToKitchen = true;
            return;
        case TableTag::GoFirst:
            StaticInfo::isrotated = false;
            climbFacing(false);
            backToKitchen = false;
            atGoFirst = true;
            break;
        case TableTag::OnFirst:
            StaticInfo::isrotated = true;
            climbFacing(false);
            atOnFirst = true;
            break;
        case TableTag::GoSecond:
            // Reached with atOnFirst still set, the button points up the second climb; otherwise
            // it points down.
            StaticInfo::isrotated = !atOnFirst;
            climbFacing(true);
            atGoSecond = true;
            break;
        case TableTag::OnSecond:
            // At the top of the second place the button turns to point back down.
            StaticInfo::isrotated = true;
            climbFacing(true);
            atOnSecond = true;
            break;
        case TableTag::GoThird:
            StaticInfo::isrotated = false;
            climbFacing(false);
            atGoThird = true;
            break;
        default:  // OnThird
            StaticInfo::isrotated = true;
            climbFacing(false);
            atOnThird = true;
            break;
    }
    StaticInfo::isVisibleIam = true;
}

void Kitchen8Table::cheeseContact(b2Fixture* sensor) {
    const int value = static_cast<int>(sensor->GetUserData().pointer);
    for (int k = 0; k < 5; ++k) {
        if (!cheesePictures[k] || !cheesePictures[k]->isVisible()) continue;
        // Coming up to a cheese makes it the candidate; walking on past it clears it.
        if (value == TableTag::kCheeseLeft + k) {
            // Facing right at the left sensor means coming up to the cheese, so pick becomes true;
            // facing left there means having passed it, so false. The right sensor works the other
            // way round.
            pick[k] = !arm::visible(armLeft);
            return;
        }
        if (value == TableTag::kCheeseRight + k) {
            pick[k] = arm::visible(armLeft);
            return;
        }
    }
}

bool Kitchen8Table::setCurrentCheesePick() {
    // Takes the first candidate by index and stores it counted from 1: k = 2 gives whichCheese 3.
    // A false result means that none was in reach.
    for (int k = 0; k < 5; ++k) {
        if (!pick[k]) continue;
        StaticInfo::whichCheese = k + 1;
        pick[k] = false;
        if (cheesePictures[k]) cheesePictures[k]->setVisible(false);
        if (cheeseGlow) cheeseGlow->setVisible(false);
        return true;
    }
    return false;
}

void Kitchen8Table::roomUpdate(float) {
    returnToKitchen();
    offerCandidate();
    actionButton();
    showUpDown = arm::visible(armClimb);
    // Repeated each frame because touching an end during the climb makes climbContact show the
    // button again.
    if (showUpDown) StaticInfo::isVisibleIam = false;  // the arrows take the button's place
    switch (directionCode) {
        case JoyAction:
            getOn();
            break;
        case JoyLeft:
        case JoyRight:
            walk(directionCode);
            break;
        case JoyUp:
            if (arm::visible(armClimb)) climbUp();
            break;
        case JoyDown:
            if (arm::visible(armClimb)) climbDown();
            break;
        default:
            // Runs during a climb too, so letting go of the stick halts the rat between the ends.
            stand();
            break;
    }
}

void Kitchen8Table::returnToKitchen() {
    if (!backToKitchen || returning) return;
    returning = true;
    StaticInfo::fromWhere = EntryRoute::Handover;
    SceneFlow::goTo(SceneName::kitchenHost(8), kKitchenFade);
}

void Kitchen8Table::offerCandidate() {
    // Anything but -1 means a cheese is already chosen, and no other is offered until the value is
    // reset.
    if (StaticInfo::whichCheese != -1) return;
    for (int k = 0; k < 5; ++k) {
        if (!pick[k]) continue;
        StaticInfo::showImageButton = true;
        if (cheeseGlow) {
            cheeseGlow->setVisible(true);
            const b2Vec2& at = cheeseBodies[k]->GetPosition();
            cheeseGlow->setPosition(at.x, at.y);
        }
        return;
    }
    if (cheeseGlow) cheeseGlow->setVisible(false);
    StaticInfo::showImageButton = false;
}

void Kitchen8Table::actionButton() {
    const float x = ratBody->GetPosition().x;
    const float f = goFirstX_, s = goSecondX_;
    const bool leftOfFirst = x < f - kButtonReach;
    const bool rightOfSecond = x > s + kButtonReach;
    // The climbs are tested from the third down to the first, and at most one branch runs. Past
    // kButtonReach on the far side the button goes: with GoFirst at x = 10 and a reach of 2, say,
    // it hides left of 8. Nothing here shows it again; touching an end does.
    if (atOnThird && !atGoThird) {
        if (leftOfFirst)
            StaticInfo::isVisibleIam = false;
        else
            arm::setScaleX(armClimb, kClimbScale);
    } else if (atGoThird && !atOnSecond) {
        if (leftOfFirst)
            StaticInfo::isVisibleIam = false;
        else
            StaticInfo::isrotated = false;
    } else if (atOnSecond && !atOnThird && !atGoThird) {
        if (rightOfSecond)
            StaticInfo::isVisibleIam = false;
        else
            StaticInfo::isrotated = true;
    } else if (atGoSecond && !atOnFirst) {
        if (rightOfSecond)
            StaticInfo::isVisibleIam = false;
        else
            StaticInfo::isrotated = false;
    } else if (atOnFirst && !atGoSecond) {
        if (leftOfFirst)
            StaticInfo::isVisibleIam = false;
        else
            StaticInfo::isrotated = true;
    } else if (atGoFirst) {
        if (leftOfFirst) {
            StaticInfo::isVisibleIam = false;
        } else {
            StaticInfo::isrotated = false;
            arm::setScaleX(armClimb, kClimbScale);
        }
    }
}

void Kitchen8Table::getOn() {
    // Lower ends come first, then upper ends from the top: with atGoSecond and atOnSecond both
    // set, index 1 wins.
    bool* const order[] = {&atGoFirst, &atGoSecond, &atGoThird,
                           &atOnThird, &atOnSecond, &atOnFirst};
    int first = 0;
    while (first < 6 && !*order[first]) ++first;
    if (first == 6) return;
    arm::show(armClimb);
    arm::hide(armLeft);
    arm::hide(armRight);
    switch (first) {
        case 0:
            // This board stays out of contact during the climb until climbUp switches it back on
            // at the top.
            switchOff(fx_.firstLower);
            break;
        case 1: {
            b2Filter filter = fx_.secondUpper->GetFilterData();
            filter.categoryBits = 0x0000;
            filter.maskBits = 0x0000;
            // setFilter carries the group index over, so this 1 remains after later switchOff and
            // switchOn calls on the board.
            filter.groupIndex = 1;
            fx_.secondUpper->SetFilterData(filter);
            switchOff(fx_.secondLower);
            break;
        }
        case 2:
            switchOff(fx_.thirdNiche);
            break;
        case 3:
            break;
        case 4:
            switchOff(fx_.secondUpper);
            switchOff(fx_.secondLower);
            break;
        default:
            switchOff(fx_.firstUpper);
            break;
    }
}

bool Kitchen8Table::onAnyPlace() const {
    return atGoFirst || atOnFirst || atGoSecond || atOnSecond || atGoThird || atOnThird;
}

// Clears every end flag but the one given.
void Kitchen8Table::leaveAll(bool* kept) {
    // Compares addresses, so the kept flag ends up true whatever it was before.
    for (bool* flag : {&atGoFirst, &atOnFirst, &atGoSecond, &atOnSecond, &atGoThird, &atOnThird})
        *flag = flag == kept;
}

void Kitchen8Table::climbUp() {
    if (onAnyPlace()) {
        arm::hide(armDown);
        arm::hide(armRight);
        arm::hide(armLeft);
        setVelocity({0, kClimb});
    }
    // Both flags set means the rat has come from the lower end and touched the upper one. Say
    // getOn ran with atGoFirst: contact with OnFirst adds atOnFirst, the climb ends, the board
    // turns solid and the push takes the rat off to the left. With atOnFirst alone the rat set out
    // from the top, so the flag moves to atGoFirst and the next touch of the top completes the
    // pair.
    if (arm::visible(armClimb) && atOnFirst && atGoFirst) {
        leaveAll(&atOnFirst);
        switchOn(fx_.firstLower);
        setVelocity({-kGetOff, 0});
        arm::hide(armClimb);
        arm::show(armLeft);
    } else if (atOnFirst) {
        atGoFirst = true;
        atOnFirst = false;
    }
    if (arm::visible(armClimb) && atOnSecond && atGoSecond) {
        leaveAll(&atOnSecond);
        setVelocity({kGetOff, 0});
        arm::hide(armClimb);
        arm::show(armRight);
        switchOn(fx_.secondLower);
    } else if (atOnSecond) {
        atOnSecond = false;
        atGoSecond = true;
    }
    if (arm::visible(armClimb) && atOnThird && atGoThird) {
        leaveAll(&atOnThird);
        // Set after the second climb's test, which would otherwise turn it into atGoSecond in this
        // same call. getOn looks at atOnThird first, so the third climb still takes precedence.
        atOnSecond = true;
        setVelocity({-kGetOff, 0});
        arm::hide(armClimb);
        arm::show(armLeft);
        switchOn(fx_.thirdNiche);
    } else if (atOnThird) {
        atOnThird = false;
        atGoThird = true;
    }
}

void Kitchen8Table::climbDown() {
    if (onAnyPlace()) {
        arm::hide(armDown);
        arm::hide(armRight);
        arm::hide(armLeft);
        setVelocity({0, -kClimb});
    }
    // The pairing is the same as in climbUp, with the lower flag kept. At the foot of the third
    // climb the rat stops instead of being pushed aside, and the button is hidden.
    if (arm::visible(armClimb) && atGoThird && atOnThird) {
        leaveAll(&atGoThird);
        arm::hide(armClimb);
        arm::show(armLeft);
        StaticInfo::isVisibleIam = false;
        switchOn(fx_.thirdNiche);
        setVelocity({0, 0});
    } else if (atGoThird) {
        // With the lower flag alone, it moves to atOnThird and the rat halts for this update; the
        // next one moves it down if down is still held.
        atOnThird = true;
        atGoThird = false;
        setVelocity({0, 0});
    }
    if (arm::visible(armClimb) && atGoSecond && atOnSecond) {
        leaveAll(&atGoSecond);
        setVelocity({kGetOff, 0});
        arm::hide(armClimb);
        arm::show(armRight);
        switchOn(fx_.secondUpper);
    } else if (atGoSecond) {
        atOnSecond = true;
        atGoSecond = false;
    }
    if (arm::visible(armClimb) && atOnFirst && atGoFirst) {
        leaveAll(&atGoFirst);
        setVelocity({-kGetOff, 0});
        arm::hide(armClimb);
        arm::show(armLeft);
        switchOn(fx_.firstUpper);
    } else if (atGoFirst) {
        atGoFirst = false;
        atOnFirst = true;
    }
}

void Kitchen8Table::walk(int direction) {
    // A climb ends only in climbUp or climbDown, which switch boards back on; walking off midway
    // would skip that.
    if (arm::visible(armClimb)) return;
    const bool left = direction == JoyLeft;
    arm::hide(armDown);
    arm::hide(armUp);
    fx_.ratFixt->SetSensor(false);
    fx_.ratOne->SetSensor(false);
    arm::show(left ? armLeft : armRight);
    arm::hide(left ? armRight : armLeft);
    arm::resume(left ? armLeft : armRight);
    setVelocity({left ? -kWalk : kWalk, 0});
}

void Kitchen8Table::stand() {
    for (engine::Armature* a : {armDown, armUp, armLeft, armRight}) arm::pause(a);
    setVelocity({0, 0});
}

void Kitchen8Table::setImagePositionsFromPhysicsBodies() {
    BasicRUBELayer::setImagePositionsFromPhysicsBodies();
    const b2Vec2& p = ratBody->GetPosition();
    // Hidden armatures follow too, so a change of armature shows the new one in the right place.
    for (engine::Armature* a : {armUp, armDown, armLeft, armRight, armClimb})
        if (a) a->setPosition(p.x, p.y);
}
