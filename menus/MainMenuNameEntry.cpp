// The name entry before a new game: the player types a name, or skips and plays as "Daduvo".

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "engine/Armature.h"
#include "engine/Device.h"
#include "engine/EditBox.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "menus/MainMenu.h"
#include "menus/MenuParts.h"

namespace {
constexpr int kEditBoxDepth = 3;
constexpr int kButtonsDepth = 13;
constexpr float kFadeToGame = 2.0f;
constexpr engine::Color3 kButtonColour{250, 244, 144};
constexpr engine::Color3 kShadowColour{92, 52, 30};
constexpr float kOutline = 2.5f;
constexpr engine::Size kFieldSize{350, 70};
// The idle rat's head reaches this far left of its feet; beside the field it stays clear of it.
constexpr float kRatHeadReach = 45;
constexpr engine::Vec2 kOutlineOffsets[] = {
    {-kOutline, 0},         {kOutline, 0},         {0, -kOutline},        {0, kOutline},
    {-kOutline, -kOutline}, {kOutline, -kOutline}, {-kOutline, kOutline}, {kOutline, kOutline}};
}  // namespace

void MainMenu::playButton(engine::MenuItem*) {
    engine::device::vibrate(StaticInfo::vibrateVal);
    showMainScreen(false);
    showFrame(true, false);
    if (!nameEditBox) buildNameEntry();
    // Where the main screen stands the rat, its head would be behind the field: it steps aside.
    if (ratIdle)
        ratIdle->setPosition(nameEditBox->position().x + kFieldSize.width * 0.5f + kRatHeadReach,
                             ratIdle->position().y);
    nameEditBox->focus();  // a keyboard types the name straight away
}

void MainMenu::buildNameEntry() {
    const engine::Vec2 origin = MenuParts::origin();
    const engine::Size visible = MenuParts::visible();
    const engine::Vec2 centre{origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f};

    auto box = engine::EditBox::create(kFieldSize, "orange_edit.png");
    box->setPlaceholderFont(MenuParts::kFont, 30);
    box->setPlaceholderFontColor(engine::colors::black);
    box->setPlaceholder("Enter your name");
    box->setFont(MenuParts::kFont, 30);
    box->setFontColor(engine::colors::black);
    box->setInputMode(engine::InputMode::Any);
    box->setMaxLength(kNameLength);
    box->setPosition(centre);
    nameEditBox = addChild(std::move(box), kEditBoxDepth);

    auto menu = MenuParts::menuAtOrigin();
    auto addButton = [&menu](const char* text, float x, float y,
                             engine::MenuCallback callback) -> engine::MenuItem* {
        auto item = MenuParts::textButton(text, 40, std::move(callback));
        item->label()->setColor(kButtonColour);
        // The pale yellow reads on the pale wall only with a dark outline all round it.
        for (engine::Vec2 offset : kOutlineOffsets) {
            auto edge = MenuParts::text(text, 40, engine::TextAlign::Left, kShadowColour);
            edge->setAnchor({0, 0});
            edge->setPosition(offset);
            item->addChild(std::move(edge), -1);
        }
        item->setPosition(x, y);
        return menu->addItem(std::move(item));
    };
    addButton("Ok", centre.x - 100, centre.y - 60, [this](engine::MenuItem* item) {
        saveInput(item);
    })->setKeyRole(engine::KeyRole::Confirm);  // Enter, also while typing
    addButton("Skip", centre.x + 100, centre.y - 60,
              [this](engine::MenuItem* item) { SkipInput(item); });
    addChild(std::move(menu), kButtonsDepth);
}

void MainMenu::saveInput(engine::MenuItem*) {
    startGame(nameEditBox->text());
}

void MainMenu::SkipInput(engine::MenuItem*) {
    startGame(ScoreTable::kDefaultUser);
}

void MainMenu::startGame(const std::string& name) {
    if (leaving) return;
    leaving = true;
    engine::device::vibrate(StaticInfo::vibrateVal);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.setString(ScoreTable::kUserKey, name);
    store.flush();
    StaticInfo::livesLeft = 2;
    StaticInfo::Score = 0;
    StaticInfo::saveScoreCache(0);
    SceneFlow::goTo(SceneName::kOpeningRide, kFadeToGame);
}
