#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <ostream>
#include <string>

#include "physics/b2dJson.h"

// A built scene file read into a world as its room reads it, for the tests of its layout. A
// name it does not hold fails the test that asks for it, naming the file.
struct SceneFile {
    std::string name;  // as the room loads it, "Level1/Garden.json"
    b2dJson json;
    std::unique_ptr<b2World> world;

    explicit SceneFile(std::string file);

    b2Body* body(const std::string& bodyName) const;
    // The box around the named body's fixtures, or around the one named fixture, in the world.
    b2AABB bodyBox(const std::string& bodyName) const;
    b2AABB fixtureBox(const std::string& fixture) const;
    // The box the named image's picture covers in the world.
    b2AABB pictureBox(const std::string& image) const;

    // A body of boxes (a rat) standing at `at` instead of where it is, as the box around its
    // fixtures: the solid fixture it would sink into ("body/fixture"), or "" where it is free.
    // Resting on a surface or against a wall is free.
    std::string solidAt(const b2Body& mover, b2Vec2 at) const;
    // Whether it would touch a fixture of the named body there.
    bool touches(const b2Body& mover, b2Vec2 at, const std::string& bodyName) const;
};

std::ostream& operator<<(std::ostream& out, const b2Vec2& v);
std::ostream& operator<<(std::ostream& out, const b2AABB& box);
