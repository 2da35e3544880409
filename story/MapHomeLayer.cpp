/*
 * Turns the loaded map scene into the house map: it adds the back button, rat marker and level
 * numbers, shows the marks of completed levels and starts the fade-in. Pictures and labels must
 * both be stored before the positions are set, because each number copies its picture's place. The
 * layer never removes itself; its button only sets StaticInfo::mapVisible to 1, which the hub's
 * update answers with the fade-out.
 */
#include "story/MapHomeLayer.h"

#include <string>

#include "app/MapHome.h"
#include "app/StaticInfo.h"
#include "engine/Action.h"
#include "engine/Armature.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "physics/SceneNames.h"

namespace {

constexpr const char* kLabelFont = "snap-itc.ttf";
constexpr float kLabelSize = 15;
constexpr float kMarkerScale = 0.02f;
constexpr float kBackButtonScale = 0.1f;
const b2Vec2 kBackButtonAt{20, 15};

std::string markName(int level) {
    return "level" + std::to_string(level);
}

// Lists level1 to level8 as images the scene file must hold; afterLoadProcessing uses each one
// directly.
std::vector<RequiredName> mapNames() {
    std::vector<RequiredName> names;
    for (int level = 1; level <= 8; ++level) names.push_back(requireImage(markName(level)));
    return names;
}

SceneNamesRegistration names(MapHomeLayer::kSceneFile, mapNames());

}  // namespace

engine::Vec2 MapHomeLayer::initialWorldOffset() const {
    return {416, 240};
}

float MapHomeLayer::initialWorldScale() const {
    // Fifty map units fill the design's height, so a height of 480 gives a scale of 9.6.
    return engine::Engine::instance().designSize().height / 50;
}

b2Vec2 MapHomeLayer::markerSpot(int page) {
    // The bottom floor holds screens 3, 2, 1, the middle one screen 4 and the top floor 7, 6, 5,
    // as the map's picture draws them.
    static const b2Vec2 spots[] = {{17.5485f, -17.3995f},  {-2.66571f, -17.0217f},
                                   {-20.9479f, -17.0217f}, {-0.370801f, 1.5854f},
                                   {7.0f, 9.0f},           {-14.0f, 9.0f},
                                   {-34.0f, 9.0f}};
    // Pages count from 1 and the table from 0, so page 5 reads spots[4], which is (7, 9). A page
    // outside 1 to 7 gives (0, 0).
    return page >= 1 && page <= 7 ? spots[page - 1] : b2Vec2(0, 0);
}

void MapHomeLayer::afterLoadProcessing(b2dJson* json) {
    mapNode = this;
    addBackButton();
    addMarker();
    addLabels();

    bindImages(*json);
    for (int level = 1; level <= 8; ++level) {
        RUBEImageInfo* mark = imageInfoNamed(markName(level));
        levelPictures[level] = mark->sprite;
        // A level not yet completed loses its mark but keeps its number, since the label is a
        // separate child.
        mark->sprite->setVisible(*MapHome::levelUnlocked(level));
    }
    setImagePositionsFromPhysicsBodies();
    const b2Vec2 spot = markerSpot(MapHome::mapPage);
    if (ratMarker) ratMarker->setPosition(spot.x, spot.y);

    // Opacity has to cascade, or the fade would not reach the pictures, numbers and marker below
    // this node.
    mapNode->setCascadeOpacity(true);
    mapNode->setOpacity(0);
    mapNode->runAction(engine::fadeTo(kFadeSeconds, 255));
}

void MapHomeLayer::addBackButton() {
    auto item =
        engine::MenuItemPicture::create("Level1/backbutton.png", "Level1/backbutton.png",
                                        [this](engine::MenuItem* tapped) { mapButton(tapped); });
    if (!item) return;
    item->setAnchor({0, 0});
    item->setPosition(0, 0);
    auto menu = engine::Menu::create();
    backItem = menu->addItem(std::move(item));
    menu->setAnchor({0, 0});
    menu->setScale(kBackButtonScale);
    menu->setPosition(kBackButtonAt.x, kBackButtonAt.y);
    menu->setCascadeOpacity(true);
    addChild(std::move(menu), 100);
}

void MapHomeLayer::addMarker() {
    auto marker = engine::Armature::create("RatIdle");
    if (!marker) return;
    marker->play(0);
    marker->setScale(kMarkerScale);
    ratMarker = addChild(std::move(marker), 3);
}

void MapHomeLayer::addLabels() {
    for (int level = 1; level <= 8; ++level) {
        auto label = engine::Label::create(std::to_string(level), kLabelFont, kLabelSize,
                                           engine::TextAlign::Left);
        // The numbers keep their size on screen whatever the map's scale.
        label->setScale(1 / scale());
        label->setColor({58, 36, 22});
        levelLabels[level] = addChild(std::move(label), 200);
    }
}

void MapHomeLayer::setImagePositionsFromPhysicsBodies() {
    // The base class places the pictures first, so the labels copy positions that are up to date.
    BasicRUBELayer::setImagePositionsFromPhysicsBodies();
    for (int level = 1; level <= 8; ++level)
        if (levelPictures[level] && levelLabels[level])
            levelLabels[level]->setPosition(levelPictures[level]->position());
}

void MapHomeLayer::mapButton(engine::MenuItem*) {
    StaticInfo::mapVisible = 1;
}
