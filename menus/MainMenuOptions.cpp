// The options screen: the sound switch and the way to the help screen.

#include <vector>

#include "app/GameSound.h"
#include "app/StaticInfo.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/Picture.h"
#include "engine/SettingsStore.h"
#include "menus/MainMenu.h"
#include "menus/MenuParts.h"

namespace {
// The two labels lie above the menu at depth 1; the help, back and sound items are children of
// that menu and share its depth.
constexpr int kTextDepth = 5;
constexpr int kMenuDepth = 1;
// These numbers are positions in the list that buildOptions fills, so the order of its push_back
// calls has to match them.
constexpr int kSoundOn = 0;  // the toggle's states
constexpr int kSoundOff = 1;

// One state of the sound switch: `shown`, with `pressed` while a finger is on it.
std::unique_ptr<engine::MenuItem> switchState(const char* shown, const char* pressed) {
    // The null callback leaves the tap to the toggle around this state, which reports it to
    // menuSounds.
    return engine::MenuItemPicture::create(shown, pressed, nullptr);
}
}  // namespace

// The first visit builds the nodes and later visits only make them visible again, so each node is
// added to the layer once.
void MainMenu::optionsMenu(engine::MenuItem*) {
    engine::device::vibrate(StaticInfo::vibrateVal);
    showFrame(true, true);
    showMainScreen(false);
    if (optionsMenuNode)
        showOptions(true);
    else
        buildOptions();
}

void MainMenu::buildOptions() {
    const engine::Vec2 origin = MenuParts::origin();

    auto title = MenuParts::text("Options", 25, engine::TextAlign::Center);
    title->setAnchor({0, 1});
    title->setPosition(origin.x + 150, MenuParts::belowTop(40));
    optionsTitle = addChild(std::move(title), kTextDepth);

    auto sound = MenuParts::text("Game Sounds", 25);
    sound->setAnchor({0, 0});
    sound->setPosition(origin.x + 100, origin.y + 250);
    soundLabel = addChild(std::move(sound), kTextDepth);

    auto menu = MenuParts::menuAtOrigin();
    auto help =
        MenuParts::textButton("Help", 25, [this](engine::MenuItem* item) { helpButton(item); });
    help->setAnchor({0, 0});
    help->setPosition(230, origin.y + 180);
    helpItem = menu->addItem(std::move(help));
    menu->addItem(MenuParts::backButton([this](engine::MenuItem* item) { backButton(item); }));

    std::vector<std::unique_ptr<engine::MenuItem>> states;
    states.push_back(switchState("checked.png", "unchecked.png"));
    states.push_back(switchState("unchecked.png", "checked.png"));
    // The checked state goes in first and so is index 0, kSoundOn. Each state shows the other
    // one's picture while pressed, a preview of what the tap will bring.
    auto toggle = engine::MenuItemToggle::create(
        [this](engine::MenuItem* item) { menuSounds(item); }, std::move(states));
    toggle->setSelectedIndex(GameSound::soundOn() ? kSoundOn : kSoundOff);
    toggle->setAnchor({0.5f, 0});
    // This picture is loaded only to measure it and is never added to the layer; if it fails to
    // load, the width counts as 0.
    auto checked = engine::Picture::create("checked.png");
    float checkedWidth = checked ? checked->contentSize().width : 0;
    // The toggle is anchored at its middle, so a whole picture width past the label leaves a gap
    // of half a picture. With the label at 100, 200 wide, and a picture 40 wide, the middle lies
    // at 340 and the left edge at 320.
    toggle->setPosition(soundLabel->position().x + soundLabel->width() + checkedWidth,
                        origin.y + 250);
    menu->addItem(std::move(toggle));
    optionsMenuNode = addChild(std::move(menu), kMenuDepth);
}

void MainMenu::showOptions(bool shown) {
    // The three pointers are set together in buildOptions, so testing the menu is enough to know
    // the labels exist too.
    if (!optionsMenuNode) return;
    optionsTitle->setVisible(shown);
    soundLabel->setVisible(shown);
    optionsMenuNode->setVisible(shown);
}

void MainMenu::menuSounds(engine::MenuItem* item) {
    // The cast relies on this method being the callback of the toggle alone; an item of another
    // class must not be routed here.
    auto* toggle = static_cast<engine::MenuItemToggle*>(item);
    bool on = toggle->selectedIndex() == kSoundOn;
    GameSound::setSoundOn(on);
    // Kept at once: the switch must hold even if the game is closed straight after.
    engine::SettingsStore::instance().flush();
    if (on)
        GameSound::playMusic(kMusic, true);
    else
        engine::Audio::instance().stopMusic();
}

void MainMenu::backButton(engine::MenuItem*) {
    // The screen is hidden, not removed, so optionsMenuNode stays set and the next optionsMenu
    // call takes the short way through showOptions.
    showOptions(false);
    showFrame(false, false);
    showMainScreen(true);
}
