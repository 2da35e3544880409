#pragma once

#include <functional>
#include <memory>

#include "rooms/BodyTags.h"

class KitchenRoom;
class b2dJson;

// A hazard or puzzle a level adds to the kitchen core (traps, the tomato, the cats, the milk, the
// cloth, the female rat). The room calls every part of its level at fixed places of its frame,
// so the core never branches on what a level has.
class KitchenPart {
  public:
    virtual ~KitchenPart() = default;

    // After the core's names and armatures are set up, before the pictures are bound.
    virtual void setUp(KitchenRoom&, b2dJson&) {}
    // After the core's contact rules.
    virtual void beginContact(KitchenRoom&, const BodyTags::Pair&) {}
    virtual void endContact(KitchenRoom&, const BodyTags::Pair&) {}
    // After the world step, before the core's steps; true ends the frame's logic.
    virtual bool beforeCore(KitchenRoom&) { return false; }
    // Right after the camera.
    virtual void afterCamera(KitchenRoom&) {}
    // While true the rat may neither jump nor walk.
    virtual bool holdsRat(const KitchenRoom&) const { return false; }
    // The cheese gives its bonus and the level's flag only while this holds.
    virtual bool cheeseSafe(const KitchenRoom&) const { return true; }
    // The eating has ended; true when the part took the rat over (else it walks on).
    virtual bool afterEating(KitchenRoom&) { return false; }
    // After the core's armatures are placed.
    virtual void placeArmatures(KitchenRoom&) {}
};

using KitchenPartMaker = std::function<std::unique_ptr<KitchenPart>()>;
