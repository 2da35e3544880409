/*
 * Reads a built scene file into a Box2D world and answers questions about its layout. The
 * constructor loads the world, and the lookups then find bodies, fixtures and pictures by name and
 * give their boxes in world coordinates. A failed load or lookup records a test failure without
 * stopping the test, and the lookup returns null or an empty box. solidAt and touches try a mover
 * at another position by testing a box shaped like it for overlap, so no body is moved and the
 * world is not stepped.
 */
#include "support/SceneFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace {

// How far a body may overlap a solid's skin before it counts as inside: two touching polygons
// overlap by their two skins (b2_polygonRadius each) and what the solver leaves.
constexpr float kResting = 0.05f;

// A b2AABB does not initialise its own corners, so they are set to a zero-sized box at the origin.
b2AABB empty() {
    b2AABB box;
    box.lowerBound = box.upperBound = b2Vec2_zero;
    return box;
}

b2AABB around(const b2AABB& a, const b2AABB& b) {
    b2AABB box;
    box.Combine(a, b);
    return box;
}

// The box around the body's fixtures in its own frame, less the skin of its polygons.
b2AABB coreBox(const b2Body& body) {
    b2AABB box = empty();
    bool first = true;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        b2AABB one;
        f->GetShape()->ComputeAABB(&one, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
        // The first fixture replaces the empty box instead of joining it; otherwise a body
        // spanning x 2 to 3 would come out as 0 to 3.
        box = first ? one : around(box, one);
        first = false;
    }
    // ComputeAABB widens a polygon's box by its skin, and the overlap test adds the skin of the
    // shape built from this box. Leaving it in would count it twice.
    const b2Vec2 skin(b2_polygonRadius, b2_polygonRadius);
    box.lowerBound += skin;
    box.upperBound -= skin;
    return box;
}

b2PolygonShape boxShape(const b2AABB& box, float shrink) {
    b2PolygonShape shape;
    // The shrink comes off each half extent, so every side moves in by that much about the same
    // centre: half extents 1 by 0.5 shrunk by 0.05 become 0.95 by 0.45.
    const b2Vec2 half = box.GetExtents() - b2Vec2(shrink, shrink);
    shape.SetAsBox(half.x, half.y, box.GetCenter(), 0);
    return shape;
}

bool collide(const b2Filter& a, const b2Filter& b) {
    // As in Box2D's own filter, a shared nonzero group decides before the masks: two fixtures in
    // group -1 never collide, while groups 1 and 2 differ and fall through to the masks, where
    // both sides must accept.
    if (a.groupIndex == b.groupIndex && a.groupIndex != 0) return a.groupIndex > 0;
    return (a.maskBits & b.categoryBits) && (b.maskBits & a.categoryBits);
}

}  // namespace

SceneFile::SceneFile(std::string file) : name(std::move(file)) {
    std::ifstream in(std::filesystem::path(NIBBLEWICK_RES_DIR) / "music" / name);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::string error;
    world = json.readFromString(text, error);
    // The failure does not end the test and world stays null, so solidAt may be called only after
    // a load that succeeded.
    if (!world) ADD_FAILURE() << name << " does not load: " << error;
}

b2Body* SceneFile::body(const std::string& bodyName) const {
    b2Body* found = json.getBodyByName(bodyName);
    if (!found) ADD_FAILURE() << name << " has no body \"" << bodyName << "\"";
    return found;
}

b2AABB SceneFile::bodyBox(const std::string& bodyName) const {
    const b2Body* found = body(bodyName);
    if (!found || !found->GetFixtureList()) return empty();
    // Starting from a real fixture keeps the origin out of the result. A body without fixtures
    // gives the empty box with no failure recorded.
    b2AABB box = found->GetFixtureList()->GetAABB(0);
    for (const b2Fixture* f = found->GetFixtureList(); f; f = f->GetNext())
        box = around(box, f->GetAABB(0));
    return box;
}

b2AABB SceneFile::fixtureBox(const std::string& fixture) const {
    const b2Fixture* found = json.getFixtureByName(fixture);
    if (!found) {
        ADD_FAILURE() << name << " has no fixture \"" << fixture << "\"";
        return empty();
    }
    return found->GetAABB(0);
}

b2AABB SceneFile::pictureBox(const std::string& image) const {
    const b2dJsonImage* found = json.getImageByName(image);
    if (!found || found->corners.empty()) {
        ADD_FAILURE() << name << " has no picture \"" << image << "\"";
        return empty();
    }
    // An image attached to a body has its corners in that body's frame; one without a body is
    // taken as already in world coordinates.
    const b2Transform on =
        found->body ? found->body->GetTransform() : b2Transform(b2Vec2_zero, b2Rot(0));
    b2AABB box;
    box.lowerBound = box.upperBound = b2Mul(on, found->corners.front());
    for (const b2Vec2& corner : found->corners) {
        // Each corner is transformed before the box is taken, so a 2 by 2 picture turned by 45
        // degrees gives a box about 2.83 wide.
        const b2Vec2 at = b2Mul(on, corner);
        box.lowerBound = b2Min(box.lowerBound, at);
        box.upperBound = b2Max(box.upperBound, at);
    }
    return box;
}

std::string SceneFile::solidAt(const b2Body& mover, b2Vec2 at) const {
    const b2PolygonShape shape = boxShape(coreBox(mover), kResting);
    // The first fixture's filter stands for the whole mover, which must therefore have at least
    // one fixture.
    const b2Filter& filter = mover.GetFixtureList()->GetFilterData();
    // The mover is tried upright, whatever its present angle.
    const b2Transform there(at, b2Rot(0));
    for (const b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        if (b == &mover) continue;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor() || !collide(filter, f->GetFilterData())) continue;
            if (b2TestOverlap(f->GetShape(), 0, &shape, 0, b->GetTransform(), there))
                return json.getBodyName(b) + "/" + json.getFixtureName(f);
        }
    }
    return "";
}

bool SceneFile::touches(const b2Body& mover, b2Vec2 at, const std::string& bodyName) const {
    // Unlike solidAt, this uses the unshrunk box and ignores filters and sensor flags, so resting
    // contact counts and so does a sensor.
    const b2PolygonShape shape = boxShape(coreBox(mover), 0);
    const b2Body* other = body(bodyName);
    if (!other) return false;
    for (const b2Fixture* f = other->GetFixtureList(); f; f = f->GetNext())
        if (b2TestOverlap(f->GetShape(), 0, &shape, 0, other->GetTransform(), {at, b2Rot(0)}))
            return true;
    return false;
}

// Six digits, whatever the stream's precision (test messages show seventeen).
std::ostream& operator<<(std::ostream& out, const b2Vec2& v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ")";
    return out << text.str();
}

// Declared in the global namespace like b2AABB itself, so GoogleTest finds it and prints readable
// boxes in its messages.
std::ostream& operator<<(std::ostream& out, const b2AABB& box) {
    std::ostringstream text;
    text << "x " << box.lowerBound.x << " .. " << box.upperBound.x << ", y " << box.lowerBound.y
         << " .. " << box.upperBound.y;
    return out << text.str();
}
