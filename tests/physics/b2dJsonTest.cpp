/*
 * Feeds JSON scene texts to the loader and inspects the Box2D world that comes back, or the error
 * text when there is none. Two tables drive most of it: one pairs a text with checks on the loaded
 * world, the other pairs a faulty text with a fragment of the expected message. Small helpers wrap
 * bodies, joints and polygons into complete scenes, so a case shows just the part it is about.
 * Joints and images refer to bodies by their place in the file, so the order in which the helpers
 * join bodies matters. The single tests at the end cover reuse of one loader object, velocities,
 * stepping values and a short simulation.
 */
#include "physics/b2dJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

// A world around one body object, with optional extra top-level members.
std::string sceneWith(const std::string& bodies, const std::string& extra = "") {
    return R"({"gravity": {"x": 0, "y": -10}, "body": [)" + bodies + "]" +
           (extra.empty() ? "" : ", " + extra) + "}";
}

// A static floor 10 wide whose top lies at y 1. Joint cases put it first, which makes it body 0
// and the ball body 1.
const std::string kGround =
    R"({"name": "ground", "type": 0, "position": 0, "fixture": [{"name": "floor",
        "polygon": {"vertices": {"x": [-5, 5, 5, -5], "y": [0, 0, 1, 1]}}}]})";
// A ball of radius 0.5 with its centre at y 3, so 1.5 above its resting height on the floor. It
// sets awake because the loader's default is asleep, and a sleeping body would not fall.
const std::string kBall =
    R"({"name": "ball", "type": 2, "position": {"x": 0, "y": 3}, "awake": true,
        "fixture": [{"name": "ballFixture", "density": 1, "circle": {"radius": 0.5}}]})";

// Keeps the world together with the error text: a successful load has a world and an empty error,
// a refused one has no world and a message.
struct Loaded {
    std::unique_ptr<b2World> world;
    std::string error;
};

// The names and custom properties stay in json, so a test has to keep that object for its look-ups
// as well as the returned world.
Loaded load(b2dJson& json, const std::string& text) {
    Loaded result;
    result.world = json.readFromString(text, result.error);
    return result;
}

// A text that must load, and what to check in the result. The checks receive the loader object for
// look-ups by name and the world for its own settings.
struct GoodCase {
    const char* what;
    std::string text;
    std::function<void(const b2dJson&, b2World&)> check;
};

class LoaderReads : public testing::TestWithParam<GoodCase> {};

// Stops when there is no world, because the checks would follow null pointers. The empty error is
// tested as well, so a load that succeeds but leaves a message also fails.
TEST_P(LoaderReads, BuildsTheDescribedWorld) {
    SCOPED_TRACE(GetParam().what);
    b2dJson json;
    Loaded loaded = load(json, GetParam().text);
    ASSERT_NE(loaded.world, nullptr) << loaded.error;
    EXPECT_EQ(loaded.error, "");
    GetParam().check(json, *loaded.world);
}

// Relies on the convention that a case with a single joint names it "j". The result is null if no
// such joint was made, and most callers cast it and use it straight away.
b2Joint* onlyJoint(const b2dJson& json) {
    return json.getJointByName("j");
}

