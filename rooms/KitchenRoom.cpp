/*
 * Runs the kitchen that all levels share: the rat rides the pole between floor and worktop, trips
 * at the table's edge, eats the cheese and leaves by the door. Contacts arrive during the world
 * step and mostly raise flags; roomUpdate acts on them afterwards in a fixed order, and the moves
 * that teleport the rat happen there. The level's parts are asked at set points and can hold,
 * replace or end the core's steps. Animation handlers finish what a step began, such as the meal
 * or the fall. Start-up code also registers the names each scene file must contain.
 */
#include "rooms/KitchenRoom.h"

#include "app/GameSound.h"
#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/JoystickCodes.h"
#include "engine/Armature.h"
#include "engine/Engine.h"
#include "physics/SceneNames.h"
#include "rooms/KitchenTags.h"

namespace {

constexpr int kFloorOrder = 1;
constexpr int kWorktopOrder = 5;
constexpr float kTripOffset = 2;
constexpr uint16 kOnCategory = 0x0001, kOnMask = 0xFFFF;
// Without a category bit a fixture fails Box2D's mask test against any other, whatever the other's
// mask holds: 0x0000 & 0xFFFF is 0.
constexpr uint16 kOffCategory = 0x0000, kOffMask = 0xFFFE;

const char* const kWorktopFixtures[] = {"fixture5SEnsor", "fixtureTheSensor", "fixture6bb",
                                        "UpperFixed",     "PlateFix",         "bodySensor"};

std::vector<RequiredName> kitchenNames(bool withPlate) {
    std::vector<RequiredName> names = {requireBody("rat", b2_dynamicBody),
                                       requireFixture("ratFixt", "rat"),
                                       requireFixture("ratOne", "rat"),
                                       requireFixture("ratOne2", "rat"),
                                       requireBody("ratClimb", b2_dynamicBody),
                                       requireJoint("joint0", e_prismaticJoint),
                                       requireBody("sensor"),
                                       requireBody("DoorWay"),
                                       requireBody("onSurface"),
                                       requireBody("sensorFixedIssue"),
                                       requireBody("bodySensTable"),
                                       requireBody("bodySensor"),
                                       requireBody("bodyDownIssue"),
                                       requireFixture("fixture6Sensor"),
                                       requireFixture("fixture3Sensor"),
                                       requireFixture("bodyS"),
                                       requireFixture("sensorFixedFix"),
                                       requireImage("cheese")};
    for (const char* fixture : kWorktopFixtures) names.push_back(requireFixture(fixture));
    if (withPlate) names.push_back(requireBody("Plate"));
    return names;
}

[[maybe_unused]] const bool registered = [] {
    for (int level = 1; kitchenLevel(level); ++level) {
        const KitchenLevel& kitchen = *kitchenLevel(level);
        std::vector<RequiredName> names =
            kitchenNames(kitchen.cheeseStep != KitchenLevel::CheeseStep::NoPlate);
        // Each part is built only to be asked for its names and is gone before the inner loop's
        // body runs, so requiredNames may not depend on setUp.
        for (const KitchenPartMaker& make : kitchen.parts)
            for (RequiredName& name : make()->requiredNames()) names.push_back(std::move(name));
        SceneNames::add(kitchen.sceneFile, names);
    }
    return true;
}();

// The fixture of `body` in this contact, or null.
b2Fixture* fixtureOf(b2Contact* contact, b2Body* body) {
    if (contact->GetFixtureA()->GetBody() == body) return contact->GetFixtureA();
    if (contact->GetFixtureB()->GetBody() == body) return contact->GetFixtureB();
    return nullptr;
}

// The fixture tagged `tag` in this contact, or null.
b2Fixture* fixtureTagged(b2Contact* contact, int tag) {
    for (b2Fixture* f : {contact->GetFixtureA(), contact->GetFixtureB()})
        if (BodyTags::of(f->GetBody()) == tag) return f;
    return nullptr;
}

bool solid(const b2Fixture* f) {
    return f && !f->IsSensor();
}

void setFilter(b2Fixture* f, uint16 category, uint16 mask) {
    b2Filter filter = f->GetFilterData();
    filter.categoryBits = category;
    filter.maskBits = mask;
    f->SetFilterData(filter);
}

}  // namespace

