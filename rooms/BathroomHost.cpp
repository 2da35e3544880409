#include "rooms/BathroomHost.h"

#include "app/GameSound.h"
#include "app/StaticInfo.h"
#include "controls/GUILayer.h"
#include "controls/Joystick.h"
#include "engine/ArmatureStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "rooms/BathroomRoom.h"
#include "story/MapHome.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    for (int level = 1; level <= 8; ++level)
        engine::SceneRegistry::instance().add(bathroomLevel(level)->hostName,
                                              [level] { return BathroomHost::createScene(level); });
    return true;
}();

int levelTimer(int level) {
    const int timers[] = {StaticInfo::LevelTimer1, StaticInfo::LevelTimer2,
                          StaticInfo::LevelTimer3, StaticInfo::LevelTimer4,
                          StaticInfo::LevelTimer5, StaticInfo::LevelTimer6};
    return level >= 1 && level <= 6 ? timers[level - 1] : 0;
}

// The countdown of levels 1 to 6: continued when back from the lobby, started afresh otherwise,
// and none at all once the level's cheese has been eaten.
void levelRule(GUILayer& hud, int level) {
    if (*MapHome::levelUnlocked(level)) return;
    if (StaticInfo::fromWhere == EntryRoute::FromLobbyToBathroom)
        hud.SetNotBathroomTimer();
    else
        hud.SetTimer(levelTimer(level));
}

}  // namespace

BathroomHost::BathroomHost(const BathroomLevel& level) : level_(level) {}

std::unique_ptr<BathroomHost> BathroomHost::create(int level) {
    const BathroomLevel* table = bathroomLevel(level);
    if (!table) return nullptr;
    auto host = std::make_unique<BathroomHost>(*table);
    if (!host->init()) return nullptr;
    return host;
}

std::unique_ptr<engine::Scene> BathroomHost::createScene(int level) {
    auto host = create(level);
    if (!host) return nullptr;
    const char* name = host->level_.hostName;
    auto scene = engine::Scene::holding(std::move(host));
    scene->setName(name);
    return scene;
}

bool BathroomHost::init() {
    for (const char* animation : level_.animations)
        engine::ArmatureStore::instance().addArmatureFile(std::string("Movement/") + animation +
                                                          ".ExportJson");

    room = addChild(BathroomRoom::create(level_));
    if (!room) return false;

    auto pad = Joystick::create();
    if (pad) {
        pad->init(2);
        joystick = addChild(std::move(pad));
        joystick->setGlobalDepth(20.0f);
        engine::Engine& engine = engine::Engine::instance();
        joystick->setPosition(engine.visibleOrigin().x + joystick->contentSize().width * 0.5f,
                              260.0f);
    }
    room->joystick = joystick;

    if (auto hud = GUILayer::create()) {
        hud->setAnchor({0, 0});
        startCountdown(*addChild(std::move(hud)));
    }
    scheduleUpdate();
    return true;
}

void BathroomHost::startCountdown(GUILayer& hud) const {
    switch (level_.countdown) {
        case BathroomLevel::Countdown::LevelRule:
            levelRule(hud, level_.timerLevel);
            break;
        case BathroomLevel::Countdown::Level7: {
            const int showing = StaticInfo::whichShowing;
            if (showing == 2 || showing == 5 || showing == 6 || showing == 10) {
                StaticInfo::dontPlayMusic = true;
                hud.SetTimerGarden(StaticInfo::GlobalTimer);
            } else {
                StaticInfo::dontPlayMusic = false;
                hud.SetTimer(StaticInfo::LevelTimer5);
            }
            levelRule(hud, level_.timerLevel);
            break;
        }
        case BathroomLevel::Countdown::Garden:
            hud.SetTimerGarden(StaticInfo::GlobalTimer);
            break;
    }
}

void BathroomHost::update(float) {
    if (!joystick) return;
    room->directionCode = joystick->directionCode;
    if (StaticInfo::isVisibleIam)
        joystick->setStickVisible();
    else
        joystick->setStickInVisible();
    engine::Engine& engine = engine::Engine::instance();
    if (StaticInfo::isPause) {
        joystick->setVisible(false);
        GameSound::pauseAll();
        engine.pause();
        pausedHere_ = true;
        if (level_.logsPauseAndSounds) LOG_DEBUG("bathroom", "IamPaused");
        return;
    }
    joystick->setVisible(true);
    // The logging host resumes once after its own pause rather than every frame.
    if (level_.logsPauseAndSounds && !pausedHere_) return;
    engine.resume();
    GameSound::resumeAll();
    if (level_.logsPauseAndSounds) LOG_DEBUG("bathroom", "IamResumed");
    pausedHere_ = false;
}
