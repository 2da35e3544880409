/*
 * Builds the rat's home and lets the player walk out of it at either side. init creates the
 * pictures, the rat and the pad; update then polls the pad each frame, moves the rat by a fixed
 * step and checks whether it has left the screen. The idle rat and the two walkers are separate
 * armatures that must share one x, because the exit test reads only the idle one. Once leaving_ is
 * set, no more input is handled.
 */
#include "story/DaduvoHome.h"

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/Countdown.h"
#include "controls/Joystick.h"
#include "engine/Action.h"
#include "engine/Armature.h"
#include "engine/ArmatureStore.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Picture.h"
#include "engine/SceneRegistry.h"

namespace {

constexpr float kIdleScale = 0.2f;
constexpr float kWalkerScale = 0.45f;
// At a visible height of 960 this puts the feet 76 units above the bottom edge.
constexpr float kFloorHeight = 0.079166f;  // of the visible height: where the rat's feet are
constexpr float kPipeDrop = -0.00625f;     // of the visible height: the pipe layers sit lower
constexpr float kPipeWidening = 1.05f;
constexpr float kWakeUpDelay = 2.0f;
constexpr float kHubFade = 2.0f;

// The scene is added as a side effect of initialising this constant; the comma expression merely
// supplies its value.
[[maybe_unused]] const bool registered =
    (engine::SceneRegistry::instance().add(SceneName::kRatsHouse, &DaduvoHome::scene), true);

}  // namespace

std::unique_ptr<engine::Scene> DaduvoHome::scene() {
    auto layer = create();
    if (!layer) return nullptr;
    auto scene = engine::Scene::holding(std::move(layer));
    scene->setName(SceneName::kRatsHouse);
    return scene;
}

std::unique_ptr<DaduvoHome> DaduvoHome::create() {
    auto layer = std::make_unique<DaduvoHome>();
    if (!layer->init()) return nullptr;
    return layer;
}

DaduvoHome::~DaduvoHome() {
    // Pairs with addArmatureFile in init, so the registration does not outlast the layer.
    engine::ArmatureStore::instance().removeArmatureFile(kAnimationFile);
}

bool DaduvoHome::init() {
    const engine::Engine& engine = engine::Engine::instance();
    const engine::Vec2 origin = engine.visibleOrigin();

    // Comes before the armatures are created by name, so that whatever the file holds is known by
    // then.
    engine::ArmatureStore::instance().addArmatureFile(kAnimationFile);
    if (auto house = engine::Armature::create("RatHome")) {
        house->setAnchor({0, 0});
        house->setPosition(origin.x, origin.y - 102);
        houseAnimation = addChild(std::move(house), 0);
    }
    if (auto background = engine::Picture::create("nbwHome.jpg")) {
        background->setAnchor({0, 0});
        background->setPosition(origin.x, origin.y + 10);
        addChild(std::move(background), -1);
    }

    stopCountdownEffect();
    StaticInfo::resetStory();  // a rose or cheese the rat carried is gone

    // The house animation stands still for two seconds first; the rat can already be walked
    // meanwhile.
    runAction(
        engine::sequence(engine::delay(kWakeUpDelay), engine::callFunction([this] { runActD(); })));
    addPictures();
    addRat();

    if (auto pad = Joystick::create()) {
        pad->init(Joystick::kLeftRight);
        pad->setPosition(origin.x + pad->contentSize().width * 0.5f, 200);
        joystick = addChild(std::move(pad), 20);
    }
    scheduleUpdate();
    engine::Audio::instance().stopAllEffects();
    return true;
}

void DaduvoHome::runActD() {
    if (houseAnimation) houseAnimation->play(0, engine::LoopMode::AsAuthored);
}

