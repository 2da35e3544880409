// The credits screen: who made the game and where to find more.

#include <initializer_list>

#include "app/StaticInfo.h"
#include "engine/Device.h"
#include "menus/Credits.h"
#include "menus/MainMenu.h"
#include "menus/MenuParts.h"

namespace {
constexpr int kTextDepth = 5;
constexpr int kCaptionDepth = 1;
constexpr int kMenuDepth = 1;
constexpr float kTextSize = 25;
constexpr float kCaptionSize = 17;
}  // namespace

// The first visit builds the nodes and later visits show them again; creditsMenuNode being set
// tells the two cases apart.
void MainMenu::creditsMenu(engine::MenuItem*) {
    engine::device::vibrate(StaticInfo::vibrateVal);
    showFrame(true, true);
    showMainScreen(false);
    if (creditsMenuNode)
        showCredits(true);
    else
        buildCredits();
}

void MainMenu::buildCredits() {
    const engine::Vec2 origin = MenuParts::origin();
    auto topLeft = [this](std::unique_ptr<engine::Label> label, float x, float y, int depth) {
        // Anchored at the top left, so y is the upper edge and longer text grows downwards.
        label->setAnchor({0, 1});
        label->setPosition(x, y);
        return addChild(std::move(label), depth);
    };

    creditsLabel = topLeft(MenuParts::text(std::string("\nCredits\nBy\n\n") + Credits::kAuthors,
                                           kTextSize, engine::TextAlign::Center),
                           origin.x + 80, MenuParts::belowTop(20), kTextDepth);
    // The lower labels hang from the end of the authors' block, so another author line pushes all
    // of them down. With its top at 460 and a height of 180, the maker starts at 280, the website
    // at 230 and the sounds at 160.
    const float makerY = creditsLabel->position().y - creditsLabel->height();
    makerLabel =
        topLeft(MenuParts::text(Credits::kMaker, kTextSize), origin.x + 80, makerY, kTextDepth);
    websiteLabel = topLeft(MenuParts::text(std::string("for more hints\ngo to our website, \n") +
                                               Credits::kWebsite + "\n",
                                           kCaptionSize),
                           origin.x + 40, makerY - 50, kCaptionDepth);
    soundCreditsLabel = topLeft(MenuParts::text(Credits::kSounds, kTextSize), origin.x + 80,
                                makerY - 120, kTextDepth);

    auto menu = MenuParts::menuAtOrigin();
    menu->addItem(
        MenuParts::backButton([this](engine::MenuItem* item) { backButton_Credit(item); }));
    creditsMenuNode = addChild(std::move(menu), kMenuDepth);
}

void MainMenu::showCredits(bool shown) {
    // The element type is spelled out because labels and a menu share only a base class.
    // buildCredits sets all of these pointers, so showCredits must not run before it.
    for (engine::Node* node : std::initializer_list<engine::Node*>{
             creditsLabel, makerLabel, websiteLabel, soundCreditsLabel, creditsMenuNode})
        node->setVisible(shown);
}

// Undoes creditsMenu but keeps the nodes, so the next visit need not rebuild them.
void MainMenu::backButton_Credit(engine::MenuItem*) {
    showCredits(false);
    showFrame(false, false);
    showMainScreen(true);
}