// One entry has no numbered checks of its own but a rule worth knowing: text after a NUL character
// is ignored. Its tail "{oops" could not be parsed, yet the ball loads. Inside a string a NUL is
// an error instead, as the table of refused texts shows.
const GoodCase kGoodCases[] = {
    {"hex floats are big-endian float bits, either case",
     sceneWith(R"({"name": "b", "position": {"x": "3F800000", "y": "C18E3439"},
                   "angle": "3e4ccccd"})"),
     [](const b2dJson& json, b2World&) {
         // In 3F800000 the sign bit is 0, the exponent field 127 and the fraction 0, which makes
         // 1. In C18E3439 the sign bit is set and the exponent field 131 scales by 16: about
         // 1.11097 times 16 gives -17.7755. The angle uses lower-case digits.
         b2Body* b = json.getBodyByName("b");
         EXPECT_EQ(b->GetPosition().x, 1.0f);
         EXPECT_EQ(b->GetPosition().y, -17.7755f);
         EXPECT_EQ(b->GetAngle(), 0.2f);
     }},
    {"zero shortcut, zero object and missing component are all zero",
     sceneWith(R"({"name": "a", "position": 0, "linearVelocity": {"x": 0, "y": 0}},
                  {"name": "b", "position": {"y": 2}})"),
     [](const b2dJson& json, b2World&) {
         // A plain 0 in place of an object stands for the zero vector, and a component left out
         // counts as 0, so b keeps its y of 2 with x at 0.
         EXPECT_EQ(json.getBodyByName("a")->GetPosition(), b2Vec2(0, 0));
         EXPECT_EQ(json.getBodyByName("a")->GetLinearVelocity(), b2Vec2(0, 0));
         EXPECT_EQ(json.getBodyByName("b")->GetPosition(), b2Vec2(0, 2));
     }},
    {"absent keys take the format's defaults, not Box2D's",
     sceneWith(R"({"name": "b", "type": 2, "fixture": [{"circle": {"radius": 1}}]})"),
     [](const b2dJson& json, b2World& world) {
         b2Body* b = json.getBodyByName("b");
         // Box2D's own body definition starts awake, so this shows the format's default winning.
         // Scenes that need a moving body have to say so.
         EXPECT_FALSE(b->IsAwake());
         EXPECT_TRUE(b->IsSleepingAllowed());
         EXPECT_TRUE(b->IsEnabled());
         EXPECT_FALSE(b->IsBullet());
         EXPECT_FALSE(b->IsFixedRotation());
         EXPECT_EQ(b->GetGravityScale(), 1.0f);
         b2Fixture* f = b->GetFixtureList();
         // Box2D's fixture definition has a friction of 0.2 by default; here a fixture that names
         // none gets 0.
         EXPECT_EQ(f->GetFriction(), 0.0f);
         EXPECT_FALSE(f->IsSensor());
         EXPECT_EQ(f->GetFilterData().categoryBits, 1);
         EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
         EXPECT_EQ(f->GetFilterData().groupIndex, 0);
         // A fresh b2World has these four switched on. The loader must therefore switch them off
         // itself when the keys are missing, rather than leave the world as constructed.
         EXPECT_FALSE(world.GetAllowSleeping());
         EXPECT_FALSE(world.GetWarmStarting());
         EXPECT_FALSE(world.GetContinuousPhysics());
         EXPECT_FALSE(world.GetAutoClearForces());
         EXPECT_EQ(world.GetGravity(), b2Vec2(0, -10));
     }},
    {"body and fixture fields",
     sceneWith(R"({"name": "b", "type": 1, "angle": 0.5, "angularVelocity": 2,
                   "linearDamping": 0.1, "angularDamping": 0.2, "gravityScale": 0.5,
                   "awake": true, "allowSleep": false, "active": false, "bullet": true,
                   "fixedRotation": true, "linearVelocity": {"x": 1, "y": -1},
                   "fixture": [{"name": "f", "density": 2, "friction": 0.3,
                                "restitution": 0.4, "sensor": true,
                                "filter-categoryBits": 4, "filter-maskBits": 65534,
                                "filter-groupIndex": -3, "circle": {"radius": 1}}]})",
               R"("allowSleep": true, "warmStarting": true, "continuousPhysics": true,
                  "autoClearForces": true, "subStepping": true)"),
     [](const b2dJson& json, b2World& world) {
         // Each value differs from the default for its key, with awake set as well, so a key that
         // was ignored would show up as the default.
         b2Body* b = json.getBodyByName("b");
         EXPECT_EQ(b->GetType(), b2_kinematicBody);
         EXPECT_EQ(b->GetAngle(), 0.5f);
         EXPECT_EQ(b->GetAngularVelocity(), 2.0f);
         EXPECT_EQ(b->GetLinearVelocity(), b2Vec2(1, -1));
         EXPECT_EQ(b->GetLinearDamping(), 0.1f);
         EXPECT_EQ(b->GetAngularDamping(), 0.2f);
         EXPECT_EQ(b->GetGravityScale(), 0.5f);
         EXPECT_FALSE(b->IsSleepingAllowed());
         EXPECT_FALSE(b->IsEnabled());
         EXPECT_TRUE(b->IsBullet());
         EXPECT_TRUE(b->IsFixedRotation());
         b2Fixture* f = json.getFixtureByName("f");
         EXPECT_EQ(f->GetDensity(), 2.0f);
         EXPECT_EQ(f->GetFriction(), 0.3f);
         EXPECT_EQ(f->GetRestitution(), 0.4f);
         EXPECT_TRUE(f->IsSensor());
         EXPECT_EQ(f->GetFilterData().categoryBits, 4);
         // 65534 is 0xFFFE, all bits but the lowest. It needs the full 16 unsigned bits, while the
         // group index below is signed.
         EXPECT_EQ(f->GetFilterData().maskBits, 65534);
         EXPECT_EQ(f->GetFilterData().groupIndex, -3);
         // The world flags come from the extra members after the body list, so they take effect
         // although they follow the bodies in the file.
         EXPECT_TRUE(world.GetAllowSleeping());
         EXPECT_TRUE(world.GetWarmStarting());
         EXPECT_TRUE(world.GetContinuousPhysics());
         EXPECT_TRUE(world.GetAutoClearForces());
         EXPECT_TRUE(world.GetSubStepping());
     }},
    {"mass data replaces the computed mass",
     sceneWith(R"({"name": "b", "type": 2, "massData-mass": 3, "massData-I": 5,
                   "massData-center": {"x": 0.5, "y": 0},
                   "fixture": [{"density": 1, "circle": {"radius": 1}}]})"),
     [](const b2dJson& json, b2World&) {
         b2MassData mass;
         json.getBodyByName("b")->GetMassData(&mass);
         // The circle of radius 1 and density 1 would weigh about 3.14 by itself, so a mass of 3
         // must come from the file.
         EXPECT_FLOAT_EQ(mass.mass, 3);
         // The inertia is measured about the body's origin, not its centre of mass. With mass 3
         // and the centre 0.5 away, 3 x 0.25 = 0.75 of the 5 is due to the offset, leaving 4.25
         // about the centre. That remainder has to be positive, which is why the refused cases
         // include one where it is not.
         EXPECT_FLOAT_EQ(mass.I, 5);
         EXPECT_EQ(mass.center, b2Vec2(0.5f, 0));
     }},
    {"every shape kind", sceneWith(R"({"name": "b", "fixture": [
         {"name": "circle", "circle": {"radius": 0.5, "center": {"x": 1, "y": 2}}},
         {"name": "polygon", "polygon": {"vertices": {"x": [0, 1, 0], "y": [0, 0, 1]}}},
         {"name": "twoPoints", "polygon": {"vertices": {"x": [0, 1], "y": [0, 0]}}},
         {"name": "line", "chain": {"vertices": {"x": [0, 1, 2], "y": [0, 0, 1]}}},
         {"name": "exportedLoop", "chain": {"vertices": {"x": [0, 1, 1, 0], "y": [0, 0, 1, 0]},
             "hasPrevVertex": true, "hasNextVertex": true,
             "prevVertex": {"x": 1, "y": 1}, "nextVertex": {"x": 1, "y": 0}}},
         {"name": "oldLoop", "loop": {"vertices": {"x": [0, 1, 1], "y": [0, 0, 1]}}},
         {"name": "edge", "edge": {"vertex1": 0, "vertex2": {"x": 2, "y": 0}}}]})"),
     [](const b2dJson& json, b2World&) {
         // The lambda follows the look-up without a null check, so the names used below must match
         // those in the text.
         auto shape = [&](const char* name) { return json.getFixtureByName(name)->GetShape(); };
         auto* circle = static_cast<b2CircleShape*>(shape("circle"));
         EXPECT_EQ(circle->m_radius, 0.5f);
         EXPECT_EQ(circle->m_p, b2Vec2(1, 2));
         EXPECT_EQ(static_cast<b2PolygonShape*>(shape("polygon"))->m_count, 3);
         // Two points span no area, so such a polygon becomes an edge between them instead of
         // being refused.
         EXPECT_EQ(shape("twoPoints")->GetType(), b2Shape::e_edge);
         EXPECT_EQ(static_cast<b2ChainShape*>(shape("line"))->m_count, 3);
         // A loop of n points is stored with the first repeated: 3 points, 4 vertices.
         EXPECT_EQ(static_cast<b2ChainShape*>(shape("exportedLoop"))->m_count, 4);
         // The two loops reach 4 by different ways. oldLoop lists three points and gets the first
         // one added, while exportedLoop already repeats (0, 0) at its end and must not get it a
         // second time.
         EXPECT_EQ(static_cast<b2ChainShape*>(shape("oldLoop"))->m_count, 4);
         auto* edge = static_cast<b2EdgeShape*>(shape("edge"));
         // The file gives no neighbouring vertices, and the edge collides from both sides.
         EXPECT_FALSE(edge->m_oneSided);
         EXPECT_EQ(edge->m_vertex2, b2Vec2(2, 0));
     }},
    {"revolute joint with limits and motor",
     sceneWith(kGround + "," + kBall,
               R"("joint": [{"type": "revolute", "name": "j", "bodyA": 0, "bodyB": 1,
                   "anchorA": {"x": 0, "y": 3}, "anchorB": 0, "refAngle": 0.25,
                   "enableLimit": true, "lowerLimit": -0.5, "upperLimit": 0.75,
                   "enableMotor": true, "motorSpeed": 2, "maxMotorTorque": 10,
                   "collideConnected": true}])"),
     [](const b2dJson& json, b2World&) {
         auto* j = static_cast<b2RevoluteJoint*>(onlyJoint(json));
         // The cast above is unchecked, so the joint's kind is asserted before fields that exist
         // only in a revolute joint are read.
         ASSERT_EQ(j->GetType(), e_revoluteJoint);
         EXPECT_EQ(j->GetBodyA(), json.getBodyByName("ground"));
         EXPECT_EQ(j->GetBodyB(), json.getBodyByName("ball"));
         // Unlike the scene tool's descriptions, the file holds anchors in each body's own
         // coordinates, and the loader passes them on unchanged.
         EXPECT_EQ(j->GetLocalAnchorA(), b2Vec2(0, 3));
         EXPECT_EQ(j->GetReferenceAngle(), 0.25f);
         EXPECT_TRUE(j->IsLimitEnabled());
         EXPECT_EQ(j->GetLowerLimit(), -0.5f);
         EXPECT_EQ(j->GetUpperLimit(), 0.75f);
         EXPECT_TRUE(j->IsMotorEnabled());
         EXPECT_EQ(j->GetMotorSpeed(), 2.0f);
         EXPECT_EQ(j->GetMaxMotorTorque(), 10.0f);
         EXPECT_TRUE(j->GetCollideConnected());
     }},
    {"prismatic joint with axis, limits and motor",
     sceneWith(kGround + "," + kBall,
               R"("joint": [{"type": "prismatic", "name": "j", "bodyA": 0, "bodyB": 1,
                   "localAxisA": {"x": 0, "y": 2}, "enableLimit": true, "lowerLimit": -1,
                   "upperLimit": 2, "enableMotor": true, "motorSpeed": -3,
                   "maxMotorForce": 50}])"),
     [](const b2dJson& json, b2World&) {
         auto* j = static_cast<b2PrismaticJoint*>(onlyJoint(json));
         ASSERT_EQ(j->GetType(), e_prismaticJoint);
         // The file's axis (0, 2) comes back with length 1. The limits stay as given, so they are
         // distances along the axis and are not scaled by the axis's written length.
         EXPECT_EQ(j->GetLocalAxisA(), b2Vec2(0, 1));
         EXPECT_TRUE(j->IsLimitEnabled());
         EXPECT_EQ(j->GetLowerLimit(), -1.0f);
         EXPECT_EQ(j->GetUpperLimit(), 2.0f);
         EXPECT_TRUE(j->IsMotorEnabled());
         EXPECT_EQ(j->GetMotorSpeed(), -3.0f);
         EXPECT_EQ(j->GetMaxMotorForce(), 50.0f);
     }},
    {"legacy prismatic axis name",
     sceneWith(kGround + "," + kBall,
               R"("joint": [{"type": "prismatic", "name": "j", "bodyA": 0, "bodyB": 1,
                   "localAxis1": {"x": 1, "y": 0}}])"),
     [](const b2dJson& json, b2World&) {
         // localAxis1 is accepted as another name for localAxisA, so files that use it keep their
         // axis. Without any axis a prismatic joint is refused.
         EXPECT_EQ(static_cast<b2PrismaticJoint*>(onlyJoint(json))->GetLocalAxisA(), b2Vec2(1, 0));
     }},
    {"rigid distance joint holds its length",
     sceneWith(kGround + "," + kBall,
               R"("joint": [{"type": "distance", "name": "j", "bodyA": 0, "bodyB": 1,
                   "length": 2.5, "frequency": 0, "dampingRatio": 0}])"),
     [](const b2dJson& json, b2World&) {
         auto* j = static_cast<b2DistanceJoint*>(onlyJoint(json));
         // A frequency of 0 means no spring. Minimum and maximum then both equal the length, which
         // leaves the joint no play.
         EXPECT_EQ(j->GetLength(), 2.5f);
         EXPECT_EQ(j->GetMinLength(), 2.5f);
         EXPECT_EQ(j->GetMaxLength(), 2.5f);
     }},
    {"springy distance joint gets a stiffness",
     sceneWith(kGround + "," + kBall,
               R"("joint": [{"type": "distance", "name": "j", "bodyA": 0, "bodyB": 1,
                   "length": 2, "frequency": 4, "dampingRatio": 0.5}])"),
     [](const b2dJson& json, b2World&) {
         auto* j = static_cast<b2DistanceJoint*>(onlyJoint(json));
         // The file gives a frequency and a damping ratio, while Box2D wants stiffness and
         // damping, which depend on the masses of the bodies as well. The test therefore asks for
         // positive values and not for exact numbers.
         EXPECT_GT(j->GetStiffness(), 0);
         EXPECT_GT(j->GetDamping(), 0);
         // A spring needs room to move: with equal bounds the joint would stay rigid whatever its
         // stiffness.
         EXPECT_LT(j->GetMinLength(), j->GetMaxLength());
     }},
    {"rope joint becomes a distance joint with a maximum",
     sceneWith(kGround + "," + kBall,
               R"("joint": [{"type": "rope", "name": "j", "bodyA": 0, "bodyB": 1,
                   "maxLength": 4}])"),
     [](const b2dJson& json, b2World&) {
         auto* j = static_cast<b2DistanceJoint*>(onlyJoint(json));
         // The world holds no rope joint type for this; a distance joint with an upper bound of 4
         // and no spring does the same work, slack below the bound and taut at it.
         ASSERT_EQ(j->GetType(), e_distanceJoint);
         EXPECT_EQ(j->GetMaxLength(), 4.0f);
         // Box2D raises the minimum length to a small tolerance of its own, so the value is near 0
         // but not exactly 0.
         EXPECT_LT(j->GetMinLength(), 0.01f);
         EXPECT_EQ(j->GetStiffness(), 0.0f);
     }},
    {"wheel joint with motor and spring",
     sceneWith(kGround + "," + kBall,
               R"("joint": [{"type": "wheel", "name": "j", "bodyA": 0, "bodyB": 1,
                   "localAxisA": {"x": 0, "y": 1}, "enableMotor": true, "motorSpeed": 5,
                   "maxMotorTorque": 20, "springFrequency": 3, "springDampingRatio": 0.7}])"),
     [](const b2dJson& json, b2World&) {
         auto* j = static_cast<b2WheelJoint*>(onlyJoint(json));
         EXPECT_EQ(j->GetLocalAxisA(), b2Vec2(0, 1));
         EXPECT_TRUE(j->IsMotorEnabled());
         EXPECT_EQ(j->GetMotorSpeed(), 5.0f);
         EXPECT_EQ(j->GetMaxMotorTorque(), 20.0f);
         EXPECT_GT(j->GetStiffness(), 0);
         // The text has no limit keys, and a missing enableLimit leaves the limit off.
         EXPECT_FALSE(j->IsLimitEnabled());
     }},
    {"weld, friction and motor joints",
     sceneWith(kGround + "," + kBall,
               R"("joint": [{"type": "weld", "name": "weld", "bodyA": 0, "bodyB": 1,
                   "refAngle": 0.5, "frequency": 0},
                  {"type": "friction", "name": "friction", "bodyA": 0, "bodyB": 1,
                   "maxForce": 3, "maxTorque": 4},
                  {"type": "motor", "name": "motor", "bodyA": 0, "bodyB": 1,
                   "linearOffset": {"x": 1, "y": 2}, "refAngle": 0.3, "maxForce": 5,
                   "maxTorque": 6, "correctionFactor": 0.4}])"),
     [](const b2dJson& json, b2World&) {
         auto* weld = static_cast<b2WeldJoint*>(json.getJointByName("weld"));
         EXPECT_EQ(weld->GetReferenceAngle(), 0.5f);
         // A weld without frequency has stiffness 0, which Box2D treats as a rigid weld and not as
         // an infinitely soft one.
         EXPECT_EQ(weld->GetStiffness(), 0.0f);
         auto* friction = static_cast<b2FrictionJoint*>(json.getJointByName("friction"));
         EXPECT_EQ(friction->GetMaxForce(), 3.0f);
         EXPECT_EQ(friction->GetMaxTorque(), 4.0f);
         auto* motor = static_cast<b2MotorJoint*>(json.getJointByName("motor"));
         EXPECT_EQ(motor->GetLinearOffset(), b2Vec2(1, 2));
         // The file's refAngle fills different fields by joint kind: the reference angle of the
         // weld above, the angular offset of a motor joint here.
         EXPECT_EQ(motor->GetAngularOffset(), 0.3f);
         EXPECT_EQ(motor->GetMaxForce(), 5.0f);
         EXPECT_EQ(motor->GetMaxTorque(), 6.0f);
         EXPECT_EQ(motor->GetCorrectionFactor(), 0.4f);
     }},
    {"old motor joints keep the offset in anchorA",
     sceneWith(kGround + "," + kBall,
               R"("joint": [{"type": "motor", "name": "j", "bodyA": 0, "bodyB": 1,
                   "anchorA": {"x": 3, "y": 1}}])"),
     [](const b2dJson& json, b2World&) {
         // With no linearOffset in the text, the offset is taken from anchorA. A loader that
         // dropped this would pull such bodies to a wrong place.
         EXPECT_EQ(static_cast<b2MotorJoint*>(onlyJoint(json))->GetLinearOffset(), b2Vec2(3, 1));
     }},
    {"pulley, mouse and a gear written before the joints it couples",
     sceneWith(kGround + "," + kBall + R"(, {"name": "wheel", "type": 2,
                   "fixture": [{"density": 1, "circle": {"radius": 1}}]})",
               R"("joint": [{"type": "gear", "name": "gear", "bodyA": 1, "bodyB": 2,
                   "joint1": 1, "joint2": 2, "ratio": 2},
                  {"type": "revolute", "name": "r1", "bodyA": 0, "bodyB": 1},
                  {"type": "revolute", "name": "r2", "bodyA": 0, "bodyB": 2},
                  {"type": "pulley", "name": "pulley", "bodyA": 1, "bodyB": 2,
                   "groundAnchorA": {"x": -1, "y": 6}, "groundAnchorB": {"x": 1, "y": 6},
                   "lengthA": 3, "lengthB": 4, "ratio": 1.5},
                  {"type": "mouse", "name": "mouse", "bodyA": 0, "bodyB": 1,
                   "anchorB": {"x": 0, "y": 3}, "target": {"x": 1, "y": 4},
                   "maxForce": 100, "frequency": 5, "dampingRatio": 0.7}])"),
     [](const b2dJson& json, b2World&) {
         auto* gear = static_cast<b2GearJoint*>(json.getJointByName("gear"));
         // joint1 and joint2 are places in the file's joint list, counted from 0. The gear itself
         // is entry 0, so 1 and 2 are r1 and r2. Box2D needs both joints to exist when a gear is
         // made, so the loader cannot simply create joints in file order.
         EXPECT_EQ(gear->GetJoint1(), json.getJointByName("r1"));
         EXPECT_EQ(gear->GetJoint2(), json.getJointByName("r2"));
         EXPECT_EQ(gear->GetRatio(), 2.0f);
         auto* pulley = static_cast<b2PulleyJoint*>(json.getJointByName("pulley"));
         EXPECT_EQ(pulley->GetGroundAnchorA(), b2Vec2(-1, 6));
         EXPECT_EQ(pulley->GetLengthA(), 3.0f);
         EXPECT_EQ(pulley->GetLengthB(), 4.0f);
         EXPECT_EQ(pulley->GetRatio(), 1.5f);
         auto* mouse = static_cast<b2MouseJoint*>(json.getJointByName("mouse"));
         EXPECT_EQ(mouse->GetTarget(), b2Vec2(1, 4));
         EXPECT_EQ(mouse->GetMaxForce(), 100.0f);
         // As with the springy distance joint, the stiffness depends on mass, so the check is for
         // a positive value alone.
         EXPECT_GT(mouse->GetStiffness(), 0);
     }},
    {"unknown joint kinds are skipped and keep gear indices right",
     sceneWith(kGround + "," + kBall,
               R"("joint": [{"type": "spring2000", "bodyA": 0, "bodyB": 1},
                  {"type": "revolute", "name": "j", "bodyA": 0, "bodyB": 1}])"),
     [](const b2dJson& json, b2World& world) {
         // A kind the loader does not know is no error: the load succeeds, and the revolute joint
         // after it is the one joint in the world.
         EXPECT_EQ(world.GetJointCount(), 1);
         EXPECT_NE(onlyJoint(json), nullptr);
     }},
    {"images with every field, in render order", sceneWith(kBall, R"("image": [
         {"name": "front", "file": "a.png", "body": 0, "center": {"x": 1, "y": 0},
          "angle": 0.5, "scale": 2, "aspectScale": 1.5, "flip": true, "opacity": 0.25,
          "filter": 0, "renderOrder": 2.7, "colorTint": [10, 20, 30, 0],
          "corners": {"x": [0, 1, 1, 0], "y": [0, 0, 1, 1]},
          "glVertexPointer": [0, 0, 1, 0, 1, 1, 0, 1],
          "glTexCoordPointer": [0, 0, 1, 0, 1, 1, 0, 1],
          "glDrawElements": [0, 1, 2, 2, 3, 0]},
         {"name": "back", "file": "b.png", "body": -1, "renderOrder": -1.5},
         {"name": "plain", "file": "c.png"}])"),
     [](const b2dJson& json, b2World&) {
         std::vector<b2dJsonImage*> images;
         EXPECT_EQ(json.getAllImages(images), 3);
         ASSERT_EQ(images.size(), 3u);
         // The list is sorted by renderOrder and not by place in the file: back has -1.5 and front
         // 2.7, although front is written first. The image without an order lands between them.
         EXPECT_EQ(images[0]->name, "back");
         EXPECT_EQ(images[1]->name, "plain");
         EXPECT_EQ(images[1]->colorTint, (std::array<int, 4>{255, 255, 255, 255}));
         EXPECT_EQ(images[1]->aspectScale, 1.0f);
         // An image that names no body belongs to none. For front, body 0 is the first body in the
         // file, the ball.
         EXPECT_EQ(images[1]->body, nullptr);
         const b2dJsonImage& front = *images[2];
         EXPECT_EQ(front.file, "a.png");
         EXPECT_EQ(front.body, json.getBodyByName("ball"));
         EXPECT_EQ(front.center, b2Vec2(1, 0));
         EXPECT_EQ(front.angle, 0.5f);
         EXPECT_EQ(front.scale, 2.0f);
         EXPECT_EQ(front.aspectScale, 1.5f);
         EXPECT_TRUE(front.flip);
         EXPECT_EQ(front.opacity, 0.25f);
         EXPECT_EQ(front.filter, 0);
         EXPECT_EQ(front.renderOrder, 2.7f);
         EXPECT_EQ(front.colorTint, (std::array<int, 4>{10, 20, 30, 0}));
         EXPECT_EQ(front.corners.size(), 4u);
         // Four corners with two coordinates each make 8 numbers in a flat list, both for
         // positions and for texture coordinates.
         EXPECT_EQ(front.glVertexPointer.size(), 8u);
         EXPECT_EQ(front.glTexCoordPointer.size(), 8u);
         EXPECT_EQ(front.glDrawElements, (std::vector<int>{0, 1, 2, 2, 3, 0}));
     }},
    {"custom properties of every type on every kind of item",
     sceneWith(R"({"name": "b", "customProperties": [{"name": "n", "int": 7},
                   {"name": "n", "int": 8}, {"name": "f", "float": "3F000000"},
                   {"name": "s", "string": "hi"}, {"name": "on", "bool": true},
                   {"name": "v", "vec2": {"x": 1, "y": 2}}, {"name": "c", "color": [1, 2, 3, 4]}],
                   "fixture": [{"name": "f", "circle": {"radius": 1},
                                "customProperties": [{"name": "n", "int": 1}]}]})",
               R"("customProperties": [{"name": "level", "int": 2}],
                  "image": [{"name": "i", "customProperties": [{"name": "whichLevel", "int": 3}]}])"),
     [](const b2dJson& json, b2World& world) {
         b2Body* b = json.getBodyByName("b");
         EXPECT_EQ(json.getCustomInt(b, "n", -1), 8);  // a repeated name keeps the last
         EXPECT_EQ(json.getCustomFloat(b, "f", 0), 0.5f);
         EXPECT_EQ(json.getCustomString(b, "s", ""), "hi");
         EXPECT_TRUE(json.getCustomBool(b, "on", false));
         EXPECT_EQ(json.getCustomVector(b, "v", b2Vec2_zero), b2Vec2(1, 2));
         EXPECT_EQ(json.getCustomColor(b, "c", {}), (std::array<int, 4>{1, 2, 3, 4}));
         EXPECT_EQ(json.getCustomInt(b, "f", -1), -1);  // a float is not an int
         EXPECT_EQ(json.getCustomInt(json.getFixtureByName("f"), "n", -1), 1);
         // Items are identified by their address, and the world counts as one of them, so
         // properties at the top level of the file are found through &world.
         EXPECT_EQ(json.getCustomInt(&world, "level", -1), 2);
         b2dJsonImage* image = json.getImageByName("i");
         EXPECT_EQ(json.getCustomInt(image, "whichLevel", -1), 3);
         // A name the item does not have gives the caller's default back. A null item does the
         // same, so a failed look-up by name can be passed on without a check.
         EXPECT_EQ(json.getCustomInt(image, "other", -1), -1);
         EXPECT_EQ(json.getCustomInt(nullptr, "whichLevel", -1), -1);
     }},
    {"names: first in file order, all of a name, and back from an item",
     sceneWith(R"({"name": "twin", "position": {"x": 1, "y": 0}, "fixture": [
                   {"name": "part", "circle": {"radius": 1}},
                   {"name": "part", "circle": {"radius": 2}}]},
                  {"name": "twin", "position": {"x": 2, "y": 0}}, {"type": 2})"),
     [](const b2dJson& json, b2World&) {
         // Both bodies are called twin. The one at x 1 comes first in the file and is the one
         // returned, whatever order Box2D keeps its own body list in.
         EXPECT_EQ(json.getBodyByName("twin")->GetPosition().x, 1.0f);
         std::vector<b2Fixture*> parts;
         // The look-up for all items of a name fills the vector and returns how many it found.
         EXPECT_EQ(json.getFixturesByName("part", parts), 2);
         EXPECT_EQ(parts.size(), 2u);
         EXPECT_EQ(json.getFixtureName(parts[1]), "part");
         // From a fixture to its body and on to the body's name: names can be looked up in this
         // direction too, starting from any object a contact or a query hands over.
         EXPECT_EQ(json.getBodyName(parts[0]->GetBody()), "twin");
         EXPECT_EQ(json.getBodyByName("nobody"), nullptr);
         EXPECT_EQ(json.getFixtureByName("nothing"), nullptr);
         EXPECT_EQ(json.getJointByName("nothing"), nullptr);
     }},
    {"a NUL ends the text", sceneWith(kBall) + std::string(1, '\0') + "{oops",
     [](const b2dJson& json, b2World&) { EXPECT_NE(json.getBodyByName("ball"), nullptr); }},
    {"user data is left free for the rooms", sceneWith(kGround + "," + kBall),
     [](const b2dJson& json, b2World&) {
         // The loader keeps its names and properties on its own side, so the user data of bodies
         // and fixtures is still zero after loading and the game may store its own pointers there.
         EXPECT_EQ(json.getBodyByName("ball")->GetUserData().pointer, 0u);
         EXPECT_EQ(json.getFixtureByName("floor")->GetUserData().pointer, 0u);
     }},
};

