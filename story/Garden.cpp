/*
 * Runs the garden as a state machine fed by contacts and joystick codes. The contact callbacks set
 * flags for the roses and the two exit bodies, and roomUpdate acts on them once a frame in a fixed
 * order. The first jump unlocks walking, walking brings the rat to a rose, and a pick from outside
 * through setCurrentRosePick opens the slide that ends in the hub. Jumps and the slide move the
 * body partly by velocity and partly by small teleports, so several constants are distances per
 * frame and not speeds. StaticInfo carries the grab button's state and the exit permission between
 * this room and its host scene.
 */
#include "story/Garden.h"

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/JoystickCodes.h"
#include "engine/Armature.h"
#include "engine/Engine.h"
#include "engine/Picture.h"
#include "physics/SceneNames.h"
#include "rooms/BodyTags.h"

namespace {

constexpr float kHubFade = 2.0f;
constexpr int kArmatureDepth = 3;
constexpr int kUpperInFront = 20;
constexpr int kUpperBehind = 0;
constexpr float kWalk = 6.0f;
constexpr float kDiagonalRise = 2.0f;
constexpr float kHopSpeed = 1.0f;
constexpr float kStraightHop = 6.0f;
const b2Vec2 kSideArc{3.0f, 3.0f};
const b2Vec2 kEntryJump{3.0f, 6.0f};
// Heights above the take-off point at which an arc turns: 4 units for the entry jump, 2 for later
// ones.
constexpr float kEntryTop = 4.0f;
constexpr float kArcTop = 2.0f;
// Distances per frame: falling 2 units at 0.06 takes about 34 frames, and the drift is added to
// the sideways velocity that the arc keeps.
constexpr float kDescentStep = 0.06f;
constexpr float kDescentDrift = 0.05f;
constexpr float kHopSink = 0.1f;
constexpr float kSlideStep = 0.02f;
constexpr float kArmScale = 0.03f;
constexpr float kJumpSpeedScale = 2.0f;
// The rat of the garden: bigger than in the lobbies, drawn at depth 3, the up and down walks a
// little above the body.
TopDownConstants gardenRat() {
    TopDownConstants k;
    k.walkerScale = kArmScale;
    k.upDownScale = 0.022f;
    k.jumpScale = kArmScale;
    k.globalDepth = 0;  // behind the front edge until the entry jump
    k.walkSpeed = kWalk;
    k.jumpOffset = 0.8f;
    k.upOffset = {0, 0.1f};
    k.downOffset = {0, 0.7f};
    return k;
}

// The three tables share one index, the Rose number minus 1, which onRose, rosePictures and
// roseGlows use as well. Index 2 is magenta: tag 6, whichRose 3.
constexpr const char* kRoseNames[] = {"Yellow", "Blue", "Magenta", "Red"};
constexpr const char* kGlowNames[] = {"YellowGlow", "BlueGlow", "MagentaGlow", "RedGlow"};
constexpr int kRoseTags[] = {GardenTag::Yellow, GardenTag::Blue, GardenTag::Magenta,
                             GardenTag::Red};

// The two fixtures are used below without a null check, so a file for this room must contain them.
std::vector<RequiredName> gardenNames() {
    std::vector<RequiredName> names = {requireBody("rat", b2_dynamicBody),
                                       requireBody("Jump"),
                                       requireBody("Jump_One"),
                                       requireFixture("Jump", "Jump"),
                                       requireFixture("Jump_One", "Jump_One"),
                                       requireImage("GardenUpper")};
    for (const char* rose : kRoseNames) {
        names.push_back(requireBody(rose));
        names.push_back(requireImage(rose));
    }
    for (const char* glow : kGlowNames) names.push_back(requireImage(glow));
    return names;
}

SceneNamesRegistration gardenFile(Garden::kFile, gardenNames());

// Lets the fixture collide with whatever accepts category 1. The group index is kept, and
// SetFilterData makes Box2D filter again, so a rat already standing there gets its contact in a
// following step.
void setCollides(b2Fixture* fixture) {
    b2Filter filter = fixture->GetFilterData();
    filter.categoryBits = 0x0001;
    filter.maskBits = 0xFFFF;
    fixture->SetFilterData(filter);
}

}  // namespace

engine::Vec2 Garden::initialWorldOffset() const {
    return {205, 240};
}

float Garden::initialWorldScale() const {
    return engine::Engine::instance().designSize().height / 50;
}

