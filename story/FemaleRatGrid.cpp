/*
 * Runs the ride as a physics room without input: a rat body is pushed left through the pipes while
 * the layer jumps from screen to screen. Loading tags the bodies, sorts the pictures by screen and
 * starts on screen 6. From then on BeginContact records which screen edge the rat touched, and
 * roomUpdate reads that record, moves the view and renews the velocity. The drawn pair has no
 * motion of its own; it is placed on the body. Touching "Level7" ends the ride in the hub.
 */
#include "story/FemaleRatGrid.h"

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/JoystickCodes.h"
#include "engine/Armature.h"
#include "engine/Engine.h"
#include "physics/SceneNames.h"
#include "rooms/BodyTags.h"

namespace {

// The armatures are children of the scaled layer, so these small factors are multiplied by the
// layer's own scale on the screen.
constexpr float kPairScale = 0.015f;
constexpr float kStaticDownScale = 0.012f;
const b2Vec2 kStaticDownAt{-136.757f, 92.7245f};
constexpr engine::Vec2 kScreen6View{1360, -665};
constexpr engine::Vec2 kScreen7View{2160, -665};
constexpr float kBottomRowY = 296;
constexpr float kBottomRowX = 416;
constexpr float kHubFade = 2.0f;

struct NamedTag {
    const char* body;
    int tag;
};

constexpr NamedTag kTags[] = {
    {"UP", HubTag::Up},
    {"rat", HubTag::Rat},
    {"Screen2", HubTag::Screen2},
    {"Screen3", HubTag::Screen3},
    {"Screen6", HubTag::Screen6},
    {"Screen7", HubTag::Screen7},
    {"Screen1UP", HubTag::Screen1UP},
    {"Screen8", HubTag::Screen8},
    {"Level1", HubTag::Level1},
    {"Level2", HubTag::Level2},
    {"Level3", HubTag::Level3},
    {"Level4", HubTag::Level4},
    {"Level5", HubTag::Level5},
    {"Level6", HubTag::Level6},
    {"Level7", HubTag::Level7},
    {"Level8", HubTag::Level8},
    {"Ground", HubTag::Ground},
};

// The rat has to be dynamic: Box2D reports no contacts between two bodies that are not, and
// contacts drive the ride.
std::vector<RequiredName> rideNames() {
    std::vector<RequiredName> names;
    for (const NamedTag& named : kTags)
        names.push_back(named.tag == HubTag::Rat ? requireBody(named.body, b2_dynamicBody)
                                                 : requireBody(named.body));
    return names;
}

SceneNamesRegistration names(FemaleRatGrid::kFile, rideNames());

// The ride's view switches: the screen on show and the one each switch shows next.
constexpr struct { int from, to; } kRideSwitches[] = {{6, 7}, {1, 2}, {2, 3}};

// Lists the screens that a switch can lead to: 6 gives {7}, 1 gives {2}, and 7 gives an empty
// list.
std::vector<int> rideScreensNextTo(int screen) {
    std::vector<int> next;
    for (const auto& step : kRideSwitches)
        if (step.from == screen) next.push_back(step.to);
    return next;
}

constexpr int kStartScreen = 6;

}  // namespace

const b2Vec2 FemaleRatGrid::kStartBurst{100, 0};
const b2Vec2 FemaleRatGrid::kGlide{-7, 0};
const b2Vec2 FemaleRatGrid::kScreenBurst{-100, 0};

// Fits 50 world units into the design height; a height of 600 would give 12 points a unit.
float FemaleRatGrid::initialWorldScale() const {
    return engine::Engine::instance().designSize().height / 50;
}

void FemaleRatGrid::afterLoadProcessing(b2dJson* json) {
    addArmatures();
    directionCode = JoyNone;
    ratBody = json->getBodyByName("rat");
    ratBody->SetFixedRotation(true);
    world->SetContactListener(this);
    tagBodies(*json);
    // Fills screenImages and hides the screens, so it has to come before startOnScreen6, which
    // shows one of them again.
    sortScreens(*json);
    startOnScreen6();
}

// One animation serves the four directions by rotation or mirroring. An armature that cannot be
// created leaves a null pointer, which is why later uses test for it.
void FemaleRatGrid::addArmatures() {
    auto add = [this](const char* name, float scale) -> engine::Armature* {
        auto armature = engine::Armature::create(name);
        if (!armature) return nullptr;
        armature->setScale(scale);
        return addChild(std::move(armature), 1);
    };
    pairRight = add("FemaleRatGridMovement", kPairScale);
    pairLeft = add("FemaleRatGridMovement", kPairScale);
    pairUp = add("FemaleRatGridMovement", kPairScale);
    pairDown = add("FemaleRatGridMovement", kPairScale);
    if (pairRight) pairRight->setRotation(90);
    if (pairLeft) pairLeft->setRotation(-90);
    if (pairDown) pairDown->setScaleY(-kPairScale);
    for (engine::Armature* pair : {pairRight, pairLeft, pairUp})
        if (pair) {
            pair->play(0, engine::LoopMode::AsAuthored);
            pair->setVisible(pair == pairRight);
        }
    if (pairDown) pairDown->setVisible(false);
    // A rat left standing on the level-6 branch, as the hub shows it.
    if (engine::Armature* standing = add("MoveDownwardsGrid", kStaticDownScale))
        standing->setPosition(kStaticDownAt.x, kStaticDownAt.y);
}