// The test names carry the index in the table, since the descriptions contain spaces and commas
// that GoogleTest does not allow. Adding a case in the middle shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(Cases, LoaderReads, testing::ValuesIn(kGoodCases),
                         [](const testing::TestParamInfo<GoodCase>& param) {
                             return "case" + std::to_string(param.index);
                         });

// A text that must be refused. errorContains is a fragment of the message, so the rest of the
// wording can change without touching the table.
struct BadCase {
    const char* what;
    std::string text;
    const char* errorContains;
};

class LoaderRefuses : public testing::TestWithParam<BadCase> {};

// Takes the coordinates as two separate comma lists, as the format does, which lets a case pass
// lists of different length. Nine points are one more than Box2D's limit of 8 vertices for a
// polygon.
std::string polygon(const std::string& xs, const std::string& ys) {
    return sceneWith(R"({"fixture": [{"polygon": {"vertices": {"x": [)" + xs + R"(], "y": [)" + ys +
                     "]}}}]}");
}

// A scene with one joint between known bodies, the static ground at 0 and the ball at 1. Index 2
// is therefore the first one past the end.
std::string joint(const std::string& fields) {
    return sceneWith(kGround + "," + kBall, R"("joint": [{)" + fields + "}]");
}

// Several cases turn on float limits. Density 1e38 on radius 2 weighs about 1.26e39, above the
// largest float, 3.4e38. On radius 0.9 it is about 2.5e38, which fits once but not twice, so the
// second fixture is blamed. A circle of radius 0.001 at 1e5 from the origin loses its own inertia
// to rounding beside the share due to distance. The 100000 opening brackets must end in an error
// and not in exhausted stack space.
const BadCase kBadCases[] = {
    {"not JSON", "{\"body\": [", "not JSON"},
    {"not an object", "[1, 2]", "not a JSON object"},
    {"body is not an array", R"({"body": 3})", "\"body\" is not an array"},
    {"body entry is not an object", R"({"body": [1]})", "body 0: not an object"},
    {"unknown body type", sceneWith(R"({"type": 5})"), "\"type\" is out of range"},
    {"text where a number belongs", sceneWith(R"({"angle": "half"})"), "\"angle\" is not a number"},
    {"hex NaN", sceneWith(R"({"angle": "7FC00000"})"), "not a finite number"},
    {"hex infinity", sceneWith(R"({"position": {"x": "7F800000", "y": 0}})"), "not a finite"},
    {"number too large for a float", sceneWith(R"({"angle": 1e300})"), "not a finite number"},
    {"name is not a string", sceneWith(R"({"name": 5})"), "\"name\" is not a string"},
    {"boolean written as a number", sceneWith(R"({"bullet": 1})"), "not true or false"},
    {"negative damping", sceneWith(R"({"linearDamping": -1})"), "is negative"},
    {"polygon with 9 vertices", polygon("0,1,2,3,4,4,3,2,1", "0,0,0,0,1,2,2,2,1"), "9 vertices"},
    {"polygon with one vertex", polygon("0", "0"), "1 vertices"},
    {"collinear polygon", polygon("0,1,2", "0,1,2"), "degenerate"},
    {"polygon of one repeated point", polygon("1,1,1,1", "2,2,2,2"), "degenerate"},
    {"polygon whose corners weld together", polygon("0,1,0", "0,0,0.000001"), "degenerate"},
    {"polygon too thin to have an area", polygon("0,1,2", "0,0,0.0000001"), "degenerate"},
    {"polygon lists of different lengths", polygon("0,1,0", "0,0"), "not a list of points"},
    {"negative density", sceneWith(R"({"fixture": [{"density": -1, "circle": {"radius": 1}}]})"),
     "negative"},
    {"circle without radius", sceneWith(R"({"fixture": [{"circle": {}}]})"), "radius"},
    {"fixture without shape", sceneWith(R"({"fixture": [{"density": 1}]})"), "no shape"},
    {"filter bits out of range",
     sceneWith(R"({"fixture": [{"filter-maskBits": 70000, "circle": {"radius": 1}}]})"),
     "out of range"},
    {"chain with coincident vertices",
     sceneWith(R"({"fixture": [{"chain": {"vertices": {"x": [0, 0, 1], "y": [0, 0, 0]}}}]})"),
     "coincident"},
    {"loop with two points",
     sceneWith(R"({"fixture": [{"loop": {"vertices": {"x": [0, 1], "y": [0, 0]}}}]})"),
     "fewer than 3"},
    {"zero-length edge", sceneWith(R"({"fixture": [{"edge": {"vertex1": 0, "vertex2": 0}}]})"),
     "too short"},
    {"inertia too small for its centre",
     sceneWith(R"({"type": 2, "massData-mass": 1, "massData-I": 0.5,
                   "massData-center": {"x": 1, "y": 0}})"),
     "massData-I"},
    {"joint body index past the end", joint(R"("type": "revolute", "bodyA": 0, "bodyB": 2)"),
     "\"bodyB\" is not a body index"},
    {"negative joint body index", joint(R"("type": "weld", "bodyA": -1, "bodyB": 1)"),
     "\"bodyA\" is not a body index"},
    {"joint without bodies", joint(R"("type": "weld")"), "not a body index"},
    {"joint on one body", joint(R"("type": "weld", "bodyA": 1, "bodyB": 1)"), "itself"},
    {"limits the wrong way round",
     joint(R"("type": "revolute", "bodyA": 0, "bodyB": 1, "lowerLimit": 1, "upperLimit": 0)"),
     "lower limit"},
    {"prismatic without axis", joint(R"("type": "prismatic", "bodyA": 0, "bodyB": 1)"), "axis"},
    {"gear on a weld joint",
     sceneWith(kGround + "," + kBall,
               R"("joint": [{"type": "weld", "bodyA": 0, "bodyB": 1},
                  {"type": "gear", "bodyA": 0, "bodyB": 1, "joint1": 0, "joint2": 0}])"),
     "joint 1: \"joint1\" is not a revolute or prismatic joint"},
    {"pulley with ratio 0",
     joint(R"("type": "pulley", "bodyA": 0, "bodyB": 1, "lengthA": 1, "lengthB": 1)"), "ratio"},
    {"motor correction above 1",
     joint(R"("type": "motor", "bodyA": 0, "bodyB": 1, "correctionFactor": 2)"),
     "correctionFactor"},
    {"image on a missing body", sceneWith(kBall, R"("image": [{"body": 7}])"),
     "image 0: \"body\" is not a body index"},
    {"tint with three values", sceneWith(kBall, R"("image": [{"colorTint": [1, 2, 3]}])"),
     "colorTint"},
    {"tint value above 255", sceneWith(kBall, R"("image": [{"colorTint": [1, 2, 3, 256]}])"),
     "colorTint"},
    {"custom int that is text", sceneWith(R"({"customProperties": [{"name": "n", "int": "7"}]})"),
     "\"int\""},
    {"polygon given as a number", R"({"body":[{"fixture":[{"polygon":6}]}]})",
     "\"polygon\" is not an object"},
    {"circle given as a string", R"({"body":[{"fixture":[{"circle":"round"}]}]})",
     "\"circle\" is not an object"},
    {"edge given as a number", R"({"body":[{"fixture":[{"edge":1}]}]})",
     "\"edge\" is not an object"},
    {"loop given as a string", R"({"body":[{"fixture":[{"loop":"x"}]}]})",
     "\"loop\" is not an object"},
    {"chain given as an array", R"({"body":[{"fixture":[{"chain":[]}]}]})",
     "\"chain\" is not an object"},
    {"points given as a number", sceneWith(R"({"fixture": [{"polygon": {"vertices": 3}}]})"),
     "not a list of points"},
    {"gear over joints of static bodies",
     R"({"body": [{"type": 0}, {"type": 0, "position": {"x": 1, "y": 0}}],
         "joint": [{"type": "revolute", "bodyA": 0, "bodyB": 1},
                   {"type": "revolute", "bodyA": 1, "bodyB": 0},
                   {"type": "gear", "bodyA": 0, "bodyB": 1, "joint1": 0, "joint2": 1,
                    "ratio": 1}]})",
     "joint 2: gear joint over a joint whose second body is not dynamic"},
    {"density of infinite mass",
     sceneWith(R"({"type": 2, "fixture": [{"density": 1e38, "circle": {"radius": 2}}]})"),
     "mass is not finite"},
    {"second fixture tips the mass over",
     sceneWith(R"({"type": 2, "fixture": [{"density": 1e38, "circle": {"radius": 0.9}},
                                          {"density": 1e38, "circle": {"radius": 0.9}}]})"),
     "body 0 fixture 1: the body's mass is not finite"},
    {"tiny circle far from the origin", sceneWith(R"({"type": 2, "fixture": [{"density": 1,
                   "circle": {"radius": 0.001, "center": {"x": 1e5, "y": 0}}}]})"),
     "no rotational inertia about its centre"},
    {"spring stiffer than a float",
     joint(R"("type": "weld", "bodyA": 0, "bodyB": 1, "frequency": 1e30, "dampingRatio": 1)"),
     "spring is too stiff"},
    {"render order past any depth", sceneWith(kBall, R"("image": [{"renderOrder": 1e20}])"),
     "\"renderOrder\" is out of range"},
    {"negative iterations", sceneWith(kBall, R"("velocityIterations": -1)"),
     "\"velocityIterations\" is out of range"},
    {"no steps per second", sceneWith(kBall, R"("stepsPerSecond": 0)"), "\"stepsPerSecond\""},
    {"nesting deeper than any scene", std::string(100000, '['), "not JSON"},
    {"a NUL within a string", sceneWith(R"({"name": "a)" + std::string(1, '\0') + R"(b"})"),
     "not JSON: Missing a closing quotation mark in string. at offset"},
};