void Garden::afterLoadProcessing(b2dJson* json) {
    if (auto tree = engine::Armature::create("GardenAnimations2")) {
        tree->play(0);
        tree->setPosition(19.2f, 0.5f);
        tree->setScale(0.1f);
        decoration = addChild(std::move(tree), 2);
    }
    for (int i = 0; i < 4; ++i) BodyTags::set(json->getBodyByName(kRoseNames[i]), kRoseTags[i]);
    BodyTags::set(json->getBodyByName("Jump"), GardenTag::Jump);
    BodyTags::set(json->getBodyByName("Jump_One"), GardenTag::JumpOne);
    jumpFixture = json->getFixtureByName("Jump");
    exitFixture = json->getFixtureByName("Jump_One");

    // The constants must be in place before setUp, and the depths can be raised only after it,
    // since it provides the armatures.
    rat = TopDownRat(gardenRat());
    rat.setUp(*this, *json);
    for (engine::Armature* a :
         {rat.arms.armDown, rat.arms.armUp, rat.arms.armRight, rat.arms.armLeft, rat.arms.armJump})
        if (a) a->setLocalDepth(kArmatureDepth);
    world->SetContactListener(this);
    directionCode = JoyNone;
    jumpCode = JoyNone;
    // A rat standing still would otherwise fall asleep, and Box2D does not update contacts between
    // bodies that are asleep or static. The slide, which moves by teleport, could then miss the
    // exit.
    rat.ratBody->SetSleepingAllowed(false);

    bindImages(*json);
    auto picture = [this](const char* name) {
        RUBEImageInfo* info = imageInfoNamed(name);
        return info ? info->sprite : nullptr;
    };
    gardenUpper = picture("GardenUpper");
    if (gardenUpper) gardenUpper->setLocalDepth(kUpperInFront);
    for (int i = 0; i < 4; ++i) {
        rosePictures[i] = picture(kRoseNames[i]);
        roseGlows[i] = picture(kGlowNames[i]);
        if (roseGlows[i]) roseGlows[i]->setVisible(false);
    }
    // Needs the rat set up above, because the override also places its armatures; it puts
    // everything on its body before the first frame.
    setImagePositionsFromPhysicsBodies();
}

void Garden::BeginContact(b2Contact* contact) {
    const BodyTags::Pair tags = BodyTags::of(contact);
    if (tags.ratWith(GardenTag::JumpOne)) {
        // The exit counts only during the slide, so walking into it earlier has no effect.
        if (rosePicked && sliding && StaticInfo::RoseDeRezo) exitReached = true;
    } else if (tags.ratWith(GardenTag::Jump)) {
        // RoseDeRezo is set by the host scene right after a successful pick, before the next
        // physics step can report this contact.
        if (rosePicked && StaticInfo::RoseDeRezo) sliding = true;
    } else {
        for (int i = 0; i < 4; ++i)
            if (tags.ratWith(kRoseTags[i])) onRose[i] = true;
    }
}

// Only the roses are cleared when contact ends. The flags sliding and exitReached stay set, so the
// way out cannot be interrupted by losing touch.
void Garden::EndContact(b2Contact* contact) {
    const BodyTags::Pair tags = BodyTags::of(contact);
    for (int i = 0; i < 4; ++i)
        if (tags.ratWith(kRoseTags[i])) onRose[i] = false;
}

// Takes the first touched rose in index order and stores it as 1 to 4. With none touched, nothing
// changes and the exit stays shut.
bool Garden::setCurrentRosePick() {
    for (int i = 0; i < 4; ++i) {
        if (!onRose[i]) continue;
        StaticInfo::whichRose = i + 1;
        if (rosePictures[i]) rosePictures[i]->setVisible(false);
        rosePicked = true;
        // "Jump" has been inert until now; from here on it starts the slide out.
        setCollides(jumpFixture);
        return true;
    }
    return false;
}

// superviseJump has to come before the two methods that start jumps. A new jump still has y equal
// to jumpStartY, which superviseJump would take for a landing if it ran later in the same frame.
void Garden::roomUpdate(float) {
    leave();
    slide();
    offerRose();
    superviseJump();
    entryJump();
    steer();
}

void Garden::leave() {
    // exitReached stays true while the scene fades, so leaving keeps the change from being
    // requested again on each frame.
    if (!exitReached || leaving) return;
    StaticInfo::whichShowing = 2;
    leaving = true;
    StaticInfo::fromWhere = EntryRoute::HubFromGarden;
    SceneFlow::goTo(SceneName::kHub, kHubFade);
}

