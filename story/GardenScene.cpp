/*
 * Hosts the garden room and adds what lies around it: scenery drifting past, a corner animation,
 * the grab button and the picked rose. The room and this scene talk through StaticInfo: the room
 * raises showImageButton beside a rose, familyFrame shows the button accordingly, and a press goes
 * back to the room as a pick. A successful pick sets RoseDeRezo, which the room requires before it
 * lets the rat out.
 */
#include "story/GardenScene.h"

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/GUILayer.h"
#include "controls/Joystick.h"
#include "engine/Armature.h"
#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/Picture.h"
#include "engine/SceneRegistry.h"

namespace {

constexpr float kDriftStep = 0.5f;
constexpr float kDriftSpan = 800;
constexpr int kGrabDepth = 11;
constexpr int kHudDepth = 30;
constexpr int kCornerDepth = 20;

struct Drift {
    const char* file;
    float x, y;
};
constexpr Drift kDrifts[] = {{"GardenStuff1_03.png", 100, 450},
                             {"GardenStuff1_06.png", 300, 440},
                             {"GardenStuff1_13.png", 500, 450}};

// The picked rose shown at the top, by StaticInfo::whichRose.
constexpr const char* kPickedRoses[] = {"Level1/GardenStuff1_21.png", "Level1/GardenStuff1_24.png",
                                        "Level1/GardenStuff1_27.png", "Level1/GardenStuff1_19.png"};

// Runs at program start but only stores the lambda; kSetup, initialised further down, is read when
// the scene is opened.
[[maybe_unused]] const bool registered = [] {
    engine::SceneRegistry::instance().add(SceneName::kGarden,
                                          [] { return GardenScene::createScene(); });
    return true;
}();

}  // namespace

const HostSetup GardenScene::kSetup = {
    .sceneName = SceneName::kGarden,
    .joystickLayout = Joystick::kLobby,
    .joystickY = 80,
    .opaqueWhite = true,
    .animations = {"GardenAnimations2"},
    .countdown = {.kind = CountdownPlan::Kind::StoryTimer},
    .jumpPulse = true,
};

std::unique_ptr<engine::Scene> GardenScene::createScene() {
    return SceneHost::createScene<GardenScene>(kSetup, [] { return Garden::create(); });
}

void GardenScene::addFamilyParts() {
    const engine::Engine& engine = engine::Engine::instance();
    const engine::Vec2 origin = engine.visibleOrigin();
    const engine::Size visible = engine.visibleSize();
    addDriftPictures();
    if (auto corner = engine::Armature::create("GardenAnimations2")) {
        corner->play(1);
        corner->setAnchor({0.5f, 0});
        corner->setPosition(origin.x + visible.width, origin.y);
        addChild(std::move(corner), kCornerDepth);
    }
    // The HUD goes above the corner animation at 20 and the grab button at 11.
    if (hud) hud->setLocalDepth(kHudDepth);
    grabMenu = addGrabButton([this](engine::MenuItem* i) { ImageButton(i); }, kGrabDepth);
}

void GardenScene::addDriftPictures() {
    const float top = engine::Engine::instance().visibleOrigin().y;
    for (int i = 0; i < 3; ++i) {
        const Drift& d = kDrifts[i];
        for (int copy = 0; copy < 2; ++copy) {
            auto picture = engine::Picture::create(d.file);
            if (!picture) continue;
            // Anchored at the right edge, so a position below 0 means that the whole picture has
            // passed the layer's left border.
            picture->setAnchor({1, 0.5f});
            picture->setScale(0.5f);
            if (copy == 0)
                picture->setPosition(d.x, d.y);
            else
                picture->setPosition(d.x + kDriftSpan, top + d.y);
            // Slots 0 to 2 hold the first copies and 3 to 5 their partners, the layout that
            // drift() counts on. A picture that fails to load leaves its slot as it was.
            driftPictures[i + 3 * copy] = addChild(std::move(picture));
        }
    }
}

void GardenScene::ImageButton(engine::MenuItem*) {
    if (!StaticInfo::showImageButton) return;
    // The button shows only beside an unpicked rose; should that change, a press picks nothing.
    if (!room()->setCurrentRosePick()) return;
    // Set only after the room has confirmed the pick, since it opens the exit slide together with
    // rosePicked.
    StaticInfo::RoseDeRezo = true;
    const int rose = StaticInfo::whichRose;
    if (rose >= 1 && rose <= 4) {
        if (auto picture = engine::Picture::create(kPickedRoses[rose - 1])) {
            picture->setRotation(90);
            picture->setScale(0.5f);
            picture->setPosition(engine::Engine::instance().designSize().width * 0.5f,
                                 engine::Engine::instance().visibleOrigin().y + 450);
            pickedRose = addChild(std::move(picture));
        }
    }
    // Cleared at once, so a second press before the room's next frame is turned away by the first
    // test.
    StaticInfo::showImageButton = false;
}

void GardenScene::familyFrame() {
    drift();
    if (grabMenu) grabMenu->setVisible(StaticInfo::showImageButton);
}

// Moves the pictures half a point a frame. A pair at 100 and 900 stands at -0.5 and 799.5 after
// 201 frames, and the first then jumps to 1599.5, keeping the 800-point gap.
void GardenScene::drift() {
    for (engine::Picture* p : driftPictures)
        if (p) p->setPositionX(p->position().x - kDriftStep);
    // A picture that has left on the left comes back behind its partner.
    for (int i = 0; i < 6; ++i) {
        engine::Picture* p = driftPictures[i];
        // The partner is three slots away in either direction: 1 pairs with 4, and 4 wraps round
        // to 1.
        engine::Picture* partner = driftPictures[(i + 3) % 6];
        if (p && partner && p->position().x < 0)
            p->setPositionX(partner->position().x + kDriftSpan);
    }
}
