/*
 * Turns a scene file into a running Box2D world with a picture for each image that can be loaded,
 * and keeps the two together frame by frame. build sets up the view and calls loadWorld, which
 * reads the world, checks the required names, lets the room prepare itself and binds the images.
 * After that update steps the world, runs the room's logic and places the pictures. The records in
 * imageInfos_ hold plain pointers to pictures owned by the layer and bodies owned by the world, so
 * a record has to go whenever either of them does.
 */
#include "physics/BasicRUBELayer.h"

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SceneRegistry.h"
#include "physics/SceneNames.h"

namespace {

const char* kTag = "physics";

// Drawn above the room's pictures; shows the world's shapes and joints when the developer
// switch is on, and nothing otherwise.
constexpr int kDebugDrawDepth = 100000;

// Registered during static initialisation, so the scene can be found by its name before any room
// exists.
engine::SceneRegistration registration("BasicRUBELayer", &BasicRUBELayer::scene);

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

}  // namespace

// The room's white, under every picture: pictures with a negative render order (backgrounds)
// are drawn before their parent layer, so the layer cannot paint its colour itself.
class RoomFill : public engine::Node {
  public:
    explicit RoomFill(const engine::Node& room) : room_(room) {}
    // The transform is ignored because the fill covers the whole frame wherever the room is moved.
    // Colour and opacity are read at each draw, so changing them on the room shows at once.
    void draw(engine::Renderer& renderer, const engine::Transform&, uint8_t) override {
        renderer.fillFrame({room_.color().r, room_.color().g, room_.color().b, room_.opacity()});
    }

  private:
    const engine::Node& room_;
};

class WorldDebugNode : public engine::Node {
  public:
    explicit WorldDebugNode(BasicRUBELayer& room) : room_(room) {}
    void draw(engine::Renderer& renderer, const engine::Transform& world, uint8_t) override {
        // The world is checked at each draw because this node outlives it: a reload or a failed
        // load leaves the node in place with no world.
        if (!engine::Engine::instance().debugDraw() || !room_.world || !room_.debugDraw) return;
        room_.debugDraw->begin(renderer, world);
        room_.world->DebugDraw();
    }

  private:
    BasicRUBELayer& room_;
};

BasicRUBELayer::BasicRUBELayer() : engine::ColorLayer({255, 255, 255, 255}) {}

BasicRUBELayer::~BasicRUBELayer() {
    // A room's own clear() cannot be reached from here, since the derived part is already
    // destroyed; a room must release its own things in its own destructor.
    unscheduleUpdate();
    // The pictures go with the layer; only the records and the world are ours to release.
    imageInfos_.clear();
    destroyWorld();
}

std::unique_ptr<engine::Scene> BasicRUBELayer::scene() {
    return engine::Scene::holding(create());
}

// Kept out of the constructor because it calls virtual methods; there the base versions would run
// instead of the room's.
void BasicRUBELayer::build() {
    setAnchor({0, 0});
    // The view is set before loading, so a room can already use screenToWorld in
    // afterLoadProcessing.
    setPosition(initialWorldOffset());
    setScale(initialWorldScale());
    addChild(std::make_unique<RoomFill>(*this), std::numeric_limits<int>::min());
    addChild(std::make_unique<WorldDebugNode>(*this), kDebugDrawDepth);
    loadWorld();
    scheduleUpdate();
}

void BasicRUBELayer::draw(engine::Renderer&, const engine::Transform&, uint8_t) {}

engine::Vec2 BasicRUBELayer::initialWorldOffset() const {
    return {engine::Engine::instance().designSize().width * 0.5f, 0};
}

float BasicRUBELayer::initialWorldScale() const {
    // Ten world units fill the design height: at 640 points one unit is 64 points.
    return engine::Engine::instance().designSize().height / 10;
}

void BasicRUBELayer::loadWorld() {
    // This runs on the first load too, so a room's override of clear must cope with nothing having
    // been loaded yet.
    clear();
    const std::string file = getFilename();
    LOG_INFO(kTag, "%s", file.c_str());
    std::string path = engine::Files::instance().fullPathFor(file);
    std::string text;
    if (path.empty() || !engine::Files::readWholeFile(path, text)) {
        LOG_ERROR(kTag, "scene file %s not found; the room stays empty", file.c_str());
        return;
    }
    b2dJson json;
    std::string error;
    world = json.readFromString(text, error);
    if (!world) {
        LOG_ERROR(kTag, "scene file %s is damaged (%s); the room stays empty", file.c_str(),
                  error.c_str());
        return;
    }
    debugDraw = std::make_unique<Box2DDebugDraw>(1.0f);
    debugDraw->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
    world->SetDebugDraw(debugDraw.get());

    std::vector<std::string> missing = sceneNameProblems(json, SceneNames::of(file));
    if (!missing.empty()) {
        LOG_ERROR(kTag, "scene file %s lacks %s; the room stays inert", file.c_str(),
                  joined(missing).c_str());
    } else {
        // Set before the call, so isLive() is already true inside afterLoadProcessing. The loader
        // is a local of this method, so the room has to look up its bodies and joints there and
        // keep the pointers.
        live_ = true;
        afterLoadProcessing(&json);
    }
    // Also reached when names are missing, so an inert room still shows its pictures. The flag
    // stops a second set when the room has bound them itself.
    if (!imagesBound_) bindImages(json);
}

