#pragma once

#include <box2d/box2d.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One picture of a scene file, placed on a body (or on the world when `body` is null).
// Positions are body-local world units, angles radians counter-clockwise.
struct b2dJsonImage {
    std::string name;
    std::string path;
    std::string file;
    b2Body* body = nullptr;
    b2Vec2 center{0, 0};
    float angle = 0;
    float scale = 0;  // height in world units
    float aspectScale = 1;
    bool flip = false;
    float opacity = 0;
    int filter = 1;
    float renderOrder = 0;
    std::array<int, 4> colorTint{255, 255, 255, 255};  // RGBA, 0..255
    std::vector<b2Vec2> corners;
    std::vector<float> glVertexPointer;
    std::vector<float> glTexCoordPointer;
    std::vector<int> glDrawElements;
};

// Custom properties of one scene item, one table per value type.
struct b2dJsonCustomProperties {
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
    std::map<std::string, bool> bools;
    std::map<std::string, b2Vec2> vectors;
    std::map<std::string, std::array<int, 4>> colors;
};

// Reads scene files in the editor's exported JSON format into a Box2D world and answers name
// lookups on what it read. Box2D user data is left untouched for the rooms.
//
// Bad input never aborts inside Box2D: everything the library asserts on is checked first, and
// a file with any error gives no world at all.
class b2dJson {
  public:
    b2dJson();
    ~b2dJson();
    b2dJson(const b2dJson&) = delete;
    b2dJson& operator=(const b2dJson&) = delete;

    // A new world for the caller, or null with a one-line reason in `errorMessage`.
    // Forgets whatever an earlier call read.
    std::unique_ptr<b2World> readFromString(const std::string& text, std::string& errorMessage);

    // First item of that name in file order, or null.
    b2Body* getBodyByName(const std::string& name) const;
    b2Fixture* getFixtureByName(const std::string& name) const;
    b2Joint* getJointByName(const std::string& name) const;
    b2dJsonImage* getImageByName(const std::string& name) const;
    // Appends every item of that name; returns how many were appended.
    int getBodiesByName(const std::string& name, std::vector<b2Body*>& bodies) const;
    int getFixturesByName(const std::string& name, std::vector<b2Fixture*>& fixtures) const;
    int getJointsByName(const std::string& name, std::vector<b2Joint*>& joints) const;
    // Appends every image, ordered by render order (file order among equal ones). The records
    // belong to the loader and die with it.
    int getAllImages(std::vector<b2dJsonImage*>& images) const;

    // Empty string for unnamed or unknown items.
    std::string getBodyName(const b2Body* body) const;
    std::string getFixtureName(const b2Fixture* fixture) const;
    std::string getJointName(const b2Joint* joint) const;

    // Custom properties of a body, fixture, joint or image (or of the world); the default when
    // the item has no property of that name and type.
    int getCustomInt(const void* item, const std::string& name, int defaultValue) const;
    float getCustomFloat(const void* item, const std::string& name, float defaultValue) const;
    std::string getCustomString(const void* item, const std::string& name,
                                const std::string& defaultValue) const;
    bool getCustomBool(const void* item, const std::string& name, bool defaultValue) const;
    b2Vec2 getCustomVector(const void* item, const std::string& name, b2Vec2 defaultValue) const;
    std::array<int, 4> getCustomColor(const void* item, const std::string& name,
                                      std::array<int, 4> defaultValue) const;
    bool hasCustomInt(const void* item, const std::string& name) const;

    // How the file asks to be stepped, for a room that wants it.
    static constexpr int kDefaultVelocityIterations = 8;
    static constexpr int kDefaultPositionIterations = 3;
    static constexpr float kDefaultStepsPerSecond = 60;
    int velocityIterations() const { return velocityIterations_; }
    int positionIterations() const { return positionIterations_; }
    float stepsPerSecond() const { return stepsPerSecond_; }

  private:
    class Reader;
    template <class T>
    struct Named {
        std::string name;
        T* item;
    };

    void forget();
    const b2dJsonCustomProperties* propertiesOf(const void* item) const;

    std::vector<Named<b2Body>> bodies_;
    std::vector<Named<b2Fixture>> fixtures_;
    std::vector<Named<b2Joint>> joints_;
    std::vector<std::unique_ptr<b2dJsonImage>> images_;
    std::map<const void*, b2dJsonCustomProperties> properties_;
    int velocityIterations_ = kDefaultVelocityIterations;
    int positionIterations_ = kDefaultPositionIterations;
    float stepsPerSecond_ = kDefaultStepsPerSecond;
};
