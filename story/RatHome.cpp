/*
 * Runs the pipe ride as a chain of slider motors driven by Box2D contacts. chooseRoute starts
 * slider 0 or slider 5; when a carrier touches the next one, BeginContact starts the next slider
 * and changes the walker. One route runs sliders 0, 1, 2 and the other 5, 4, 3. The contact
 * callbacks also leave requests in screenSensor and reachedHome, which roomUpdate acts on by
 * switching the view or changing the scene. roomUpdate also stores the moving carrier's position,
 * which setImagePositionsFromPhysicsBodies gives to the walkers.
 */
#include "story/RatHome.h"

#include "app/SceneFlow.h"
#include "engine/Armature.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneRegistry.h"
#include "physics/SceneNames.h"
#include "rooms/BodyTags.h"

namespace {

constexpr float kArmatureScale = 0.012f;
constexpr float kHouseFade = 2.0f;
constexpr engine::Vec2 kScreen1View{416, 296};

// The order matters: the carrier at index i gets tag i + 1, so "rat4" at index 4 gets tag 5, which
// is Rat4.
constexpr const char* kCarriers[] = {"rat0", "rat1", "rat2", "rat3", "rat4", "rat5"};

std::vector<RequiredName> rideNames() {
    std::vector<RequiredName> names;
    for (const char* carrier : kCarriers) names.push_back(requireBody(carrier, b2_dynamicBody));
    // afterLoadProcessing converts these joints with static_cast, which is valid only for
    // prismatic ones, so the type is required here.
    for (int i = 0; i < RatHome::kSliders; ++i)
        names.push_back(requireJoint("joint" + std::to_string(i), e_prismaticJoint));
    for (const char* sensor : {"Screen2", "Screen1", "gotoHome"})
        names.push_back(requireBody(sensor, b2_staticBody));
    return names;
}

SceneNamesRegistration names(RatHome::kFile, rideNames());

// The comma expression drops the result of add and yields true; the variable exists only so that
// the registration runs during static initialisation.
[[maybe_unused]] const bool registered =
    (engine::SceneRegistry::instance().add(SceneName::kOpeningRide, &RatHome::scene), true);

// A carrier meeting the next one starts the next slider, once; the rat is then drawn by the
// walker that faces the new leg's way.
struct HandOver {
    int carrier, next, slider;
    RatHome::Walker shown;
};

// The first two rows belong to the route that slider 0 starts, the last two to the one that slider
// 5 starts.
const HandOver kHandOvers[] = {
    {OpeningRideTag::Rat0, OpeningRideTag::Rat4, 1, RatHome::Walker::Down},
    {OpeningRideTag::Rat4, OpeningRideTag::Rat3, 2, RatHome::Walker::Left},
    {OpeningRideTag::Rat1, OpeningRideTag::Rat5, 4, RatHome::Walker::Down},
    {OpeningRideTag::Rat1, OpeningRideTag::Rat2, 3, RatHome::Walker::Right},
};

// A carrier crossing a screen's edge while its own slider runs asks for that screen.
struct ScreenEdge {
    int carrier, sensor, slider, screen;
};

const ScreenEdge kScreenEdges[] = {
    {OpeningRideTag::Rat5, OpeningRideTag::Screen2, 5, 2},
    {OpeningRideTag::Rat2, OpeningRideTag::Screen1, 3, 1},
};

}  // namespace

std::unique_ptr<engine::Scene> RatHome::scene() {
    auto scene = engine::Scene::holding(create());
    scene->setName(SceneName::kOpeningRide);
    return scene;
}

float RatHome::initialWorldScale() const {
    return engine::Engine::instance().designSize().height / 50;
}

void RatHome::afterLoadProcessing(b2dJson* json) {
    engine::random::reseedFromClock();
    for (int i = 0; i < kSliders; ++i)
        sliders[i] =
            static_cast<b2PrismaticJoint*>(json->getJointByName("joint" + std::to_string(i)));
    for (int tag = OpeningRideTag::Rat0; tag <= OpeningRideTag::Rat5; ++tag)
        BodyTags::set(json->getBodyByName(kCarriers[tag - 1]), tag);
    BodyTags::set(json->getBodyByName("Screen2"), OpeningRideTag::Screen2);
    BodyTags::set(json->getBodyByName("Screen1"), OpeningRideTag::Screen1);
    BodyTags::set(json->getBodyByName("gotoHome"), OpeningRideTag::GotoHome);

    addWalkers();
    world->SetContactListener(this);
    sortScreens(*json);
    chooseRoute();
}

void RatHome::addWalkers() {
    auto add = [this](const char* name, bool visible) -> engine::Armature* {
        auto armature = engine::Armature::create(name);
        if (!armature) return nullptr;
        armature->play(0, engine::LoopMode::AsAuthored);
        armature->setScale(kArmatureScale);
        armature->setGlobalDepth(1);
        armature->setVisible(visible);
        return addChild(std::move(armature), 1);
    };
    armDown = add("MoveDownwardsGrid", false);
    armGrid = add("RatGridMoment", false);
    armRight = add("MovementLeftRight", true);
    armLeft = add("MovementLeftRight", false);
    // Both sideways walkers use the same animation; the negative x scale mirrors this one to face
    // left.
    if (armLeft) armLeft->setScaleX(-kArmatureScale);
}