void Garden::slide() {
    if (!sliding || exitReached) return;
    exitFixture->SetSensor(false);
    if (gardenUpper) gardenUpper->setLocalDepth(kUpperInFront);
    arm::hide(rat.arms.armUp);
    arm::hide(rat.arms.armDown);
    arm::hide(rat.arms.armRight);
    arm::show(rat.arms.armLeft);
    // At 0.02 a frame the rat needs 50 frames for one unit. The position is read anew each time,
    // so x stays as the physics left it.
    b2Vec2 p = rat.ratBody->GetPosition();
    rat.teleport({p.x, p.y - kSlideStep});
}

void Garden::offerRose() {
    // The glow looks at yellow, magenta, blue, red in turn.
    for (int i : {0, 2, 1, 3}) {
        if (!onRose[i] || rosePicked) continue;
        StaticInfo::showImageButton = true;
        if (roseGlows[i]) roseGlows[i]->setVisible(true);
        return;
    }
    // Reached when no rose is touched or one is already picked; the host scene hides the grab
    // button on this flag.
    StaticInfo::showImageButton = false;
    for (engine::Picture* glow : roseGlows)
        if (glow) glow->setVisible(false);
}

// Guides only jumps that set rat.jumping. An entry jump from y = 10 rises by velocity to 14, then
// sinks 0.06 a frame until y is 10 or less, where it lands.
void Garden::superviseJump() {
    if (!rat.jumping) return;
    if (rat.jumpDescending) {
        // Stops the rise but keeps the sideways speed, so the teleports below decide the height
        // alone.
        rat.setVelocity({rat.ratBody->GetLinearVelocity().x, 0});
        b2Vec2 p = rat.ratBody->GetPosition();
        float drift = rat.facing == TopDownRat::kLeft ? -kDescentDrift : kDescentDrift;
        rat.teleport({p.x + drift, p.y - kDescentStep});
    }
    const float y = rat.ratBody->GetPosition().y;
    const float top = rat.jumpStartY + (landedOnce ? kArcTop : kEntryTop);
    if (y >= top) {
        rat.jumpDescending = true;
    } else if (y <= rat.jumpStartY) {
        rat.setVelocity({0, 0});
        // Set at the first landing: it ends the entry phase, lets steer accept input and lowers
        // the turning height from 4 to 2.
        landedOnce = true;
        rat.jumping = false;
        rat.jumpDescending = false;
        arm::hide(rat.arms.armJump);
        arm::show(rat.facingArmature());
    }
}

void Garden::entryJump() {
    if (landedOnce || jumpCode != JoyJump) return;
    // The upper picture starts at depth 20, in front of the rat at 3. Dropping it to 0 shows the
    // rat passing over the edge; slide() puts it back.
    if (gardenUpper) gardenUpper->setLocalDepth(kUpperBehind);
    if (arm::visible(rat.arms.armJump) || rat.jumping || sliding) return;
    hopping = false;
    rat.jumping = true;
    rat.jumpStartY = rat.ratBody->GetPosition().y;
    showJump(kArmScale);
    rat.facing = TopDownRat::kRight;
    arm::hide(rat.arms.armLeft);
    arm::hide(rat.arms.armRight);
    rat.setVelocity(kEntryJump);
}

void Garden::steer() {
    const bool walking = isWalkDirection(directionCode);
    // A jump counts with a walk direction or with no direction. Other codes fall through to
    // stand().
    const bool pressed = jumpCode == JoyJump && (walking || directionCode == JoyNone);
    if (!pressed && !walking) {
        stand();
        return;
    }
    // During the entry phase, a jump or the slide, input is dropped without calling stand(), so
    // the velocity already set is kept.
    if (!landedOnce || arm::visible(rat.arms.armJump) || rat.jumping || sliding) return;
    if (pressed)
        jumpPress();
    else
        walk();
}

// Starts a sideways arc. superviseJump measures against the height stored here and needs
// rat.jumping set, while facing decides the drift and which walker returns on landing.
void Garden::beginArc(int facing, b2Vec2 velocity) {
    hopping = false;
    rat.jumping = true;
    rat.jumpStartY = rat.ratBody->GetPosition().y;
    showJump(facing == TopDownRat::kLeft ? -kArmScale : kArmScale);
    rat.facing = facing;
    hideWalkers();
    rat.setVelocity(velocity);
}

// A negative scaleX mirrors the jump, so one armature serves both sides.
void Garden::showJump(float scaleX) {
    arm::show(rat.arms.armJump);
    arm::playLooping(rat.arms.armJump);
    if (rat.arms.armJump) rat.arms.armJump->setSpeedScale(kJumpSpeedScale);
    arm::setScaleX(rat.arms.armJump, scaleX);
}

void Garden::hideWalkers() {
    // Whichever walker showed gives way to the jump, so that two rats are never drawn.
    for (engine::Armature* a : walkers()) arm::hide(a);
}

