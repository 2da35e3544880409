/*
 * Builds the pause panel and the button that opens it, then switches them through node visibility
 * and one shared flag. Both structs hold plain pointers to nodes their parent owns, so a copy
 * works on the same nodes and must not outlive them. Pausing sets StaticInfo::isPause and shows
 * the panel without stopping the engine here; in a scene host, PauseRule does that when it reads
 * the flag. Resuming clears the flag and restarts the engine directly.
 */
#include "controls/PausePanel.h"

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Picture.h"

namespace {

constexpr uint8_t kVeilOpacity = 70;
constexpr float kButtonOffset = 100;  // each button's x from the visible origin's
constexpr float kPlaqueRaise = 25;    // the plaque's middle above the buttons' row
constexpr float kTitleAbove = 78;     // the title's middle above the buttons' row
constexpr const char* kTitleFont = "snap-itc.ttf";
constexpr float kTitleSize = 30;
constexpr engine::Color3 kTitleColour{255, 244, 214};

// The item itself starts hidden because show() switches the items and leaves their menu alone. A
// null item is passed on, and the panel then does without that button.
std::unique_ptr<engine::MenuItem> button(const char* file, engine::MenuCallback callback) {
    auto item = engine::MenuItemPicture::create(file, file, std::move(callback));
    if (item) item->setVisible(false);
    return item;
}

}  // namespace

PausePanel PausePanel::addTo(engine::Node& parent, engine::MenuCallback resume,
                             engine::MenuCallback backToMenu) {
    PausePanel panel;
    auto veil = engine::Picture::createEmpty();
    veil->setAnchor({0, 0});
    veil->setColor(engine::colors::black);
    veil->setOpacity(kVeilOpacity);
    veil->setVisible(false);
    panel.veil = parent.addChild(std::move(veil), 400);

    auto plaque = engine::Node::create();
    if (auto picture = engine::Picture::create("pausePanel.png")) {
        picture->setPosition(0, kPlaqueRaise);
        plaque->addChild(std::move(picture));
    }
    auto title = engine::Label::create("Paused", kTitleFont, kTitleSize, engine::TextAlign::Center);
    title->setColor(kTitleColour);
    title->setPosition(0, kTitleAbove);
    plaque->addChild(std::move(title));
    plaque->setVisible(false);
    panel.plaque = parent.addChild(std::move(plaque), 450);

    auto menu = engine::Menu::create();
    if (auto item = button("resumeBut.png", std::move(resume))) {
        item->setKeyRole(engine::KeyRole::Back);
        panel.resumeItem = menu->addItem(std::move(item));
    }
    if (auto item = button("menuBut.png", std::move(backToMenu)))
        panel.menuItem = menu->addItem(std::move(item));
    panel.buttons = parent.addChild(std::move(menu), 500);
    panel.layOut();
    return panel;
}

void PausePanel::layOut() const {
    const engine::Engine& engine = engine::Engine::instance();
    const engine::Vec2 origin = engine.visibleOrigin();
    const engine::Size visible = engine.visibleSize();
    veil->setTextureRect({0, 0, visible.width, visible.height});
    veil->setPosition(origin);
    // Item positions are relative to the menu. With a visible origin x of 40 and the menu at x
    // 480, the items get -60 and 140, so they stand at 420 and 620; the plaque goes to 520,
    // midway.
    if (resumeItem) resumeItem->setPosition(origin.x - kButtonOffset, 0);
    if (menuItem) menuItem->setPosition(origin.x + kButtonOffset, 0);
    const engine::Vec2 row = buttons->position();
    plaque->setPosition(row.x + origin.x, row.y);
}

PauseButton PauseButton::addTo(engine::Node& parent, engine::MenuCallback pause, int depth) {
    PauseButton button;
    auto item = engine::MenuItemPicture::create("pause.png", "pause.png", std::move(pause));
    if (!item) return button;
    item->setAnchor({1, 0});
    item->setKeyRole(engine::KeyRole::Back);
    auto menu = engine::Menu::create();
    menu->setKeyNavigable(false);
    button.item = menu->addItem(std::move(item), 100);
    menu->setAnchor({0, 0});
    button.menu = parent.addChild(std::move(menu), depth);
    button.layOut();
    return button;
}

void PauseButton::layOut() const {
    if (!item) return;
    const engine::Engine& engine = engine::Engine::instance();
    const engine::Vec2 origin = engine.visibleOrigin();
    const engine::Size visible = engine.visibleSize();
    // The anchor is the item's right edge, and the menu adds 30. With a visible width of 800 from
    // x 0 and a picture 60 wide, that edge lands at 740 + 30 = 770.
    item->setPosition(visible.width + origin.x - item->contentSize().width, 0);
    menu->setPosition(30, origin.y + visible.height - 70);
}

void PausePanel::show(bool shown) const {
    veil->setVisible(shown);
    plaque->setVisible(shown);
    if (resumeItem) resumeItem->setVisible(shown);
    if (menuItem) menuItem->setVisible(shown);
}

bool PausePanel::shown() const {
    // The veil's visibility is the panel's only record of being open, so show() must keep
    // switching it.
    return veil->isVisible();
}

bool PausePanel::pause() const {
    if (shown()) return false;
    StaticInfo::isPause = true;
    show(true);
    return true;
}

void PausePanel::resume() const {
    // The flag has to be cleared as well as the engine resumed: a PauseRule that still found it
    // set would pause again.
    StaticInfo::isPause = false;
    engine::Engine::instance().resume();
    show(false);
}

void PausePanel::backToMenu(float fade) {
    StaticInfo::isPause = false;
    engine::Engine::instance().resume();
    SceneFlow::goTo(SceneName::kMainMenu, fade);
}
