#pragma once

#include <functional>
#include <memory>

#include <vector>

#include "physics/SceneNames.h"
#include "rooms/BodyTags.h"

class KitchenRoom;
class b2dJson;
class b2Contact;

// A hazard or puzzle a level adds to the kitchen core (traps, the tomato, the cats, the milk, the
// cloth, the female rat). The room calls every part of its level at fixed places of its frame,
// so the core never branches on what a level has.
class KitchenPart {
  public:
    virtual ~KitchenPart() = default;

    // What the part looks up in the level's scene file.
    virtual std::vector<RequiredName> requiredNames() const { return {}; }

    // After the core's names and armatures are set up, before the pictures are bound.
    virtual void setUp(KitchenRoom&, b2dJson&) {}
    // Once the pictures are bound.
    virtual void picturesBound(KitchenRoom&) {}
    // After the core's contact rules.
    virtual void beginContact(KitchenRoom&, const BodyTags::Pair&, b2Contact*) {}
    virtual void endContact(KitchenRoom&, const BodyTags::Pair&) {}
    // After the world step, before the core's steps; true ends the frame's logic.
    virtual bool beforeCore(KitchenRoom&) { return false; }
    // Right after the camera.
    virtual void afterCamera(KitchenRoom&) {}
    // While true the rat may neither jump nor walk.
    virtual bool holdsRat(const KitchenRoom&) const { return false; }
    // While true the rat on the plate does not reach the cheese.
    virtual bool closesPlate(const KitchenRoom&) const { return false; }
    // While true the table trip does not start.
    virtual bool holdsTrip(const KitchenRoom&) const { return false; }
    // The cheese gives its bonus and the level's flag only while this holds.
    virtual bool cheeseSafe(const KitchenRoom&) const { return true; }
    // The eating has ended; true when the part took the rat over (else it walks on).
    virtual bool afterEating(KitchenRoom&) { return false; }
    // Right after the cheese step; true ends the frame's logic.
    virtual bool afterCheese(KitchenRoom&) { return false; }
    // While true the action button is this part's, not the pole's; `takeAction` acts on it.
    virtual bool ownsAction(const KitchenRoom&) const { return false; }
    virtual void takeAction(KitchenRoom&) {}
    // A walk up or down the room refused; true when the part made something of it (the pole's
    // own ride follows otherwise).
    virtual bool refusedMove(KitchenRoom&, int /*directionCode*/) { return false; }
    // After the core's armatures are placed.
    virtual void placeArmatures(KitchenRoom&) {}
};

using KitchenPartMaker = std::function<std::unique_ptr<KitchenPart>()>;
