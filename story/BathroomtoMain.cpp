/*
 * Waits a second, plays one animation and changes scene when its first loop completes. init queues
 * the wait, runActD creates the armature and hooks up its events, and animationEvent asks
 * nextScene where to go from the level number held in StaticInfo.
 */
#include "story/BathroomtoMain.h"

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "engine/Action.h"
#include "engine/Armature.h"
#include "engine/Engine.h"
#include "engine/SceneRegistry.h"

namespace {

// Built during static initialisation, so the scene can be found by name without other code calling
// this class.
engine::SceneRegistration registration(SceneName::kRoomEntry, &BathroomtoMain::createScene);

constexpr int kGarden = 9;

}  // namespace

std::unique_ptr<engine::Scene> BathroomtoMain::createScene() {
    auto scene = engine::Scene::holding(create());
    scene->setName(SceneName::kRoomEntry);
    return scene;
}

std::unique_ptr<BathroomtoMain> BathroomtoMain::create() {
    auto layer = std::make_unique<BathroomtoMain>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool BathroomtoMain::init() {
    // The layer draws nothing, so fading it in is a one-second wait.
    runAction(
        engine::sequence(engine::fadeTo(kWaitSeconds, 255),
                         engine::callFunctionOn([this](engine::Node* node) { runActD(node); })));
    return true;
}

const char* BathroomtoMain::nextScene(int whichLevelToLoad) {
    // The garden is handled first because it has no bathroom to enter through.
    if (whichLevelToLoad == kGarden) return SceneName::kGarden;
    return SceneName::bathroomHost(whichLevelToLoad);
}

void BathroomtoMain::runActD(engine::Node*) {
    auto made = engine::Armature::create(kArmature);
    if (!made) return;
    made->play(0, engine::LoopMode::On);
    made->setGlobalDepth(1);
    const engine::Size design = engine::Engine::instance().designSize();
    made->setPosition(design.width * 0.5f + 100, design.height * 0.5f + 10);
    made->setMovementHandler(
        [this](engine::Armature* a, engine::MovementEvent type, const std::string& movement) {
            animationEvent(a, type, movement);
        });
    armature = addChild(std::move(made), 1);
}

void BathroomtoMain::animationEvent(engine::Armature* a, engine::MovementEvent type,
                                    const std::string&) {
    if (type != engine::MovementEvent::LoopComplete) return;
    // The animation loops, so without the pause a further completed loop during the two-second
    // fade would request the scene change again.
    a->pause();
    // With no scene for the level, the layer stays on the paused animation.
    if (const char* next = nextScene(StaticInfo::whichLevelToLoad))
        SceneFlow::goTo(next, kFadeSeconds);
}