TopDownConstants KitchenRoom::ratConstants() {
    TopDownConstants k;
    k.walkerScale = 0.03f;
    k.upDownScale = 0.022f;
    k.jumpScale = 0.03f;
    k.globalDepth = 0;  // drawn among the room's pictures: behind the worktop front downstairs
    k.walkSpeed = KitchenRoom::kWalk;
    k.diagonalRise = KitchenRoom::kDiagonalRise;
    k.straightJump = 7;
    k.sideJump = {4, 4};
    k.hopSpeed = 1;
    k.arcHeight = 3;
    k.jumpOffset = 1;
    k.pauseJumpEveryLoop = true;
    return k;
}

const b2Vec2 KitchenRoom::kTopDismount{14.1662f, -0.5f};
const b2Vec2 KitchenRoom::kBottomDismount{12.2305f, -17.7755f};

KitchenRoom::KitchenRoom(const KitchenLevel& level) : rat(ratConstants()), level_(level) {
    for (const KitchenPartMaker& make : level.parts) parts_.push_back(make());
}

KitchenRoom::~KitchenRoom() = default;

engine::Vec2 KitchenRoom::initialWorldOffset() const {
    return {416, 240};
}

float KitchenRoom::initialWorldScale() const {
    // Fifty world units fill the design height: a height of 480 would give a scale of 9.6.
    return engine::Engine::instance().designSize().height / 50;
}

void KitchenRoom::afterLoadProcessing(b2dJson* json) {
    for (const char* name : kWorktopFixtures) worktopSet.push_back(json->getFixtureByName(name));
    upperFixed_ = json->getFixtureByName("UpperFixed");
    fixture6Sensor_ = json->getFixtureByName("fixture6Sensor");
    ratFixtures_ = {json->getFixtureByName("ratFixt"), json->getFixtureByName("ratOne"),
                    json->getFixtureByName("ratOne2")};
    BodyTags::set(json->getBodyByName("bodySensTable"), KitchenTag::SensTable);
    BodyTags::set(json->getBodyByName("bodySensor"), KitchenTag::TableEdge);
    BodyTags::set(json->getBodyByName("DoorWay"), KitchenTag::DoorWay);
    climbBody = json->getBodyByName("ratClimb");
    BodyTags::set(climbBody, KitchenTag::Pole);
    BodyTags::set(json->getBodyByName("onSurface"), KitchenTag::Surface);
    BodyTags::set(json->getBodyByName("Plate"), KitchenTag::Plate);
    BodyTags::set(json->getBodyByName("sensorFixedIssue"), KitchenTag::PoleFoot);
    liftJoint = static_cast<b2PrismaticJoint*>(json->getJointByName("joint0"));

    setUpArmatures();
    rat.setUp(*this, *json);
    world->SetContactListener(this);
    directionCode = JoyNone;
    rat.facing = -1;
    BodyTags::set(json->getBodyByName("bodyDownIssue"), KitchenTag::DownIssue);
    BodyTags::set(json->getBodyByName("sensor"), KitchenTag::TopStop);
    for (auto& part : parts_) part->setUp(*this, *json);

    bindImages(*json);
    cheeseImage = imageInfoNamed("cheese");
    // A cheese eaten on an earlier visit stays gone.
    if (level_.levelFlag && *level_.levelFlag) hideCheese();
    for (auto& part : parts_) part->picturesBound(*this);
    setImagePositionsFromPhysicsBodies();
}

void KitchenRoom::setUpArmatures() {
    // The walkers and the jump come with the rat; these three are the kitchen's own.
    armCheese = RatArmatures::add(*this, "CheeseEating", kFloorOrder, 0.015f, false);
    armTrip = RatArmatures::add(*this, "TableTrip", kFloorOrder, 0.072f, false);
    armClimb = RatArmatures::add(*this, "RatClimb", kWorktopOrder, 0.02f, false);
    if (armClimb) armClimb->play(0, engine::LoopMode::AsAuthored);
    if (armCheese)
        armCheese->setMovementHandler([this](engine::Armature*, engine::MovementEvent type,
                                             const std::string&) { animationEvent(type); });
    if (armTrip)
        armTrip->setMovementHandler([this](engine::Armature*, engine::MovementEvent type,
                                           const std::string&) { animationEventFall(type); });
}

