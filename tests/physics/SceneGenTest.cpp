// The scene tool, end to end: a description in, the file the game loads out, read back with the
// game's loader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "physics/b2dJson.h"
#include "support/TempPath.h"

namespace {

// The tool is expected one level up from the resource directory. This path and the next go
// unquoted into the shell command that generate() builds, so neither may hold a space or a
// character the shell treats specially.
const std::string kTool = std::string(NIBBLEWICK_RES_DIR) + "/../scenegen";
const std::string kPictures = std::string(NIBBLEWICK_TEST_DATA) + "/physics/pictures";

// A file that cannot be opened reads as an empty string, so output the tool did not write turns up
// in the tests as empty text rather than as an error here. Binary mode keeps the bytes exactly as
// written.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What one run of the tool left behind. status is the raw value of std::system, which the tests
// compare with 0 and nothing finer; errors is the text the tool wrote to standard error.
struct ToolRun {
    int status = -1;
    std::string json;
    std::string errors;
};

// Runs the tool as a separate process over files that share one base name: the description goes
// into .scene, the result comes back from .json and the messages from .err. It judges nothing
// itself, so the same helper serves the cases that must succeed and those that must fail.
ToolRun generate(const std::string& description) {
    // Counting up gives each call in this process its own files, scenegen-1, scenegen-2 and so on,
    // so one case cannot read the output of another.
    static int counter = 0;
    std::string base = tempPath("scenegen-" + std::to_string(++counter));
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the tool is started to read it.
    std::ofstream(base + ".scene") << description;
    std::string command =
        kTool + " " + base + ".scene " + kPictures + " " + base + ".json 2> " + base + ".err";
    ToolRun run;
    run.status = std::system(command.c_str());
    run.json = read(base + ".json");
    run.errors = read(base + ".err");
    return run;
}

// One description that must be accepted, with the checks to run on the world loaded from the
// tool's output. The text in what is shown when a check fails, because the generated test names
// carry just a number.
struct GoodCase {
    const char* what;
    std::string description;
    std::function<void(const b2dJson&, b2World&)> check;
};

class SceneTool : public testing::TestWithParam<GoodCase> {};

// Takes a description through the whole chain: the tool writes JSON, the game's loader reads it,
// and the case's own checks look at the resulting Box2D objects. A wrong value can therefore come
// from the tool or from the loader; b2dJsonTest.cpp covers the loader alone.
TEST_P(SceneTool, WritesWhatTheDescriptionSays) {
    SCOPED_TRACE(GetParam().what);
    ToolRun run = generate(GetParam().description);
    // A failed run leaves nothing worth loading, so the test stops here and prints the tool's own
    // message.
    ASSERT_EQ(run.status, 0) << run.errors;
    b2dJson json;
    std::string error;
    // The world is declared after json and so is destroyed before it. The checks use both
    // together, since json maps names to objects that live in the world.
    std::unique_ptr<b2World> world(json.readFromString(run.json, error));
    ASSERT_NE(world, nullptr) << error;
    GetParam().check(json, *world);
}

const GoodCase kGoodCases[] = {
    {"world settings: stepped-room defaults, gravity as given", "world gravity 0 -4\n",
     [](const b2dJson&, b2World& world) {
         EXPECT_EQ(world.GetGravity(), b2Vec2(0, -4));
         // The description sets gravity alone, so the flags are the tool's defaults. The loader
         // reads a missing flag as false, which means the three true values below must have been
         // written to the file.
         EXPECT_FALSE(world.GetAllowSleeping());
         EXPECT_TRUE(world.GetWarmStarting());
         EXPECT_TRUE(world.GetContinuousPhysics());
         EXPECT_TRUE(world.GetAutoClearForces());
         EXPECT_FALSE(world.GetSubStepping());
     }},
    {"bodies with every setting",
     "body rat dynamic position -26 -18.8673 angle 0.5 linearVelocity 1 2 angularVelocity 3 "
     "linearDamping 0.1 angularDamping 0.2 gravityScale 0 bullet fixedRotation noSleep\n"
     "fixture - circle 0.5 density 1\n"
     "body lift kinematic asleep inactive\n"
     "body \"wall\" static\n",
     [](const b2dJson& json, b2World&) {
         b2Body* rat = json.getBodyByName("rat");
         EXPECT_EQ(rat->GetType(), b2_dynamicBody);
         // The comparison is exact: the decimal -18.8673 has to survive the tool's output and the
         // loader and come back as the same float that the compiler makes of the literal.
         EXPECT_EQ(rat->GetPosition(), b2Vec2(-26, -18.8673f));
         EXPECT_EQ(rat->GetAngle(), 0.5f);
         EXPECT_EQ(rat->GetLinearVelocity(), b2Vec2(1, 2));
         EXPECT_EQ(rat->GetAngularVelocity(), 3.0f);
         EXPECT_EQ(rat->GetLinearDamping(), 0.1f);
         EXPECT_EQ(rat->GetAngularDamping(), 0.2f);
         EXPECT_EQ(rat->GetGravityScale(), 0.0f);
         EXPECT_TRUE(rat->IsBullet());
         EXPECT_TRUE(rat->IsFixedRotation());
         EXPECT_FALSE(rat->IsSleepingAllowed());
         // No word in the description asks for this. The loader takes a body without an awake
         // setting as asleep, so the tool has to write the flag for a body not marked asleep.
         EXPECT_TRUE(rat->IsAwake());
         b2Body* lift = json.getBodyByName("lift");
         EXPECT_EQ(lift->GetType(), b2_kinematicBody);
         EXPECT_FALSE(lift->IsAwake());
         EXPECT_FALSE(lift->IsEnabled());
         // The description puts this name in quotes, and the look-up shows that they are not part
         // of the name.
         EXPECT_EQ(json.getBodyByName("wall")->GetType(), b2_staticBody);
     }},
    {"fixtures: shapes, material, sensor and filters",
     "body b static\n"
     "fixture door rect x 30.5 .. 33 y -19.68 .. -12 sensor category 0x0002 mask 0xFFFD group -1\n"
     "fixture board box 2 1 center 1 1 angle 0.5 density 2 friction 0.3 restitution 0.1 off\n"
     "fixture ball circle 0.5 center 1 2\n"
     "fixture tri polygon 0 0 0 1 1 0\n"
     "fixture line chain 0 0 1 0 2 1\n"
     "fixture ring loop 0 0 1 0 1 1\n"
     "fixture rim edge 0 0 2 0\n",
     [](const b2dJson& json, b2World&) {
         b2Fixture* door = json.getFixtureByName("door");
         EXPECT_TRUE(door->IsSensor());
         EXPECT_EQ(door->GetFilterData().categoryBits, 2);
         EXPECT_EQ(door->GetFilterData().maskBits, 0xFFFD);
         EXPECT_EQ(door->GetFilterData().groupIndex, -1);
         // Box2D grows a polygon's bounding box by a thin skin around the shape, so the edges are
         // compared within 0.02 instead of exactly. The body sits at the origin, which makes local
         // and world coordinates the same.
         b2AABB box = door->GetAABB(0);
         EXPECT_NEAR(box.lowerBound.x, 30.5f, 0.02f);
         EXPECT_NEAR(box.upperBound.y, -12.0f, 0.02f);
         b2Fixture* board = json.getFixtureByName("board");
         EXPECT_EQ(board->GetDensity(), 2.0f);
         EXPECT_EQ(board->GetFriction(), 0.3f);
         EXPECT_EQ(board->GetRestitution(), 0.1f);
         // The word off gives category 0 and mask 0xFFFE. Box2D lets two fixtures collide when
         // each one's category meets the other's mask, unless a shared nonzero group decides, so a
         // category without bits matches no mask.
         EXPECT_EQ(board->GetFilterData().categoryBits, 0);
         EXPECT_EQ(board->GetFilterData().maskBits, 0xFFFE);
         auto* boardShape = static_cast<b2PolygonShape*>(board->GetShape());
         EXPECT_NEAR(boardShape->m_centroid.x, 1, 1e-5);
         // Tells the direction of the turn. Seen from the centre (1, 1) the point is (0.9, 0.4);
         // turned back by 0.5 it is about (0.98, -0.08), inside the half-sizes 1 and 0.5. With the
         // angle's sign reversed, y would be about 0.78 and the point outside.
         EXPECT_TRUE(boardShape->TestPoint(b2Transform(b2Vec2_zero, b2Rot(0)), {1.9f, 1.4f}));
         auto* ball = static_cast<b2CircleShape*>(json.getFixtureByName("ball")->GetShape());
         EXPECT_EQ(ball->m_p, b2Vec2(1, 2));
         EXPECT_EQ(json.getFixtureByName("tri")->GetShape()->GetType(), b2Shape::e_polygon);
         EXPECT_EQ(static_cast<b2ChainShape*>(json.getFixtureByName("line")->GetShape())->m_count,
                   3);
         // The loop has three points, and Box2D stores the first again at the end to close it,
         // hence 4. The open chain above keeps its 3.
         EXPECT_EQ(static_cast<b2ChainShape*>(json.getFixtureByName("ring")->GetShape())->m_count,
                   4);
         EXPECT_EQ(json.getFixtureByName("rim")->GetShape()->GetType(), b2Shape::e_edge);
     }},
    {"joints take world anchors and axes and turn them into body-local ones",
     "body a static position 1 1\n"
     "body b dynamic position 3 1 angle 1.5707964\nfixture - circle 0.5 density 1\n"
     "joint slide prismatic a b anchor 2 1 axis 0 2 limit -1 2 motor 3 40\n"
     "joint hinge revolute a b anchor 2 1 idleLimit -0.5 0.5 idleMotor 1 10 collideConnected\n",
     [](const b2dJson& json, b2World&) {
         auto* slide = static_cast<b2PrismaticJoint*>(json.getJointByName("slide"));
         // Body a stands unturned at (1, 1), so the world anchor (2, 1) is (1, 0) to it. Body b at
         // (3, 1) sees the offset (-1, 0), which its quarter turn makes (0, 1). The float angle is
         // not exactly a quarter turn, so the values for b get a tolerance.
         EXPECT_EQ(slide->GetLocalAnchorA(), b2Vec2(1, 0));
         EXPECT_NEAR(slide->GetLocalAnchorB().x, 0, 1e-6);
         EXPECT_NEAR(slide->GetLocalAnchorB().y, 1, 1e-6);
         // The axis was given as 0 2 and comes back with length 1.
         EXPECT_EQ(slide->GetLocalAxisA(), b2Vec2(0, 1));
         EXPECT_NEAR(slide->GetReferenceAngle(), 1.5707964f, 1e-6);
         EXPECT_TRUE(slide->IsLimitEnabled());
         EXPECT_EQ(slide->GetUpperLimit(), 2.0f);
         EXPECT_TRUE(slide->IsMotorEnabled());
         EXPECT_EQ(slide->GetMaxMotorForce(), 40.0f);
         auto* hinge = static_cast<b2RevoluteJoint*>(json.getJointByName("hinge"));
         // The idle forms store their numbers but leave the limit and the motor switched off, so
         // that they can be switched on later without setting the values again.
         EXPECT_FALSE(hinge->IsLimitEnabled());
         EXPECT_EQ(hinge->GetLowerLimit(), -0.5f);
         EXPECT_FALSE(hinge->IsMotorEnabled());
         EXPECT_EQ(hinge->GetMotorSpeed(), 1.0f);
         EXPECT_EQ(hinge->GetMaxMotorTorque(), 10.0f);
         EXPECT_TRUE(hinge->GetCollideConnected());
     }},
    {"lengths default to the anchors' distance; gears go after the joints they couple",
     "body ground static\n"
     "body a dynamic position 0 5\nfixture - circle 0.5 density 1\n"
     "body b dynamic position 4 2\nfixture - circle 0.5 density 1\n"
     "joint gear gear a b joints axleA axleB ratio 3\n"
     "joint axleA revolute ground a anchor 0 5\n"
     "joint axleB revolute ground b anchor 4 2\n"
     "joint rod distance a b anchors 0 5 4 2\n"
     "joint lines pulley a b ground 0 9 4 9 ratio 2\n",
     [](const b2dJson& json, b2World&) {
         // The gear is described before the two axles it names, so its references can be resolved
         // only once all joints are known.
         auto* gear = static_cast<b2GearJoint*>(json.getJointByName("gear"));
         ASSERT_NE(gear, nullptr);
         EXPECT_EQ(gear->GetJoint1(), json.getJointByName("axleA"));
         EXPECT_EQ(gear->GetJoint2(), json.getJointByName("axleB"));
         EXPECT_EQ(gear->GetRatio(), 3.0f);
         // The anchors (0, 5) and (4, 2) lie 4 apart across and 3 apart in height, which gives the
         // length 5.
         EXPECT_FLOAT_EQ(static_cast<b2DistanceJoint*>(json.getJointByName("rod"))->GetLength(), 5);
         auto* pulley = static_cast<b2PulleyJoint*>(json.getJointByName("lines"));
         // The pulley line names just the ground points, at height 9. The lengths 4 and 7 are the
         // distances down to the bodies' positions at heights 5 and 2, so those serve as anchors
         // here.
         EXPECT_FLOAT_EQ(pulley->GetLengthA(), 4);
         EXPECT_FLOAT_EQ(pulley->GetLengthB(), 7);
         EXPECT_EQ(pulley->GetRatio(), 2.0f);
     }},
    {"images with every field, and the dynamic body's mass",
     "body crate dynamic position 1 2\nfixture - box 1 1 density 3\n"
     "image front file thing.png on crate center 0.5 0 angle 0.25 scale 2 aspectScale 1.5 flip "
     "opacity 0.5 renderOrder 2.7 colorTint 10 20 30 40 filter nearest\n"
     "property int whichLevel 3\nproperty string label crate\n"
     "image back file thing.png\n",
     [](const b2dJson& json, b2World&) {
         b2dJsonImage* front = json.getImageByName("front");
         ASSERT_NE(front, nullptr);
         EXPECT_EQ(front->file, "thing.png");
         EXPECT_EQ(front->body, json.getBodyByName("crate"));
         EXPECT_EQ(front->center, b2Vec2(0.5f, 0));
         EXPECT_EQ(front->angle, 0.25f);
         EXPECT_EQ(front->scale, 2.0f);
         EXPECT_EQ(front->aspectScale, 1.5f);
         EXPECT_TRUE(front->flip);
         EXPECT_EQ(front->opacity, 0.5f);
         EXPECT_EQ(front->renderOrder, 2.7f);
         EXPECT_EQ(front->filter, 0);
         EXPECT_EQ(front->colorTint, (std::array<int, 4>{10, 20, 30, 40}));
         // A property line belongs to the item described just before it, here the image and not
         // its body.
         EXPECT_EQ(json.getCustomInt(front, "whichLevel", -1), 3);
         EXPECT_EQ(json.getCustomString(front, "label", ""), "crate");
         // The quad: 2 high, 2 x (20 / 10) x 1.5 = 6 wide, turned by the angle.
         ASSERT_EQ(front->corners.size(), 4u);
         EXPECT_NEAR(b2Distance(front->corners[0], front->corners[1]), 6, 1e-4);
         EXPECT_NEAR(b2Distance(front->corners[1], front->corners[2]), 2, 1e-4);
         // Two triangles that share the diagonal from corner 0 to corner 2 cover the quad.
         EXPECT_EQ(front->glDrawElements, (std::vector<int>{0, 1, 2, 2, 3, 0}));
         b2dJsonImage* back = json.getImageByName("back");
         EXPECT_EQ(back->body, nullptr);
         EXPECT_EQ(back->opacity, 1.0f);
         EXPECT_EQ(back->colorTint, (std::array<int, 4>{255, 255, 255, 255}));
         b2MassData mass;
         json.getBodyByName("crate")->GetMassData(&mass);
         // A box of 1 by 1 with density 3 has mass 3.
         EXPECT_FLOAT_EQ(mass.mass, 3);
     }},
    {"custom properties of every type on world, body, fixture and joint",
     "property bool demo on\n"
     "body a static\nproperty vec2 exit 4 0.5\n"
     "fixture f circle 1\nproperty color tint 255 128 0 255\n"
     "body b dynamic\nfixture - circle 1 density 1\n"
     "joint j weld a b\nproperty float delay 2.5\n",
     [](const b2dJson& json, b2World& world) {
         // This property stands before any item, so it belongs to the world, which is looked up by
         // its address.
         EXPECT_TRUE(json.getCustomBool(&world, "demo", false));
         EXPECT_EQ(json.getCustomVector(json.getBodyByName("a"), "exit", {}), b2Vec2(4, 0.5f));
         EXPECT_EQ(json.getCustomColor(json.getFixtureByName("f"), "tint", {}),
                   (std::array<int, 4>{255, 128, 0, 255}));
         EXPECT_EQ(json.getCustomFloat(json.getJointByName("j"), "delay", 0), 2.5f);
     }},
};

// GoogleTest allows just letters, digits and underscores in these names, so the index is used
// instead of the text in what. Inserting a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, SceneTool, testing::ValuesIn(kGoodCases),
                         [](const testing::TestParamInfo<GoodCase>& param) {
                             return "case" + std::to_string(param.index);
                         });

