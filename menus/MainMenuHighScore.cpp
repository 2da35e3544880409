// The high-score screen: the five best games, rebuilt on every opening.

#include "engine/Armature.h"
#include "engine/Label.h"
#include "engine/Picture.h"
#include "menus/MainMenu.h"
#include "menus/MenuParts.h"

namespace {
constexpr int kBackDepth = 5;
constexpr int kTableDepth = 2;
constexpr float kTextSize = 30;
constexpr float kNameX = 210;
constexpr float kScoreX = 600;
constexpr float kNameRoom = 300;  // widest name, in points, centred on kNameX
// Heights below the top of the visible area (400 and 350 up from the bottom of the full design
// area): measured from the top like the title over them, so a screen cropped shorter does not
// slide the headings under the title.
constexpr float kHeadingBelowTop = 80;
constexpr float kFirstRowBelowTop = 130;
constexpr float kRowStep = 50;
constexpr float kDesignHeight = 480;
}  // namespace

void MainMenu::HighScore(engine::MenuItem*) {
    showMainScreen(false);
    if (ratIdle) ratIdle->setVisible(false);
    showFrame(true, false);
    if (highScoreMenu) {
        highScoreMenu->setVisible(true);
    } else {
        auto menu = MenuParts::menuAtOrigin();
        menu->addItem(
            MenuParts::backButton([this](engine::MenuItem* item) { backButton_HighScore(item); }));
        highScoreMenu = addChild(std::move(menu), kBackDepth);
        highScoreTable = addChild(engine::Node::create(), kTableDepth);
    }
    fillHighScoreTable();
}

void MainMenu::fillHighScoreTable() {
    const engine::Vec2 origin = MenuParts::origin();
    const engine::Size visible = MenuParts::visible();

    if (auto panel = engine::Picture::create("BG_yellow.png")) {
        panel->setAnchor({0, 0});
        panel->setScaleX(visible.width * 0.00225f);
        // Hung from the top like the rows, so its rules stay between them on a shorter screen.
        panel->setPosition(origin.x + 40, MenuParts::belowTop(kDesignHeight));
        highScoreTable->addChild(std::move(panel));
    }
    auto place = [this, origin](std::unique_ptr<engine::Label> label, float x, float y) {
        label->setPosition(origin.x + x, y);
        highScoreTable->addChild(std::move(label));
    };
    const float headingY = MenuParts::belowTop(kHeadingBelowTop);
    place(MenuParts::text("Name", kTextSize), kNameX, headingY);
    place(MenuParts::text("Scores", kTextSize), kScoreX, headingY);
    for (size_t i = 0; i < scoreRows.size() && i < ScoreTable::kKeptRows; ++i) {
        const float y = MenuParts::belowTop(kFirstRowBelowTop) - kRowStep * static_cast<float>(i);
        auto name = MenuParts::text(scoreRows[i].name, kTextSize, engine::TextAlign::Right);
        // A long name shrinks to stay on the panel instead of running off its edge.
        if (name->width() > kNameRoom) name->setScale(kNameRoom / name->width());
        place(std::move(name), kNameX, y);
        place(MenuParts::text(std::to_string(scoreRows[i].score), kTextSize), kScoreX, y);
    }
}

void MainMenu::backButton_HighScore(engine::MenuItem*) {
    showMainScreen(true);
    if (ratIdle) ratIdle->setVisible(true);
    highScoreMenu->setVisible(false);
    if (titleSprite) titleSprite->setVisible(false);
    highScoreTable->removeAllChildren();
}
