#include "bench/BenchSetup.h"

#include "app/GameApplication.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/headless/HeadlessBackend.h"

void freshHeadlessEngine() {
    engine::Engine& engine = engine::Engine::instance();
    engine.reset();
    engine.setBackend(std::make_unique<engine::HeadlessBackend>(engine::Size{800, 480}));
    engine.setDesignResolution({800, 480});
    engine::Files::instance().setRoot(NIBBLEWICK_RES_DIR);
    GameApplication::applyResourceSet();
}
