#pragma once

#include <rapidjson/document.h>

#include <string>

// Reads a room description (the text format below) into a scene document in the editor's
// exported JSON format, human-readable floats. Returns false with "line N: reason" in `error`.
//
// One item per line; `#` starts a comment; words may be "quoted". Every line is a keyword,
// a name (`-` for none) and properties, each a key followed by its values:
//
//   world gravity 0 -10                   (defaults: gravity 0 0, no sleeping, warm starting,
//                                          continuous physics, auto-clear forces, 60 Hz, 8/3)
//   body NAME static|kinematic|dynamic  position X Y  angle A  linearVelocity X Y
//        angularVelocity W  linearDamping D  angularDamping D  gravityScale G
//        bullet  fixedRotation  asleep  noSleep  inactive
//   fixture NAME SHAPE  density D  friction F  restitution R  sensor
//        category BITS  mask BITS  group N  off           (on the body above; `off` is the
//                                                         rooms' switched-off filter 0 / 0xFFFE)
//     shapes, in body coordinates:  box W H [center X Y] [angle A]
//        rect x X0 .. X1 y Y0 .. Y1   circle R [center X Y]   polygon X Y X Y ...
//        chain X Y X Y ... (open line)   loop X Y X Y ...   edge X1 Y1 X2 Y2
//   joint NAME TYPE BODY_A BODY_B  ...    (types revolute prismatic distance rope wheel weld
//        motor friction pulley mouse gear; bodies by name, defined above)
//        anchor X Y (world point of both bodies)  anchors XA YA XB YB (world)
//        localAnchors XA YA XB YB  axis X Y (world direction)  refAngle R
//        limit LOW HIGH  idleLimit LOW HIGH  motor SPEED MAX  idleMotor SPEED MAX
//        spring HZ DAMPING  length L  maxLength L  maxForce F  maxTorque T
//        correctionFactor C  linearOffset X Y  ratio R  ground XA YA XB YB  lengths A B
//        target X Y  joints JOINT1 JOINT2  collideConnected
//   image NAME file FILE  on BODY  center X Y  angle A  scale HEIGHT  aspectScale S  flip
//        opacity O  renderOrder R  colorTint R G B A  filter nearest|linear
//   property int|float|string|bool|vec2|color NAME VALUE...   (on the item above, or the world)
//
// Values default as the format defines them, except friction, which is written as given (0).
bool readSceneText(const std::string& text, rapidjson::Document& scene, std::string& error);

// The float as the shortest decimal that reads back as the same float, so files show -17.7755
// rather than -17.775499343872070.
double tidy(float f);
