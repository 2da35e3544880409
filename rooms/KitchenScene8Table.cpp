/*
 * Hosts the table room and turns a press of the grab button into a story step. Each familyFrame
 * copies the room's static flags to the button and the arrows, and ImageButton records the taken
 * cheese in StaticInfo, where kitchen 7's dialogue reads the step.
 */
#include "rooms/KitchenScene8Table.h"

#include <string>

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/Picture.h"
#include "engine/SceneRegistry.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    engine::SceneRegistry::instance().add(SceneName::kKitchenTable,
                                          [] { return KitchenScene8Table::createScene(); });
    return true;
}();

}  // namespace

const HostSetup KitchenScene8Table::kSetup = {
    .sceneName = SceneName::kKitchenTable,
    .joystickLayout = Joystick::kKitchen,
    .joystickY = 200,
    .countdown = {.kind = CountdownPlan::Kind::StoryTimer},
    .actionButtonShown = true,
    .actionButtonTurns = true,
};

std::unique_ptr<engine::Scene> KitchenScene8Table::createScene() {
    return SceneHost::createScene<KitchenScene8Table>(kSetup,
                                                      [] { return Kitchen8Table::create(); });
}

void KitchenScene8Table::addFamilyParts() {
    pickMenu = addGrabButton([this](engine::MenuItem* i) { ImageButton(i); });
}

void KitchenScene8Table::familyFrame() {
    if (pickMenu) pickMenu->setVisible(StaticInfo::showImageButton);
    joystick->setVisibleUpDown(Kitchen8Table::showUpDown);
    joystick->setJumpHide();
}

void KitchenScene8Table::ImageButton(engine::MenuItem*) {
    if (!StaticInfo::showImageButton) return;
    // The button shows only while a cheese is the candidate; should that change, a press takes
    // nothing and carries nothing away.
    if (!room()->setCurrentCheesePick()) return;
    StaticInfo::CheeseDeRezo = true;
    const int cheese = StaticInfo::whichCheese;
    // 7 and 6 are the steps RightCheese and WrongCheese in KitchenScene7Steps.cpp, so the numbers
    // must change in both places together.
    StaticInfo::whichShowing = cheese == Kitchen8Table::kRightCheese ? 7 : 6;
    const engine::Engine& engine = engine::Engine::instance();
    // The cheese's number picks the file: 3 gives Level1/level8Cheese3.png. If the picture cannot
    // be created, the cheese still counts as taken.
    const std::string file = "Level1/level8Cheese" + std::to_string(cheese) + ".png";
    if (auto picture = engine::Picture::create(file)) {
        picture->setScale(0.5f);
        picture->setPosition(engine.visibleOrigin().x + engine.visibleSize().width * 0.5f,
                             engine.visibleOrigin().y + engine.visibleSize().height - 30);
        takenCheese = addChild(std::move(picture));
    }
    // Hides the button at the next familyFrame and makes a further press return at once while the
    // flag stays false.
    StaticInfo::showImageButton = false;
}
