/*
 * Builds the home screen and the switches its sub-screens share. createScene wraps a layer whose
 * init first settles the score table, music and story state, then has buildMainScreen create the
 * nodes. The layer owns those nodes and keeps plain pointers to the ones needed later, so
 * showMainScreen and showFrame only change visibility. A picture that fails to load leaves its
 * pointer null, which is why those two test before use.
 */
#include "menus/MainMenu.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/GameSound.h"
#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "engine/Armature.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Picture.h"
#include "engine/SceneRegistry.h"
#include "engine/SettingsStore.h"
#include "menus/MenuParts.h"

namespace {

engine::SceneRegistration registration(SceneName::kMainMenu, &MainMenu::createScene);

constexpr int kMainMenuDepth = 3;
constexpr int kRatDepth = 1;
constexpr int kTitleDepth = 5;
constexpr int kPanelDepth = 1;

// `file` is a format whose %s takes the resource prefix, so it has to pass through string_format
// before it names a picture.
struct MainButton {
    const char* file;
    engine::Vec2 position;
    float rotation;
};
constexpr MainButton kPlay{"%splay.png", {147, 370}, -9};
constexpr MainButton kOptions{"%soptions.png", {170, 238}, 5};
// 350 degrees is the same tilt as -10.
constexpr MainButton kCredits{"%scredits.png", {165, 105}, 350};

}  // namespace

std::unique_ptr<engine::Scene> MainMenu::createScene() {
    return engine::Scene::holding(create());
}

std::unique_ptr<MainMenu> MainMenu::create() {
    auto layer = std::make_unique<MainMenu>();
    if (!layer->init()) return nullptr;
    return layer;
}

// Tries a buffer of twice the format's length and, if the result does not fit, once more at the
// reported size. For "%d" and 12345 the first buffer has 4 bytes, 5 characters are needed, and the
// second try uses 6.
std::string MainMenu::string_format(const char* format, ...) {
    size_t size = std::max<size_t>(std::strlen(format) * 2, 1);
    for (;;) {
        std::string buffer(size, '\0');
        va_list values;
        // vsnprintf uses up the argument list, so each try has to start it afresh.
        va_start(values, format);
        int needed = std::vsnprintf(buffer.data(), size, format, values);
        va_end(values);
        // A negative count is a formatting error, not a length, and gives an empty text.
        if (needed < 0) return {};
        // The count leaves out the terminating zero, so a count equal to the size means the last
        // character was cut off.
        if (static_cast<size_t>(needed) < size) {
            buffer.resize(static_cast<size_t>(needed));
            return buffer;
        }
        size = static_cast<size_t>(needed) + 1;
    }
}

bool MainMenu::init() {
    engine::Audio::instance().stopAllEffects();
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ScoreTable::enterPendingScore(store);
    // Loaded after the pending score is entered, so that the rows kept for the high-score screen
    // can include the game just finished.
    scoreRows = ScoreTable::loadSortAndCut(store);
    resourcePrefix = "";
    GameSound::playMusic(kMusic, true);
    StaticInfo::resetStory();
    buildMainScreen();
    return true;
}

void MainMenu::buildMainScreen() {
    const engine::Vec2 origin = MenuParts::origin();
    const engine::Size visible = MenuParts::visible();
    // Points into resourcePrefix, which must not change while the names below are being formatted.
    const char* prefix = resourcePrefix.c_str();

    if (auto background = engine::Picture::create(string_format("%smainMenu.jpg", prefix))) {
        background->setAnchor({0, 0});
        addChild(std::move(background));
    }
    if (auto pipes = engine::Picture::create(string_format("%sback.png", prefix))) {
        pipes->setAnchor({0, 0});
        backdrop = addChild(std::move(pipes));
    }

    auto menu = MenuParts::menuAtOrigin();
    // Captures locals by reference, so it may only be used inside this function. The item pointer
    // it returns stays usable because the menu holds the item.
    auto addMainButton = [&](const MainButton& button, engine::MenuCallback callback) {
        auto item =
            MenuParts::pictureButton(string_format(button.file, prefix), 1.2f, std::move(callback));
        item->setScale(0.8f);
        item->setPosition(button.position);
        item->setRotation(button.rotation);
        return menu->addItem(std::move(item));
    };
    playItem = addMainButton(kPlay, [this](engine::MenuItem* item) { playButton(item); });
    optionsItem = addMainButton(kOptions, [this](engine::MenuItem* item) { optionsMenu(item); });
    creditsItem = addMainButton(kCredits, [this](engine::MenuItem* item) { creditsMenu(item); });
    auto highScore = MenuParts::pictureButton("HighScore.png", 1.05f,
                                              [this](engine::MenuItem* item) { HighScore(item); });
    highScore->setScale(0.8f);
    highScore->setAnchor({1, 0});
    // The anchor is the bottom right corner, so that corner lies 10 points beyond the visible
    // right edge.
    highScore->setPosition(origin.x + visible.width + 10, origin.y + 40);
    highScore->setRotation(-20);
    menu->addItem(std::move(highScore));
    // The local menu is empty after this move, so every item must be added before it.
    mainMenuNode = addChild(std::move(menu), kMainMenuDepth);

    if (auto rat = engine::Armature::create("RatIdle")) {
        rat->setAnchor({0.5f, 0});
        rat->setPosition(540, 42);
        rat->play(0);
        ratIdle = addChild(std::move(rat), kRatDepth);
    }
    if (auto title = engine::Picture::create("nbw_title.png")) {
        title->setPosition(origin.x + visible.width * 0.5f, MenuParts::belowTop(40));
        // The title and the panel start hidden; showFrame reveals them when a sub-screen opens.
        title->setVisible(false);
        titleSprite = addChild(std::move(title), kTitleDepth);
    }
    if (auto panel = engine::Picture::create("BG_yellow.png")) {
        panel->setAnchor({0, 0});
        panel->setPosition(origin.x + 20, origin.y);
        panel->setVisible(false);
        panelSprite = addChild(std::move(panel), kPanelDepth);
    }
}

void MainMenu::showMainScreen(bool shown) {
    mainMenuNode->setVisible(shown);
    if (backdrop) backdrop->setVisible(shown);
}

void MainMenu::showFrame(bool title, bool panel) {
    if (titleSprite) titleSprite->setVisible(title);
    if (panelSprite) panelSprite->setVisible(panel);
}