void DaduvoHome::addPictures() {
    const engine::Engine& engine = engine::Engine::instance();
    const float originY = engine.visibleOrigin().y;
    const float height = engine.visibleSize().height;
    if (auto upper = engine::Picture::create("PipesUpperLayer.png")) {
        upper->setAnchor({0, 0});
        upper->setScaleX(kPipeWidening);
        upper->setPositionY(originY + height * kPipeDrop);
        // Depth 2 is in front of the rat's 1 and the lower pipes' 0 is behind it, so the rat
        // passes between the two layers.
        addChild(std::move(upper), 2);
    }
    if (auto lower = engine::Picture::create("PipesLowerLayer.png")) {
        lower->setAnchor({0, 0});
        lower->setScaleX(kPipeWidening);
        // The floor line plus the small drop: at a visible height of 960, 76 - 6 = 70 units above
        // the visible origin.
        lower->setPositionY(originY + height * kFloorHeight + height * kPipeDrop);
        addChild(std::move(lower), 0);
    }
}

void DaduvoHome::addRat() {
    const engine::Engine& engine = engine::Engine::instance();
    const engine::Vec2 at{engine.designSize().width * 0.5f,
                          engine.visibleOrigin().y + engine.visibleSize().height * kFloorHeight};
    if (auto idle = engine::Armature::create("RatIdle")) {
        idle->play(0, engine::LoopMode::AsAuthored);
        // A bottom-centre anchor puts the feet on the floor line; on the walkers it also lets the
        // mirrored one turn about its own middle.
        idle->setAnchor({0.5f, 0});
        idle->setScale(kIdleScale);
        idle->setPosition(at);
        ratIdle = addChild(std::move(idle), 1);
    }
    auto addWalker = [this, at](bool mirrored) -> engine::Armature* {
        auto walker = engine::Armature::create("MovementLeftRight");
        if (!walker) return nullptr;
        walker->play(0, engine::LoopMode::AsAuthored);
        // Leaves the walker holding a movement, ready for walk to resume.
        walker->pause();
        walker->setAnchor({0.5f, 0});
        walker->setScale(kWalkerScale);
        if (mirrored) walker->setScaleX(-kWalkerScale);
        walker->setPosition(at);
        // Both walkers start hidden, which is how stand knows that the rat has not walked yet.
        walker->setVisible(false);
        return addChild(std::move(walker), 1);
    };
    armRight = addWalker(false);
    armLeft = addWalker(true);
}

void DaduvoHome::update(float) {
    // walk, stand and leaveWhenOffScreen use these three pointers unchecked, so a missing armature
    // has to end the update here. A missing pad, by contrast, just counts as nothing held.
    if (leaving_ || !ratIdle || !armRight || !armLeft) return;
    const int code = joystick ? joystick->directionCode : JoyNone;
    if (code == JoyRight)
        walk(armRight, armLeft, kStep);
    else if (code == JoyLeft)
        walk(armLeft, armRight, -kStep);
    else
        stand();
    leaveWhenOffScreen();
}

void DaduvoHome::walk(engine::Armature* walker, engine::Armature* other, float dx) {
    ratIdle->setVisible(false);
    other->setVisible(false);
    walker->setVisible(true);
    // The shown walker moves first and the other two copy its new x, so a change of direction
    // continues from the same spot. The step is per frame and does not depend on the elapsed time.
    walker->setPositionX(walker->position().x + dx);
    other->setPositionX(walker->position().x);
    ratIdle->setPositionX(walker->position().x);
    walker->resume();
}

// A released arrow freezes the walker where it is; the idle rat only stands there at the start.
void DaduvoHome::stand() {
    if (armLeft->isVisible()) {
        armLeft->pause();
        armRight->setVisible(false);
    } else if (armRight->isVisible()) {
        armRight->pause();
        armLeft->setVisible(false);
    } else {
        ratIdle->setVisible(true);
        ratIdle->resume();
    }
    // Either walker's x would do, since walk keeps them equal.
    ratIdle->setPositionX(armLeft->position().x);
}

void DaduvoHome::leaveWhenOffScreen() {
    const float x = ratIdle->position().x;
    // Only the left exit changes fromWhere; the right one leaves it as it was. With a design width
    // of 1000, x = 1000 still stays in the room and anything beyond it leaves.
    if (x <= 0)
        StaticInfo::fromWhere = EntryRoute::Handover;
    else if (x <= engine::Engine::instance().designSize().width)
        return;
    // Together with unscheduling, this keeps the two-second fade from being requested again by
    // later frames.
    leaving_ = true;
    unscheduleUpdate();
    SceneFlow::goTo(SceneName::kHub, kHubFade);
}