// The order right, left, up, down must match faces[] in jumpPress, which pairs the two by index.
std::array<engine::Armature*, 4> Garden::walkers() const {
    return {rat.arms.armRight, rat.arms.armLeft, rat.arms.armUp, rat.arms.armDown};
}

void Garden::jumpPress() {
    switch (directionCode) {
        case JoyNone: {
            hopping = true;
            rat.jumpStartY = rat.ratBody->GetPosition().y;
            const int faces[] = {TopDownRat::kRight, TopDownRat::kLeft, TopDownRat::kUp,
                                 TopDownRat::kDown};
            const std::array<engine::Armature*, 4> shown = walkers();
            for (int i = 0; i < 4; ++i) {
                // The walker on show tells which way the rat looks; it is hidden, and its
                // direction is kept in facing.
                if (!arm::visible(shown[i])) continue;
                rat.facing = faces[i];
                arm::hide(shown[i]);
                rat.setVelocity({0, kStraightHop});
                const bool right = faces[i] == TopDownRat::kRight || faces[i] == TopDownRat::kUp;
                showJump(right ? kArmScale : -kArmScale);
                return;
            }
            // With no walker on show, the jump keeps its present mirroring and the velocity is
            // left alone.
            showJump(rat.arms.armJump ? rat.arms.armJump->scaleX() : kArmScale);
            return;
        }
        case JoyLeft:
        case JoyUpLeft:
        case JoyDownLeft:
            beginArc(TopDownRat::kLeft, {-kSideArc.x, kSideArc.y});
            return;
        case JoyUp:
        case JoyDown: {
            const bool up = directionCode == JoyUp;
            hopping = false;
            showJump(up ? kArmScale : -kArmScale);
            rat.facing = up ? TopDownRat::kUp : TopDownRat::kDown;
            hideWalkers();
            rat.setVelocity({0, up ? kHopSpeed : -kHopSpeed});
            return;
        }
        // steer passes on only walk directions or none, so the right-hand ones remain here.
        default:
            beginArc(TopDownRat::kRight, kSideArc);
            return;
    }
}

// Diagonals keep the full sideways speed and add a slight rise or fall: {6, 2} is about 6.3 units
// a second, some 18 degrees off the horizontal.
void Garden::walk() {
    const auto& a = rat.arms;
    switch (directionCode) {
        case JoyLeft:
            return walkWith(a.armLeft, {-kWalk, 0});
        case JoyRight:
            rat.facing = TopDownRat::kRight;
            return walkWith(a.armRight, {kWalk, 0});
        case JoyUp:
            rat.facing = TopDownRat::kUp;
            return walkWith(a.armUp, {0, kWalk});
        case JoyDown:
            rat.facing = TopDownRat::kDown;
            return walkWith(a.armDown, {0, -kWalk});
        case JoyUpLeft:
            return walkWith(a.armLeft, {-kWalk, kDiagonalRise});
        case JoyUpRight:
            return walkWith(a.armRight, {kWalk, kDiagonalRise});
        case JoyDownLeft:
            rat.facing = TopDownRat::kLeft;
            return walkWith(a.armLeft, {-kWalk, -kDiagonalRise});
        default:  // JoyDownRight
            return walkWith(a.armRight, {kWalk, -kDiagonalRise});
    }
}

// Hiding the others first leaves a single walker on show, which jumpPress relies on to find the
// direction. The resume undoes the pause made by stand().
void Garden::walkWith(engine::Armature* walker, b2Vec2 velocity) {
    for (engine::Armature* a : walkers())
        if (a != walker) arm::hide(a);
    arm::show(walker);
    arm::resume(walker);
    rat.setVelocity(velocity);
}

void Garden::stand() {
    // While the jump is on show the body keeps its velocity; zeroing it here would stop an arc in
    // mid-air.
    if (arm::visible(rat.arms.armJump)) return;
    for (engine::Armature* a : walkers()) arm::pause(a);
    if (!hopping) {
        rat.setVelocity({0, 0});
        return;
    }
    // A straight hop sinks back to where it began, then ends.
    b2Vec2 p = rat.ratBody->GetPosition();
    // Sinks 0.1 a frame until y is below the start. From 1.05 above it that takes 11 frames and
    // ends 0.05 below.
    if (p.y >= rat.jumpStartY) {
        rat.setVelocity({0, 0});
        rat.teleport({p.x, p.y - kHopSink});
    } else {
        hopping = false;
    }
}

void Garden::setImagePositionsFromPhysicsBodies() {
    BasicRUBELayer::setImagePositionsFromPhysicsBodies();
    rat.placeArmatures();
}
