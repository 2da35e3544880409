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
    // The hazards of kitchens 2 to 7.
    Trap = 20,  // the first trap; the level's further traps follow: 21, 22, ...
    Tomato = 200,
    MilkCarton = 209,
    ClothFoot = 300,    // "ClothSecond": the rat gets on the cloth here
    ClothMarker = 301,  // "ClothThird": where the cupboard is drawn from
    ClothAnchor = 302,  // "ClothFourth": the top of the cloth's slider
    FemaleRat = 400,
};
}  // namespace KitchenTag