// Box2D calls this inside the world step, while the world is locked and bodies must not be moved.
// The rules here therefore raise flags, or at most hide the cheese's sprite, and leave the rest to
// frameSteps. A contact with an untagged body on either side is dropped before the parts see it.
void KitchenRoom::BeginContact(b2Contact* contact) {
    const BodyTags::Pair pair = BodyTags::of(contact);
    if (pair.a == 0 || pair.b == 0) return;
    const b2Fixture* ratFixture = fixtureOf(contact, rat.ratBody);
    if (pair.ratWith(KitchenTag::Pole)) {
        if (!arm::visible(armClimb) && !arrivedBelow) nearClimb = true;
        StaticInfo::isVisibleIam = true;
        StaticInfo::isrotated = false;
    }
    // topDismount sets this lock, and it is lifted when the rat reaches this body upstairs. Until
    // then a touch of the table's edge is ignored, so arriving from the pole does not end in a
    // trip.
    if (pair.ratWith(KitchenTag::SensTable) && !onLowerLevel && upWalkLocked) upWalkLocked = false;
    // The speed is compared exactly, so it must have been set from kPoleUpSpeed itself. A lift
    // that meets the stop while going down changes nothing.
    if (pair.is(KitchenTag::Pole, KitchenTag::TopStop) &&
        liftJoint->GetMotorSpeed() == kPoleUpSpeed && !climbAtTop) {
        nearClimb = false;
        climbAtTop = true;
    }
    // Whether the plate is closed is asked only at the moment of touch. A touch refused then is
    // not remembered; a new contact has to begin.
    if (pair.ratWith(KitchenTag::Plate) && !onLowerLevel &&
        solid(fixtureTagged(contact, KitchenTag::Plate)) && !partsClosePlate()) {
        cheeseReached = true;
        hideCheese();
    }
    if (pair.ratWith(KitchenTag::Surface)) onSurface = true;
    if (pair.ratWith(KitchenTag::TableEdge) && solid(ratFixture) && !onLowerLevel &&
        !upWalkLocked && upstairs)
        tripTouch = true;
    // The foot counts as a climb from below until the rat has arrived on top, and as one from
    // above afterwards. tripStart accepts either flag.
    if (pair.ratWith(KitchenTag::PoleFoot)) {
        if (solid(ratFixture) && !onLowerLevel) {
            if (arrivedOnTop) {
                climbFromAbove = true;
                if (!arm::visible(armClimb) && !arrivedBelow) nearClimb = true;
            } else {
                climbEngaged = true;
            }
        }
        StaticInfo::isVisibleIam = true;
        StaticInfo::isrotated = true;
    }
    // The left walker must be showing when the contact begins; otherwise nothing is set until a
    // new contact.
    if (pair.ratWith(KitchenTag::DoorWay) && solid(ratFixture) && arm::visible(rat.arms.armLeft))
        doorReached = true;
    for (auto& part : parts_) part->beginContact(*this, pair, contact);
}

void KitchenRoom::EndContact(b2Contact* contact) {
    const BodyTags::Pair pair = BodyTags::of(contact);
    if (pair.a == 0 || pair.b == 0) return;
    if (pair.ratWith(KitchenTag::PoleFoot)) StaticInfo::isVisibleIam = false;
    if (pair.ratWith(KitchenTag::Surface)) onSurface = false;
    if (pair.ratWith(KitchenTag::Pole)) {
        if (!arm::visible(armClimb) && !arrivedBelow) nearClimb = false;
        StaticInfo::isVisibleIam = false;
    }
    for (auto& part : parts_) part->endContact(*this, pair);
}

void KitchenRoom::roomUpdate(float) {
    // The first part to return true also keeps the later parts from being asked, and the door
    // check and the camera are skipped for that frame.
    for (auto& part : parts_)
        if (part->beforeCore(*this)) return;
    frameSteps();
}

// In the chain below, || stops at the first step that returns true, so its order is a list of
// priorities. A slide to the left thus shuts out jumping, eating and walking until it is over,
// while slideRightStep stands outside the chain and lets the other steps go on.
void KitchenRoom::frameSteps() {
    rat.superviseJump(directionCode);
    checkDoorway();
    moveCamera();
    for (auto& part : parts_) part->afterCamera(*this);
    slideRightStep();
    switchLevel();
    if (StaticInfo::HideCheese) hideCheese();
    // Each of these ends the frame's logic when it acts.
    if (slideLeftStep() || jumpPress() || tripStart() || eatCheese() || partsAfterCheese() ||
        bottomDismount() || topDismount() || getOnPole())
        return;
    walkOrRide();
}

