/*
 * Wraps the female rat's ride in a scene that the registry can open by name, and ties the pair's
 * animation file to the layer's lifetime.
 */
#include "story/FemaleGrid.h"

#include "app/SceneFlow.h"
#include "engine/ArmatureStore.h"
#include "engine/SceneRegistry.h"
#include "story/FemaleRatGrid.h"

namespace {

[[maybe_unused]] const bool registered =
    (engine::SceneRegistry::instance().add(SceneName::kFemaleRide, &FemaleGrid::createScene), true);

}  // namespace

std::unique_ptr<engine::Scene> FemaleGrid::createScene() {
    auto layer = create();
    if (!layer) return nullptr;
    auto scene = engine::Scene::holding(std::move(layer));
    scene->setName(SceneName::kFemaleRide);
    return scene;
}

std::unique_ptr<FemaleGrid> FemaleGrid::create() {
    auto layer = std::make_unique<FemaleGrid>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool FemaleGrid::init() {
    // Loaded before the ride is created, because FemaleRatGrid builds its armatures from this
    // file; the destructor releases it, also when init() fails.
    engine::ArmatureStore::instance().addArmatureFile(kAnimationFile);
    femaleRatGrid = addChild(FemaleRatGrid::create());
    return femaleRatGrid != nullptr;
}

FemaleGrid::~FemaleGrid() {
    engine::ArmatureStore::instance().removeArmatureFile(kAnimationFile);
}
