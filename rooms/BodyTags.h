#pragma once

#include <box2d/box2d.h>

#include <cstdint>

// Bodies that contact rules must recognise carry a small integer tag in their user data,
// written after loading; untagged bodies carry 0.
namespace BodyTags {

constexpr int kRat = 3;

inline int of(b2Body* body) {
    return body ? static_cast<int>(body->GetUserData().pointer) : 0;
}

inline void set(b2Body* body, int tag) {
    if (body) body->GetUserData().pointer = static_cast<uintptr_t>(tag);
}

// The tags of the two bodies of a contact.
struct Pair {
    int a = 0, b = 0;
    // Both bodies are tagged and the pair is {x, y} in either order.
    bool is(int x, int y) const {
        return a != 0 && b != 0 && ((a == x && b == y) || (a == y && b == x));
    }
    // The rat touches a body tagged `tag`.
    bool ratWith(int tag) const { return is(kRat, tag); }
};

inline Pair of(b2Contact* contact) {
    return {of(contact->GetFixtureA()->GetBody()), of(contact->GetFixtureB()->GetBody())};
}

}  // namespace BodyTags

// Each family's tags, one enumeration a family.

// Bathrooms: the sensors that drive the side-view rat's phases, and the room's exits.
namespace BathroomTag {
enum : int {
    Sensor = 1,
    Jump = 2,
    Sensor1 = 4,
    Door = 6,
    SensorJump = 10,
    Scream = 12,
    SensorJump1 = 15,
    PotUnder = 21,
    PotSens = 22,
};
}  // namespace BathroomTag