// Each refusal must leave three things: no world, a message with the expected fragment, and a
// loader object that finds nothing.
TEST_P(LoaderRefuses, GivesNoWorldAndSaysWhy) {
    SCOPED_TRACE(GetParam().what);
    b2dJson json;
    Loaded loaded = load(json, GetParam().text);
    EXPECT_EQ(loaded.world, nullptr);
    EXPECT_NE(loaded.error.find(GetParam().errorContains), std::string::npos)
        << "error was: " << loaded.error;
    // Nothing of the half-read file stays reachable.
    EXPECT_EQ(json.getBodyByName("ground"), nullptr);
    std::vector<b2dJsonImage*> images;
    EXPECT_EQ(json.getAllImages(images), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoaderRefuses, testing::ValuesIn(kBadCases),
                         [](const testing::TestParamInfo<BadCase>& param) {
                             return "case" + std::to_string(param.index);
                         });

// One loader object may be used again after a refused text. The second load must neither fail
// because of the first nor carry its error message along.
TEST(Loader, ReadsAgainAfterAFailure) {
    b2dJson json;
    EXPECT_EQ(load(json, "{oops").world, nullptr);
    Loaded loaded = load(json, sceneWith(kGround + "," + kBall));
    ASSERT_NE(loaded.world, nullptr);
    EXPECT_EQ(loaded.error, "");
    EXPECT_NE(json.getBodyByName("ball"), nullptr);
}

TEST(Loader, VelocityIsTheCentreOfMassesEvenWhenFixturesMoveTheCentre) {
    // Spinning at 2 rad/s with its centre 1 m off its origin.
    b2dJson json;
    // Box2D changes a body's linear velocity when a fixture moves its centre of mass, to keep the
    // spin consistent. With 2 rad/s and a shift of 1 in x that would add 2 to y and give 4. The
    // file's value is meant for the centre, so it has to be in force after the fixtures are in
    // place.
    Loaded loaded = load(json, sceneWith(R"({"name": "spinner", "type": 2, "awake": true,
        "angularVelocity": 2, "linearVelocity": {"x": 0, "y": 2},
        "fixture": [{"density": 1, "circle": {"radius": 0.5, "center": {"x": 1, "y": 0}}}]})"));
    ASSERT_NE(loaded.world, nullptr) << loaded.error;
    b2Body* spinner = json.getBodyByName("spinner");
    // Confirms the set-up: the single circle is centred at x 1 while the body's origin stays at 0.
    EXPECT_FLOAT_EQ(spinner->GetWorldCenter().x, 1);
    EXPECT_FLOAT_EQ(spinner->GetLinearVelocity().x, 0);
    EXPECT_FLOAT_EQ(spinner->GetLinearVelocity().y, 2);
    EXPECT_FLOAT_EQ(spinner->GetAngularVelocity(), 2);
}

// The loader stores these values for the caller and does not step the world itself. Steps per
// second may be written with a decimal point and come back as a float.
TEST(Loader, KeepsTheFilesSteppingForRoomsThatWantIt) {
    b2dJson json;
    Loaded given = load(json, sceneWith(kBall, R"("velocityIterations": 10,
        "positionIterations": 4, "stepsPerSecond": 30.0)"));
    ASSERT_NE(given.world, nullptr) << given.error;
    EXPECT_EQ(json.velocityIterations(), 10);
    EXPECT_EQ(json.positionIterations(), 4);
    EXPECT_EQ(json.stepsPerSecond(), 30.0f);
    // A file that says nothing gets the usual 8, 3 and 60.
    Loaded plain = load(json, sceneWith(kBall));
    ASSERT_NE(plain.world, nullptr) << plain.error;
    EXPECT_EQ(json.velocityIterations(), 8);
    EXPECT_EQ(json.positionIterations(), 3);
    EXPECT_EQ(json.stepsPerSecond(), 60.0f);
}

TEST(Loader, LoadedWorldSimulates) {
    b2dJson json;
    Loaded loaded = load(json, sceneWith(kGround + "," + kBall));
    ASSERT_NE(loaded.world, nullptr);
    // Two seconds of play. Falling 1.5 at a gravity of 10 takes about 0.55 seconds, so there is
    // ample time to settle.
    for (int i = 0; i < 120; ++i) loaded.world->Step(1.0f / 60, 8, 3);
    // The ball has fallen onto the floor (top at y 1) and rests there.
    EXPECT_NEAR(json.getBodyByName("ball")->GetPosition().y, 1.5f, 0.05f);
}

}  // namespace
