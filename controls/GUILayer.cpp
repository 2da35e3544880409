/*
 * Draws the lives, score and seconds left over a room, and starts the game over when the lives
 * fall below zero. init builds the children once, and layOut places them then and after each
 * resize. From there two paths feed the display: update reads StaticInfo every frame for the score
 * and lives, and the countdown, ticking on this node, hands its seconds to showSeconds.
 */
#include "controls/GUILayer.h"

#include <string>

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Picture.h"

namespace {

constexpr const char* kFont = "avqest.ttf";
constexpr engine::Color3 kPanelColour{238, 246, 108};
constexpr float kScorePadding = 40;  // the background is this much wider than the score text
constexpr float kScoreBackgroundHeight = 60;

constexpr float kGameOverFade = 1.0f;
constexpr float kMainMenuFade = 2.0f;

engine::Size visibleSize() {
    return engine::Engine::instance().visibleSize();
}

engine::Vec2 visibleOrigin() {
    return engine::Engine::instance().visibleOrigin();
}

}  // namespace

// The countdown gets this layer both as its clock and as its display. It must not show anything
// before init has run, since timerLabel is null until then.
GUILayer::GUILayer()
    : engine::ColorLayer({0, 0, 0, 0}),
      countdown_(*this, [this](int seconds) { showSeconds(seconds); }) {}

std::unique_ptr<GUILayer> GUILayer::create() {
    auto layer = std::make_unique<GUILayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool GUILayer::init() {
    pausePanel_ = PausePanel::addTo(
        *this, [this](engine::MenuItem* tapped) { resumeButton(tapped); },
        [this](engine::MenuItem* tapped) { backtomenuButton(tapped); });
    // These public pointers only alias nodes held by the panel's struct; they are copied once here
    // and not refreshed.
    dimOverlay = pausePanel_.veil;
    resumeItem = pausePanel_.resumeItem;
    menuItem = pausePanel_.menuItem;

    addLives();
    addTimer();
    addScore();
    pauseButton_ = PauseButton::addTo(
        *this, [this](engine::MenuItem* tapped) { mapButton(tapped); }, 10);
    pauseItem = pauseButton_.item;
    // layOut uses the timer and score nodes without null checks, so it has to follow all the add
    // calls.
    layOut();
    addResizeListener([this] { layOut(); });
    scheduleUpdate();
    return true;
}

// Draws one icon more than livesLeft, so 2 lives left show three icons and 0 shows one. The row is
// built once; update does not touch it.
void GUILayer::addLives() {
    int lives = StaticInfo::livesLeft;
    if (lives < 0 || lives > 2) return;  // an odd value shows no icons but runs the HUD
    for (int i = 0; i <= lives; ++i) {
        auto icon = engine::Picture::create("lifes.png");
        // If the picture cannot be loaded, the row ends here and the HUD goes on without the
        // remaining icons.
        if (!icon) return;
        icon->setGlobalDepth(10);
        lifeIcons_.push_back(addChild(std::move(icon), 10));
    }
}

void GUILayer::addTimer() {
    auto panel = engine::Picture::createEmpty();
    panel->setTextureRect({0, 0, 70, 30});
    panel->setColor(kPanelColour);
    timerPanel_ = addChild(std::move(panel));

    auto label = engine::Label::create("", kFont, 20, engine::TextAlign::Center);
    label->setColor(engine::colors::black);
    timerLabel = addChild(std::move(label));
}

void GUILayer::addScore() {
    auto background = engine::Picture::createEmpty();
    // Anchored at the right edge, so a longer score grows to the left and the right edge stays
    // put.
    background->setAnchor({1, 0.5f});
    background->setTextureRect({0, 0, 230, kScoreBackgroundHeight});
    background->setColor(kPanelColour);
    scoreBackground = addChild(std::move(background));

    auto label = engine::Label::create("Score: ", kFont, 30, engine::TextAlign::Center);
    label->setAnchor({1, 0.5f});
    label->setColor(engine::colors::black);
    scoreLabel = addChild(std::move(label));
}

void GUILayer::layOut() {
    const engine::Vec2 origin = visibleOrigin();
    const engine::Size visible = visibleSize();
    // What hangs from the top or right edge is measured from it, so it stays there on any screen:
    // on a screen narrower than the design the score keeps clear of the pause button.
    const float top = origin.y + visible.height;
    const float right = origin.x + visible.width;

    pausePanel_.layOut();

    // The step is added before placing, so with an origin of 0 and 36-point icons they stand at
    // 30, 60 and 90.
    float x = origin.x;
    for (engine::Picture* icon : lifeIcons_) {
        // Divided in double, so a 36-point icon steps by exactly 30.
        x += static_cast<int>(icon->contentSize().width / 1.2);
        icon->setPosition(x, top - 40);
    }

    timerPanel_->setPosition(400, origin.y + 20);
    timerLabel->setPosition(origin.x + visible.width * 0.5f, origin.y + 20);
    // The 20 points between the two right edges are half of kScorePadding, which centres the text.
    // A score 100 wide gets a background of 140, with 20 to spare on either side.
    scoreBackground->setPosition(right - 110, top - 20);
    scoreLabel->setPosition(right - 130, top - 20);

    pauseButton_.layOut();
}

void GUILayer::update(float) {
    // livesLeft stays negative on later frames, so without the flag each frame would start the
    // scene change again.
    if (StaticInfo::livesLeft < 0 && !gameOverShown) {
        gameOverShown = true;
        SceneFlow::goTo(SceneName::kGameOver, kGameOverFade);
    }
    scoreLabel->setText("Score: " + std::to_string(StaticInfo::Score));
    // The width is measured after setText, so the background fits this frame's text and not the
    // last one's.
    scoreBackground->setTextureRect(
        {0, 0, scoreLabel->width() + kScorePadding, kScoreBackgroundHeight});
}

void GUILayer::showSeconds(int seconds) {
    timerLabel->setText(std::to_string(seconds));
}

// --- pause panel --------------------------------------------------------------------------------

void GUILayer::mapButton(engine::MenuItem*) {
    pausePanel_.pause();
}

// A tap that reaches the button while it is hidden is ignored. The item must not be null.
void GUILayer::resumeButton(engine::MenuItem* item) {
    if (item->isVisible()) pausePanel_.resume();
}

void GUILayer::backtomenuButton(engine::MenuItem* item) {
    if (item->isVisible()) PausePanel::backToMenu(kMainMenuFade);
}