struct BadCase {
    const char* what;
    std::string description;
    const char* errorContains;
};

class SceneToolRefuses : public testing::TestWithParam<BadCase> {};

// A nonzero status alone would also result if the shell could not start the tool. Finding the
// expected words in the error output shows that the tool ran and refused the description for the
// right reason.
TEST_P(SceneToolRefuses, StopsTheBuildWithAReason) {
    SCOPED_TRACE(GetParam().what);
    ToolRun run = generate(GetParam().description);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find(GetParam().errorContains), std::string::npos) << run.errors;
}

// Expected texts are fragments, so a case can pin the line number, counted from 1, or leave it
// out. The polygon with corners on one line gets past the description's syntax and is refused with
// the loader's own wording, which names body and fixture by index.
const BadCase kBadCases[] = {
    {"unknown line", "body a static\nwall x\n", "line 2: unknown line kind \"wall\""},
    {"unknown property", "body a static spin 3\n", "line 1: unknown property \"spin\""},
    {"fixture before any body", "fixture f circle 1\n", "line 1: a fixture needs a body"},
    {"joint on an unknown body", "body a static\njoint j weld a b\n", "no body named \"b\""},
    {"body defined twice", "body a static\nbody a dynamic\n",
     "line 2: body \"a\" is defined twice"},
    {"not a number", "body a static position 1 up\n", "not a number: up"},
    {"image without file", "image i scale 2\n", "an image needs a file"},
    {"picture without a source", "image i file nowhere.png\n", "no picture source nowhere.png.svg"},
    {"tint out of range", "image i file thing.png colorTint 0 0 0 300\n", "0 to 255"},
    {"rect the wrong way round", "body a static\nfixture f rect x 2 .. 1 y 0 .. 1\n",
     "low to high"},
    {"gear on an unknown joint",
     "body a static\nbody b dynamic\nfixture - circle 1 density 1\n"
     "joint g gear a b joints x y\n",
     "unknown joint \"x\""},
    {"shape the game would refuse", "body a static\nfixture f polygon 0 0 1 1 2 2\n",
     "the game would refuse this scene: body 0 fixture 0: polygon is degenerate"},
    {"unclosed quote", "body \"a static\n", "line 1: unclosed quote"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SceneToolRefuses, testing::ValuesIn(kBadCases),
                         [](const testing::TestParamInfo<BadCase>& param) {
                             return "case" + std::to_string(param.index);
                         });

}  // namespace