void KitchenRoom::checkDoorway() {
    if (!doorReached || leaving) return;
    // loseLife shares this flag: whichever comes first, door or mishap, bars the other. It also
    // keeps doorReached, which stays set, from starting the scene change again.
    leaving = true;
    StaticInfo::fromWhere = EntryRoute::FromKitchenToLobby;
    SceneFlow::goTo(level_.doorLeadsTo, 2.0f);
}

void KitchenRoom::moveCamera() {
    const float x = rat.arms.armUp ? rat.arms.armUp->position().x : rat.ratBody->GetPosition().x;
    if (x > kCameraLine)
        setPositionX(level_.cameraRight);
    else if (x < kCameraLine)
        setPositionX(kCameraLeft);
}

void KitchenRoom::slideRightStep() {
    if (!slideRight) return;
    const float x = rat.ratBody->GetPosition().x;
    // Moves a fixed distance per frame, not per second, and can end up to one kSlideStep beyond
    // the limit. UpperFixed, which topDismount made a sensor, turns solid only once the rat is
    // past it.
    if (x <= kSlideRightEnd) {
        rat.teleport({x + kSlideStep, kWorktopLane});
    } else {
        slideRight = false;
        upperFixed_->SetSensor(false);
    }
}

void KitchenRoom::switchLevel() {
    if (!onLowerLevel && prevOnLowerLevel) {
        for (b2Fixture* f : worktopSet) setFilter(f, kOnCategory, kOnMask);
        setDrawOrder(kWorktopOrder);
    } else if (onLowerLevel && !prevOnLowerLevel) {
        for (b2Fixture* f : worktopSet) setFilter(f, kOffCategory, kOffMask);
        setDrawOrder(kFloorOrder);
        // setDrawOrder leaves the climbing armature out, so it keeps the worktop's depth while the
        // walkers take the floor's.
        if (armClimb) armClimb->setLocalDepth(kWorktopOrder);
    }
    prevOnLowerLevel = onLowerLevel;
}

void KitchenRoom::setDrawOrder(int depth) {
    const RatArmatures& a = rat.arms;
    for (engine::Armature* arm :
         {a.armRight, a.armLeft, armTrip, a.armUp, a.armDown, armCheese, a.armJump})
        if (arm) arm->setLocalDepth(depth);
}

bool KitchenRoom::slideLeftStep() {
    if (!slideLeft) return false;
    arm::show(rat.arms.armLeft);
    rat.setVelocity({0, 0});
    const float x = rat.ratBody->GetPosition().x;
    if (x < kSlideLeftEnd) {
        // The closing frame moves nothing but still returns true. With onSurface and arrivedBelow
        // both set, jumpPress refuses to jump.
        slideLeft = false;
        onSurface = true;
    } else {
        rat.teleport({x - kSlideStep, kFloorLane});
    }
    return true;
}

bool KitchenRoom::jumpPress() {
    if (jumpCode != JoyJump) return false;
    // The action button goes on to the pole and the walks.
    if (directionCode != JoyNone && !isWalkDirection(directionCode)) return false;
    // A refused jump returns true as well, so pressing jump in one of these states also keeps the
    // rat from walking in that frame.
    if (arm::visible(armClimb) || arm::visible(rat.arms.armJump) || arm::visible(armTrip) ||
        arm::visible(armCheese) || (arrivedBelow && onSurface) || rat.jumping || partsHoldRat())
        return true;
    rat.move(directionCode, JoyJump);
    return true;
}

void KitchenRoom::replaceFirstWalker() {
    const RatArmatures& a = rat.arms;
    const std::pair<engine::Armature*, int> walkers[] = {{a.armRight, TopDownRat::kRight},
                                                         {a.armLeft, TopDownRat::kLeft},
                                                         {a.armUp, TopDownRat::kUp},
                                                         {a.armDown, TopDownRat::kDown}};
    // At most one walker is hidden. Its facing is kept so that animationEvent can bring the same
    // one back after the meal; with none visible the old facing stays.
    for (const auto& [walker, facing] : walkers) {
        if (!arm::visible(walker)) continue;
        arm::hide(walker);
        rat.facing = facing;
        return;
    }
}

