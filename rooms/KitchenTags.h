#pragma once

// Kitchens: the bodies their contact rules recognise (the rat is BodyTags::kRat).
namespace KitchenTag {
enum : int {
    TopStop = 2,      // "sensor": the lift's top stop
    Pole = 4,         // "ratClimb": the lift's carriage
    Plate = 8,        // "Plate"
    Surface = 11,     // "onSurface": the floor at the foot of the pole
    TableEdge = 12,   // "bodySensor": the worktop's front edge
    DoorWay = 13,     // "DoorWay": back to the lobby
    PoleFoot = 65,    // "sensorFixedIssue"
    DownIssue = 132,  // "bodyDownIssue": tagged, no rule uses it
    SensTable = 166,  // "bodySensTable": unlocks walking up on the worktop
};
}  // namespace KitchenTag
