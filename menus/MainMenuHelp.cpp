// The help screen, reached from the options: what the joystick and the action buttons do.

#include "engine/Device.h"
#include "engine/Picture.h"
#include "menus/Credits.h"
#include "menus/MainMenu.h"
#include "menus/MenuParts.h"

namespace {
constexpr int kTextDepth = 5;
constexpr int kMenuDepth = 1;
constexpr float kArrowDepth = 22;  // over everything, like the joystick in the rooms

// The four arrows around the joystick picture, each inset by half its own size.
void addArrows(engine::Picture* joystick) {
    // Loaded to learn the arrow's size and whether the picture exists at all; without it the
    // joystick stays bare.
    auto probe = engine::Picture::create("arrow.png");
    if (!probe) return;
    const engine::Size size = joystick->contentSize();
    const engine::Size own = probe->contentSize();
    // For a 200 by 200 joystick and a 40 by 20 arrow the centres are (180, 100), (20, 100), (100,
    // 190) and (100, 10). The insets use the arrow's unrotated width and height, even for the two
    // turned sideways.
    const struct {
        engine::Vec2 at;
        float rotation;
    } arrows[] = {{{size.width - own.width * 0.5f, size.height * 0.5f}, 90},
                  {{own.width * 0.5f, size.height * 0.5f}, -90},
                  {{size.width * 0.5f, size.height - own.height * 0.5f}, 0},
                  {{size.width * 0.5f, own.height * 0.5f}, 180}};
    for (const auto& placement : arrows) {
        auto arrow = engine::Picture::create("arrow.png");
        arrow->setPosition(placement.at);
        arrow->setRotation(placement.rotation);
        arrow->setGlobalDepth(kArrowDepth);
        // As children of the picture, the arrows are placed in its own coordinates and follow it
        // when it moves.
        joystick->addChild(std::move(arrow));
    }
}
}  // namespace

void MainMenu::helpButton(engine::MenuItem*) {
    showOptions(false);
    showMainScreen(false);
    showFrame(true, true);
    // buildHelp sets the title and the menu together, so testing one covers both.
    if (helpMenuNode) {
        helpTitle->setVisible(true);
        helpMenuNode->setVisible(true);
        return;
    }
    buildHelp();
}

void MainMenu::buildHelp() {
    const engine::Vec2 origin = MenuParts::origin();

    auto title = MenuParts::text("Help", 25, engine::TextAlign::Center);
    title->setAnchor({0, 1});
    title->setPosition(origin.x + 150, MenuParts::belowTop(20));
    helpTitle = addChild(std::move(title), kTextDepth);

    auto menu = MenuParts::menuAtOrigin();
    // Places an item by its bottom left corner, offset from the visible origin, and hands it to
    // the menu. The returned pointer stays usable because the menu holds the item.
    auto placed = [&menu, origin](std::unique_ptr<engine::MenuItem> item, float x, float y) {
        item->setAnchor({0, 0});
        item->setPosition(origin.x + x, origin.y + y);
        return menu->addItem(std::move(item));
    };

    auto joystick = MenuParts::pictureOnly("nbw.png");
    joystick->setScale(0.5f);
    // Has to come before the joystick is moved into the menu, which empties the local pointer.
    if (engine::Picture* picture = joystick->normalPicture()) addArrows(picture);
    placed(std::move(joystick), 100, 330);

    // Captions are text buttons whose press calls helpButton again; with the screen already open
    // that only sets the same visibility once more. The cast requires textButton to produce a
    // MenuItemLabel.
    auto caption = [this, &placed](const char* text, float y) {
        return static_cast<engine::MenuItemLabel*>(
            placed(MenuParts::textButton(
                       text, 25, [this](engine::MenuItem* item) { helpButton(item); },
                       engine::TextAlign::Right),
                   180, y));
    };
    helpMovementItem = caption("Movement", 350);
    helpGrabItem = caption("Grab", 275);
    helpClimbItem = caption("Climb", 190);
    helpJumpItem = caption("Jump", 110);

    // Each picture sits 80 points left of its caption and 20 lower: "Grab" is at (180, 275) and
    // its picture at (100, 255). Move the two together.
    placed(MenuParts::pictureOnly("Eat-Grab.png"), 100, 255);
    placed(MenuParts::pictureOnly("climb.png"), 100, 170);  // the rat on the pole
    placed(MenuParts::pictureOnly("jump.png"), 100, 90);

    std::string hint = std::string("for more hints\n go to our website, \n") + Credits::kWebsite;
    // Unlike the caption on the credits screen, this hint is a button and opens the website.
    placed(
        MenuParts::textButton(
            hint, 15, [this](engine::MenuItem* item) { openURL(item); }, engine::TextAlign::Center),
        50, 20);
    menu->addItem(
        MenuParts::backButton([this](engine::MenuItem* item) { backButton_HelpScreen(item); }));
    helpMenuNode = addChild(std::move(menu), kMenuDepth);
}

// Goes back to the options rather than the home screen, so the title and panel stay up and the
// main buttons stay hidden. It is reached from an item buildHelp made, so the help nodes exist by
// then.
void MainMenu::backButton_HelpScreen(engine::MenuItem*) {
    showOptions(true);
    showFrame(true, true);
    helpTitle->setVisible(false);
    helpMenuNode->setVisible(false);
    showMainScreen(false);
}

void MainMenu::openURL(engine::MenuItem*) {
    engine::device::openURL(Credits::kWebsite);
}