bool KitchenRoom::tripStart() {
    if (!(climbFromAbove || climbEngaged) || !tripTouch || tripStarted) return false;
    // A trip held back is not lost: tripTouch stays set, so it can start in a later frame, once no
    // part objects.
    for (const auto& part : parts_)
        if (part->holdsTrip(*this)) return false;
    arm::show(armTrip);
    if (armTrip) armTrip->play(0, engine::LoopMode::AsAuthored);
    replaceFirstWalker();
    tripStarted = true;
    return true;
}

bool KitchenRoom::eatCheese() {
    using Step = KitchenLevel::CheeseStep;
    if (!cheeseReached || cheeseEaten) return false;
    const bool flagSet = level_.levelFlag && *level_.levelFlag;
    switch (level_.cheeseStep) {
        case Step::OncePerLevel:
            if (flagSet || StaticInfo::HideCheese) return false;
            break;
        case Step::EveryVisit:
            if (StaticInfo::HideCheese) return false;
            break;
        case Step::UntilSettled:
            if (flagSet || StaticInfo::cheeseAten) return false;
            break;
        case Step::NoPlate:
            return false;
    }
    if (level_.cheeseStep != Step::EveryVisit || !flagSet)
        GameSound::playEffect(StaticInfo::cheeseSound);
    // When a part calls the cheese unsafe the rat still eats, but earns no points, and the level's
    // flag and cheeseAten stay as they were.
    if (cheeseSafe()) {
        StaticInfo::cheeseAten = true;  // settles the countdown
        // With a total of 60 and a timer of 45 this gives 15 * 10 + 100 = 250. The cache is handed
        // the bonus alone, not the new score.
        const int bonus = (StaticInfo::GlobalTotalTime - StaticInfo::GlobalTimer) * 10 + 100;
        StaticInfo::Score += bonus;
        StaticInfo::saveScoreCache(bonus);
        if (level_.levelFlag) *level_.levelFlag = true;
    }
    arm::show(armCheese);
    cheeseEaten = true;
    arm::playLooping(armCheese);
    replaceFirstWalker();
    return true;
}

bool KitchenRoom::bottomDismount() {
    const float y = climbBody->GetPosition().y;
    // The height is tested as a range, ends included, because the lift moves in steps and could
    // pass over a single exact value.
    if (y < kBottomLow || y > kBottomHigh || !liftJoint->IsMotorEnabled() ||
        liftJoint->GetMotorSpeed() != kPoleDownSpeed || !climbEngaged || arrivedBelow ||
        !arm::visible(armClimb))
        return false;
    const RatArmatures& a = rat.arms;
    arm::hide(armClimb);
    arm::hide(a.armRight);
    arm::hide(a.armUp);
    arm::show(a.armLeft);
    rat.teleport(kBottomDismount);
    arm::hide(a.armDown);
    upstairs = false;
    // slideLeftStep sets this speed back to zero when it first runs, and from then on moves the
    // rat by teleports.
    rat.setVelocity({-15, 0});
    slideLeft = true;
    fixture6Sensor_->SetSensor(true);
    // The cleared climb flag and the stopped motor keep this dismount from repeating in the next
    // frame, and arrivedBelow stops a touch of the pole from raising nearClimb again.
    climbEngaged = false;
    nearClimb = false;
    arrivedBelow = true;
    liftJoint->EnableMotor(false);
    return true;
}

bool KitchenRoom::topDismount() {
    if (!climbAtTop || arrivedOnTop || liftJoint->GetMotorSpeed() != kPoleUpSpeed) return false;
    upstairs = true;
    rat.teleport(kTopDismount);
    slideRight = true;
    arrivedOnTop = true;
    climbAtTop = false;
    upWalkLocked = true;
    // As sensors these would fail the solid tests in BeginContact, and the table's edge, the
    // pole's foot and the door would not answer to them.
    for (b2Fixture* f : {ratFixtures_.ratFixt, ratFixtures_.ratOne, ratFixtures_.ratOne2})
        f->SetSensor(false);
    upperFixed_->SetSensor(true);
    arm::show(rat.arms.armRight);
    arm::hide(armClimb);
    return true;
}