void FemaleRatGrid::tagBodies(const b2dJson& json) {
    for (const NamedTag& named : kTags) BodyTags::set(json.getBodyByName(named.body), named.tag);
}

void FemaleRatGrid::sortScreens(const b2dJson& json) {
    bindImages(json);
    // Records numbered outside 1 to kScreens are left out, so they cannot index past the array and
    // keep their visibility.
    for (const auto& record : imageInfos())
        if (record->whichLevel >= 1 && record->whichLevel <= kScreens)
            screenImages[record->whichLevel].push_back(record.get());
    for (int screen = 1; screen <= kScreens; ++screen) showScreen(screen, false);
}

// The ride is always entered from bathroom 6: the pair sets out on the top middle screen.
void FemaleRatGrid::startOnScreen6() {
    showScreen(kStartScreen, true);
    setPosition(kScreen6View);
    glide(kStartBurst);
    for (engine::Armature* pair : {pairRight, pairUp, pairDown})
        if (pair) pair->setVisible(false);
    if (pairLeft) pairLeft->setVisible(true);
    // 6 matches no case in switchView, so the view stays put until the rat touches an edge.
    screenSensor = 6;
    screenSwitched = false;
    hubpixels::keepInReach(screenImages, &rideScreensNextTo);
}

void FemaleRatGrid::glide(b2Vec2 velocity) {
    ratBody->SetLinearVelocity(velocity);
    ratBody->SetAwake(true);
}

void FemaleRatGrid::BeginContact(b2Contact* contact) {
    const BodyTags::Pair pair = BodyTags::of(contact);
    // The entering flag starts the scene change once, however many contacts follow. The route is
    // stored first, so it is already set when the hub opens.
    if (pair.is(HubTag::Rat, HubTag::Level7) && !entering) {
        StaticInfo::fromWhere = EntryRoute::HubFromLevel6;
        entering = true;
        SceneFlow::goTo(SceneName::kHub, kHubFade);
    }
    for (int tag = HubTag::Screen2; tag <= HubTag::Screen8; ++tag)
        if (pair.is(HubTag::Rat, tag)) {
            // Box2D calls this during its step, so the view change is left to roomUpdate; clearing
            // screenSwitched arms it. The tag of "Screen7" becomes 4 here, the case that
            // switchView expects.
            screenSensor = tag - 2;
            screenSwitched = false;
        }
}

void FemaleRatGrid::showScreen(int screen, bool shown) {
    for (RUBEImageInfo* record : screenImages[screen])
        if (record->sprite) record->sprite->setVisible(shown);
}

// Gives the width in the points that setPosition uses: a picture 800 wide at sprite scale 0.05 in
// a layer at scale 12 yields 480. A screen without a picture yields 0.
float FemaleRatGrid::firstPictureWidth(int screen) const {
    if (screenImages[screen].empty() || !screenImages[screen].front()->sprite) return 0;
    const engine::Picture& first = *screenImages[screen].front()->sprite;
    return first.contentSize().width * first.scaleX() * scale();
}

// True when the view moved to another screen this frame.
bool FemaleRatGrid::switchView() {
    switch (screenSensor) {
        case 4:  // "Screen7"
            showScreen(7, true);
            setPosition(kScreen7View);
            showScreen(6, false);
            return true;
        case 1:  // "Screen2"
            showScreen(2, true);
            setPosition(firstPictureWidth(2) + kBottomRowX, kBottomRowY);
            showScreen(1, false);
            return true;
        case 2:  // "Screen3"
            showScreen(3, true);
            // Relative to the present position, so it builds on the move to screen 2: from x =
            // 896, a picture 480 wide leads to 1376.
            setPosition(position().x + firstPictureWidth(3), kBottomRowY);
            showScreen(2, false);
            return true;
        default:
            return false;
    }
}

void FemaleRatGrid::roomUpdate(float) {
    directionCode = JoyLeft;
    // The flag is tested first, so switchView does not run again after a switch until another edge
    // is touched. Otherwise the relative move to screen 3 would repeat each frame.
    if (!screenSwitched && switchView()) {
        screenSwitched = true;
        hubpixels::keepInReach(screenImages, &rideScreensNextTo);
        glide(kScreenBurst);
    } else {
        glide(kGlide);
    }
    if (pairLeft) {
        pairLeft->resume();
        pairLeft->setVisible(true);
    }
    for (engine::Armature* pair : {pairRight, pairUp, pairDown})
        if (pair) pair->setVisible(false);
    if (screenSensor == -1) screenSwitched = false;
}

void FemaleRatGrid::imageBound(RUBEImageInfo& record) {
    hubpixels::releaseOutOfReach(record, hubpixels::reach({kStartScreen}, &rideScreensNextTo));
}

void FemaleRatGrid::setImagePositionsFromPhysicsBodies() {
    BasicRUBELayer::setImagePositionsFromPhysicsBodies();
    // Hidden armatures follow the body too, so whichever one is shown is already in place.
    const b2Vec2& at = ratBody->GetPosition();
    for (engine::Armature* pair : {pairRight, pairLeft, pairUp, pairDown})
        if (pair) pair->setPosition(at.x, at.y);
}