void BasicRUBELayer::bindImages(const b2dJson& json) {
    imagesBound_ = true;
    std::vector<b2dJsonImage*> images;
    json.getAllImages(images);
    for (const b2dJsonImage* image : images) {
        std::unique_ptr<engine::Picture> picture = engine::Picture::create(pictureFileFor(*image));
        // An image without a picture gets no record either, so imageInfoNamed returns null for it.
        if (!picture) continue;
        // Render order becomes the local depth, truncated toward zero (2.7 -> 2, -1.5 -> -1).
        engine::Picture* sprite =
            addChild(std::move(picture), static_cast<int>(image->renderOrder));
        sprite->setFlipX(image->flip);
        sprite->setColor({static_cast<uint8_t>(image->colorTint[0]),
                          static_cast<uint8_t>(image->colorTint[1]),
                          static_cast<uint8_t>(image->colorTint[2])});
        sprite->setOpacity(static_cast<uint8_t>(image->colorTint[3]));
        float height = sprite->contentSize().height;
        // Scale is the wanted height in world units, so it is divided by the picture's own height:
        // 2 units for a picture 128 high gives 0.015625. A picture without height gets 0 instead
        // of a division by zero.
        float scale = height > 0 ? image->scale / height : 0;
        sprite->setScale(scale);
        // setScale sets both axes, so the width correction has to follow it.
        sprite->setScaleX(image->aspectScale * scale);

        auto record = std::make_unique<RUBEImageInfo>();
        record->sprite = sprite;
        record->name = image->name;
        record->body = image->body;
        record->scale = image->scale;
        record->aspectScale = image->aspectScale;
        record->angle = image->angle;
        record->center = image->center;
        record->opacity = image->opacity;
        record->flip = image->flip;
        record->colorTint = image->colorTint;
        record->whichLevel = json.getCustomInt(image, "whichLevel", -1);
        // The record is complete here, but its picture is not placed yet. Records live on the
        // heap, so pointers to them survive the growth of the vector.
        imageBound(*record);
        imageInfos_.push_back(std::move(record));
    }
    // Gives the pictures their places before the first step; in an inert room this is the only
    // placement.
    placeImages();
}

void BasicRUBELayer::placeImage(const RUBEImageInfo& info) {
    b2Vec2 p = info.center;
    float r = 0;
    if (info.body) {
        // The centre is turned with the body, then moved by its position: a body at (3, 1) turned
        // 90 degrees counter-clockwise carries a centre of (1, 0) to (3, 2). The picture's
        // rotation becomes -90, the same turn in clockwise degrees.
        p = b2Mul(info.body->GetTransform(), info.center);
        r = -info.body->GetAngle();
    }
    // The engine turns clockwise in degrees, the physics counter-clockwise in radians.
    info.sprite->setRotation((r - info.angle) * 57.29578f);
    info.sprite->setPosition(p.x, p.y);
}

void BasicRUBELayer::placeImages() {
    for (const auto& info : imageInfos_) placeImage(*info);
}

void BasicRUBELayer::setImagePositionsFromPhysicsBodies() {
    placeImages();
}

BasicRUBELayer::RUBEImageInfo* BasicRUBELayer::imageInfoNamed(const std::string& name) const {
    for (const auto& info : imageInfos_) {
        if (info->name == name) return info.get();
    }
    return nullptr;
}

// The body must not be null, as that would match the pictures fixed in the world. Box2D forbids
// destroying bodies during a step, so call this from roomUpdate and not from a contact callback.
// Joints on the body are destroyed with it, and pointers to them or to the erased records become
// invalid.
void BasicRUBELayer::destroyBody(b2Body* body) {
    for (auto it = imageInfos_.begin(); it != imageInfos_.end();) {
        if ((*it)->body == body) {
            (*it)->sprite->stopAllActions();
            (*it)->sprite->removeFromParent();
            it = imageInfos_.erase(it);
        } else {
            ++it;
        }
    }
    world->DestroyBody(body);
}

void BasicRUBELayer::update(float dt) {
    if (!world || !live_) return;
    // Placing comes last, so whatever the step and the room's logic did to the bodies is seen in
    // the same frame.
    stepWorld();
    roomUpdate(dt);
    setImagePositionsFromPhysicsBodies();
}

void BasicRUBELayer::stepWorld() {
    // The step ignores the frame time: at 60 frames a second the world runs in real time, at 30 at
    // half speed.
    world->Step(1.0f / 60.0f, 8, 3);
}

void BasicRUBELayer::clear() {
    for (const auto& info : imageInfos_) {
        // The layer lives on after a clear, so its pictures must be taken off one by one or a
        // reload would draw over the old ones.
        info->sprite->stopAllActions();
        info->sprite->removeFromParent();
    }
    imageInfos_.clear();
    imagesBound_ = false;
    live_ = false;
    destroyWorld();
}

void BasicRUBELayer::destroyWorld() {
    // The world first: it still points at the drawer.
    world.reset();
    debugDraw.reset();
}

b2Vec2 BasicRUBELayer::screenToWorld(engine::Vec2 screen) const {
    float h = engine::Engine::instance().designSize().height;
    float s = scale();
    engine::Vec2 p = position();
    // The height is flipped first, then the view is undone. With a design height of 640, position
    // (568, 0) and scale 64, screen (632, 576) becomes world (1, 1). The view's current values are
    // used, so it holds after the room has moved; the scale must not be 0.
    return {(screen.x - p.x) / s, ((h - screen.y) - p.y) / s};
}

engine::Vec2 BasicRUBELayer::worldToScreen(b2Vec2 w) const {
    float h = engine::Engine::instance().designSize().height;
    float s = scale();
    engine::Vec2 p = position();
    // The exact reverse of screenToWorld: world (1, 1) in that view gives 64 + 568 = 632 and 640 -
    // 64 = 576.
    return {w.x * s + p.x, h - (w.y * s + p.y)};
}