bool KitchenRoom::getOnPole() {
    for (auto& part : parts_) {
        // A part that owns the action button shuts out the pole even while the button is not
        // pressed, and the parts after it are not asked.
        if (!part->ownsAction(*this)) continue;
        if (directionCode != JoyAction) return false;
        part->takeAction(*this);
        return true;
    }
    if (!nearClimb || directionCode != JoyAction) return false;
    if (!arrivedOnTop)
        climbEngaged = true;
    else
        climbFromAbove = true;
    arm::show(armClimb);
    rat.setVelocity({0, 0});
    hideRatWalkersAndJump();
    return true;
}

void KitchenRoom::hideRatWalkersAndJump() {
    const RatArmatures& a = rat.arms;
    for (engine::Armature* arm : {a.armJump, a.armRight, a.armUp, a.armLeft, a.armDown})
        arm::hide(arm);
}

void KitchenRoom::hideCheese() {
    // Only the sprite goes. The plate still makes contacts, so it is cheeseEaten that prevents a
    // second meal.
    if (cheeseImage && cheeseImage->sprite) cheeseImage->sprite->setVisible(false);
}

bool KitchenRoom::partsHoldRat() const {
    if (ratFrozen) return true;
    for (const auto& part : parts_)
        if (part->holdsRat(*this)) return true;
    return false;
}

bool KitchenRoom::partsClosePlate() const {
    for (const auto& part : parts_)
        if (part->closesPlate(*this)) return true;
    return false;
}

bool KitchenRoom::partsAfterCheese() {
    for (auto& part : parts_)
        if (part->afterCheese(*this)) return true;
    return false;
}

bool KitchenRoom::partsTakeRefused(int direction) {
    for (auto& part : parts_)
        if (part->refusedMove(*this, direction)) return true;
    return false;
}

bool KitchenRoom::cheeseSafe() const {
    // One part's refusal is enough; a level without parts, such as level 1, counts as safe.
    for (const auto& part : parts_)
        if (!part->cheeseSafe(*this)) return false;
    return true;
}

bool KitchenRoom::ratSolidIn(b2Contact* contact) const {
    return solid(fixtureOf(contact, rat.ratBody));
}

void KitchenRoom::animationEvent(engine::MovementEvent type) {
    if (type != engine::MovementEvent::LoopComplete) return;
    // The animation loops, so it is paused at its first completed round, before a part may take
    // the rat over.
    arm::pause(armCheese);
    arm::hide(armCheese);
    for (auto& part : parts_)
        if (part->afterEating(*this)) return;
    // Only a straight facing has a walker to go back to.
    if (rat.facing >= TopDownRat::kRight && rat.facing <= TopDownRat::kDown)
        arm::show(rat.facingArmature());
}

void KitchenRoom::animationEventFall(engine::MovementEvent type) {
    if (type != engine::MovementEvent::LoopComplete) return;
    // Paused but left visible, which makes jumpPress go on refusing jumps.
    arm::pause(armTrip);
    loseLife();
}

void KitchenRoom::loseLife() {
    // One life per mishap, however often its animation reports.
    if (leaving) return;
    leaving = true;
    GameSound::playEffect(StaticInfo::lifelost);
    StaticInfo::cheeseAten = true;
    // Read before the subtraction: with 1 life left the count falls to 0 and the rat goes to the
    // hub, with 0 it falls to -1 and no scene change starts here.
    const bool lifeLeft = StaticInfo::livesLeft >= 1;
    --StaticInfo::livesLeft;
    if (!lifeLeft) return;  // the HUD sees the lives run out and ends the game
    StaticInfo::fromWhere = level_.deathRoute;
    SceneFlow::goTo(SceneName::kHub, 2.0f);
}

void KitchenRoom::setImagePositionsFromPhysicsBodies() {
    // The pictures go first and the parts last, so a part can overrule a position set here.
    BasicRUBELayer::setImagePositionsFromPhysicsBodies();
    rat.placeArmatures();
    const b2Vec2 p = rat.ratBody->GetPosition();
    if (armCheese) armCheese->setPosition(p.x, p.y);
    // With the rat at (10, -5) the trip is drawn at (8, -7).
    if (armTrip) armTrip->setPosition(p.x - kTripOffset, p.y - kTripOffset);
    if (armClimb) {
        const b2Vec2 c = climbBody->GetPosition();
        armClimb->setPosition(c.x, c.y);
    }
    for (auto& part : parts_) part->placeArmatures(*this);
}