void RatHome::sortScreens(const b2dJson& json) {
    bindImages(json);
    for (const auto& record : imageInfos())
        if (record->whichLevel >= 1 && record->whichLevel <= kScreens)
            screenImages[record->whichLevel].push_back(record.get());
    // Screen 1 keeps its pictures as the first view. Pictures with a level outside 1 to 7 are in
    // no list, so showScreen never touches them.
    for (int screen = 2; screen <= kScreens; ++screen) showScreen(screen, false);
}

void RatHome::chooseRoute() {
    // The other sliders' motors must be off at this point, because BeginContact takes a running
    // motor as the sign that its hand-over has already happened.
    if (engine::random::nextInt() % 2 == 1) {
        sliders[5]->EnableMotor(true);
        currentSlider = sliders[5];
        showOnly(Walker::Left);
    } else {
        sliders[0]->EnableMotor(true);
        currentSlider = sliders[0];
        showOnly(Walker::Right);
    }
}

engine::Armature* RatHome::walker(Walker which) const {
    switch (which) {
        case Walker::Right:
            return armRight;
        case Walker::Left:
            return armLeft;
        case Walker::Grid:
            return armGrid;
        case Walker::Down:
            return armDown;
    }
    return nullptr;
}

void RatHome::showOnly(Walker shown) {
    for (Walker w : {Walker::Right, Walker::Left, Walker::Grid, Walker::Down})
        if (engine::Armature* armature = walker(w)) armature->setVisible(w == shown);
}

void RatHome::startSlider(int index, Walker shown) {
    sliders[index]->EnableMotor(true);
    currentSlider = sliders[index];
    showOnly(shown);
}

void RatHome::BeginContact(b2Contact* contact) {
    const BodyTags::Pair pair = BodyTags::of(contact);
    // No motor is switched off again, so once a slider runs, a repeated touch of the same pair
    // changes nothing.
    for (const HandOver& rule : kHandOvers)
        if (pair.is(rule.carrier, rule.next) && !sliders[rule.slider]->IsMotorEnabled())
            startSlider(rule.slider, rule.shown);
    for (const ScreenEdge& edge : kScreenEdges)
        if (pair.is(edge.carrier, edge.sensor) && sliders[edge.slider]->IsMotorEnabled())
            screenSensor = edge.screen;
    // Rat3 ends the route of sliders 0, 1, 2 and Rat2 the other. Only a flag is set, as this runs
    // inside the world's step.
    if (pair.is(OpeningRideTag::GotoHome, OpeningRideTag::Rat3) ||
        pair.is(OpeningRideTag::GotoHome, OpeningRideTag::Rat2))
        reachedHome = true;
}

void RatHome::EndContact(b2Contact* contact) {
    // The second route's last leg leaves its riser: the next screen edge may switch again.
    if (BodyTags::of(contact).is(OpeningRideTag::Rat1, OpeningRideTag::Rat2)) screenSensor = -1;
}

void RatHome::showScreen(int screen, bool shown) {
    for (RUBEImageInfo* record : screenImages[screen])
        if (record->sprite) record->sprite->setVisible(shown);
}

void RatHome::switchView() {
    // A request stays in screenSensor over many frames; screenSwitched makes it act once, until
    // the -1 from EndContact clears it.
    if (screenSensor == 1 && !screenSwitched) {
        showScreen(1, true);
        screenSwitched = true;
        setPosition(kScreen1View);
        showScreen(2, false);
    }
    if (screenSensor == 2 && !screenSwitched) {
        showScreen(2, true);
        const engine::Picture* first =
            screenImages[2].empty() ? nullptr : screenImages[2].front()->sprite;
        // The shift is the first picture's width as displayed: 800 wide with an x scale of 0.1 and
        // a layer scale of 9.6 gives 768, so x goes from 416 to 1184. It adds to the present
        // position, so running it twice would shift the view twice.
        const float width = first ? first->contentSize().width * first->scaleX() * scale() : 0;
        setPosition(position().x + width, kScreen1View.y);
        showScreen(1, false);
        screenSwitched = true;
        if (armLeft) armLeft->resume();
        showOnly(Walker::Left);
    }
    if (screenSensor == -1) screenSwitched = false;
}

void RatHome::roomUpdate(float) {
    // reachedHome stays true, so sceneChangeStarted keeps later frames from asking for the change
    // again.
    if (reachedHome && !sceneChangeStarted) {
        sceneChangeStarted = true;
        SceneFlow::goTo(SceneName::kRatsHouse, kHouseFade);
    }
    ratPosition = currentSlider->GetBodyB()->GetPosition();
    switchView();
}

void RatHome::setImagePositionsFromPhysicsBodies() {
    BasicRUBELayer::setImagePositionsFromPhysicsBodies();
    // Hidden walkers are moved too, so the one that showOnly reveals is already in place.
    for (engine::Armature* armature : {armRight, armLeft, armGrid, armDown})
        if (armature) armature->setPosition(ratPosition.x, ratPosition.y);
}
