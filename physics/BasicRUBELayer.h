#pragma once

#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Picture.h"
#include "physics/Box2DDebugDraw.h"
#include "physics/b2dJson.h"

// The base of every physics room: a white layer that loads a scene file into a Box2D world,
// steps it by 1/60 s each frame and shows the file's images on their bodies.
//
// The layer is the view: anchor (0, 0), position = the screen point of world (0, 0), uniform
// scale = points per world unit, so everything a room adds to itself is placed in world units.
//
// A room names what it looks up in its file with a SceneNamesRegistration (SceneNames.h). When
// the file lacks one of those names the room logs one line and stays inert: its
// afterLoadProcessing and its per-frame logic never run, so they may rely on every name.
class BasicRUBELayer : public engine::ColorLayer, public b2ContactListener {
  public:
    // One scene-file image shown as a picture of this layer.
    struct RUBEImageInfo {
        engine::Picture* sprite = nullptr;
        std::string name;
        b2Body* body = nullptr;  // null: fixed in the world
        float scale = 0;         // height in world units
        float aspectScale = 1;
        float angle = 0;      // relative to the body, radians counter-clockwise
        b2Vec2 center{0, 0};  // relative to the body (or the world origin)
        float opacity = 0;    // as stored in the file; not applied
        bool flip = false;
        std::array<int, 4> colorTint{255, 255, 255, 255};
        int whichLevel = -1;  // the image's int property "whichLevel"
    };

    BasicRUBELayer();
    ~BasicRUBELayer() override;

    // Builds a room of class `Room`: white, placed by its view, loaded, stepping.
    template <class Room, class... Args>
    static std::unique_ptr<Room> createRoom(Args&&... args) {
        auto room = std::make_unique<Room>(std::forward<Args>(args)...);
        room->build();
        return room;
    }
    static std::unique_ptr<BasicRUBELayer> create() { return createRoom<BasicRUBELayer>(); }
    static std::unique_ptr<engine::Scene> scene();

    // --- what rooms override --------------------------------------------------------------------
    virtual std::string getFilename() const { return "jointTypes.json"; }
    // Screen point of world (0, 0), and points per world unit.
    virtual engine::Vec2 initialWorldOffset() const;
    virtual float initialWorldScale() const;
    // Loads (or reloads) the file; see the class comment for missing names.
    virtual void loadWorld();
    // Runs once after a successful load while the loader is alive. The images are bound to
    // pictures right after it, unless the room called bindImages itself (to adjust records).
    virtual void afterLoadProcessing(b2dJson* json) { (void)json; }
    // Removes the pictures of all images and destroys the world. Rooms that override it call
    // this last; calling it twice is harmless.
    virtual void clear();

    // Screen points have their origin at the top left, y down (touch positions as a player
    // would give them); the world has y up.
    b2Vec2 screenToWorld(engine::Vec2 screen) const;
    engine::Vec2 worldToScreen(b2Vec2 world) const;

    // --- the frame ------------------------------------------------------------------------------
    // Steps the world, then (only in a room that loaded completely) runs the room's own logic
    // and places the pictures on their bodies.
    void update(float dt) final;

    // The white is painted by a child below all pictures (see RoomFill).
    void draw(engine::Renderer& renderer, const engine::Transform& transform,
              uint8_t opacity) override;

    b2World* getWorld() const { return world.get(); }
    // False while the room has no world or its file lacks a required name.
    bool isLive() const { return live_; }
    const std::vector<std::unique_ptr<RUBEImageInfo>>& imageInfos() const { return imageInfos_; }
    // The first record of that image name, or null.
    RUBEImageInfo* imageInfoNamed(const std::string& name) const;
    // Puts one record's picture where its body and record say, as every frame does; for a record
    // changed after this frame's placement.
    static void placeImage(const RUBEImageInfo& info);

  protected:
    // One fixed step of 1/60 s with 8 velocity and 3 position iterations; a room whose world
    // must stand still overrides it with nothing.
    virtual void stepWorld();
    // The room's own per-frame logic, after the step.
    virtual void roomUpdate(float dt) { (void)dt; }
    // Places every picture on its body; rooms that draw more on their bodies (armatures)
    // call this first and then place the rest.
    virtual void setImagePositionsFromPhysicsBodies();
    // The picture file used for an image (rooms may swap a picture, e.g. a background).
    virtual std::string pictureFileFor(const b2dJsonImage& image) const { return image.file; }

    // Makes pictures and records from the loader's images; once per load.
    void bindImages(const b2dJson& json);
    // Called by bindImages for each record as soon as it is made (a room may let go of a big
    // picture's pixels before the next one is decoded).
    virtual void imageBound(RUBEImageInfo& record) { (void)record; }
    // Destroys a body after removing the pictures that follow it, so no record is left
    // pointing at a destroyed body.
    void destroyBody(b2Body* body);

    std::unique_ptr<b2World> world;
    std::unique_ptr<Box2DDebugDraw> debugDraw;

  private:
    friend class WorldDebugNode;
    void build();
    void placeImages();
    void destroyWorld();

    std::vector<std::unique_ptr<RUBEImageInfo>> imageInfos_;
    bool imagesBound_ = false;
    bool live_ = false;
};
