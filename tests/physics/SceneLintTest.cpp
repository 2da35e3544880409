// Every generated scene file loads with the game's loader, plays without blowing up, and holds
// each name its rooms look up, exactly once and of the right kind.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "physics/SceneNames.h"
#include "physics/b2dJson.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(NIBBLEWICK_TEST_DATA) / "../../assets/scenes";
const fs::path kScenes = fs::path(NIBBLEWICK_RES_DIR) / "music";

// Scene files by the name rooms load them with ("Level1/bathroom.json").
std::set<std::string> generatedScenes() {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        if (entry.path().extension() != ".scene") continue;
        // Keeps the path below the source directory and swaps the extension, so
        // Level1/bathroom.scene becomes Level1/bathroom.json.
        names.insert(fs::relative(entry.path(), kSources).replace_extension(".json").string());
    }
    return names;
}

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The tests below loop over the listing, and an empty one would let the next test pass without
// checking a thing. One scene known by name guards against that.
TEST(SceneLint, ThereAreScenes) {
    EXPECT_TRUE(generatedScenes().count("jointTypes.json"));
}

TEST(SceneLint, EveryGeneratedSceneLoadsHoldsItsNamesAndPlays) {
    for (const std::string& name : generatedScenes()) {
        SCOPED_TRACE(name);
        b2dJson json;
        std::string error;
        std::unique_ptr<b2World> world(json.readFromString(read(kScenes / name), error));
        // A scene that does not load ends the whole test, and later scenes go unchecked. Missing
        // names are reported without stopping, so one run lists all of them for a scene. A
        // generated file that is absent reads as empty text and fails here too.
        ASSERT_NE(world, nullptr) << error;
        for (const std::string& problem : sceneNameProblems(json, SceneNames::of(name), true))
            ADD_FAILURE() << name << " lacks " << problem;
        // Five seconds of play at 60 steps per second, long enough for badly set up joints or
        // overlapping bodies to throw something off. A body that blew up shows as a position or
        // angle that is infinite or not a number.
        for (int step = 0; step < 300; ++step) world->Step(1.0f / 60, 8, 3);
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
            EXPECT_TRUE(b->GetPosition().IsValid() && std::isfinite(b->GetAngle()))
                << json.getBodyName(b);
        }
    }
}

// The reverse of the test above: it starts from the files that have required names and asks
// whether each has a description.
TEST(SceneLint, EveryFileARoomNeedsIsGenerated) {
    std::set<std::string> scenes = generatedScenes();
    for (const std::string& file : SceneNames::files()) {
        if (fs::path(file).is_absolute()) continue;  // test fixtures
        EXPECT_TRUE(scenes.count(file)) << file << " has required names but no description";
    }
}

// The joint playground is also the test bed of the loader and the picture binding.
TEST(SceneLint, TheJointPlaygroundHasEveryJointKindAndItsTestImages) {
    b2dJson json;
    std::string error;
    std::unique_ptr<b2World> world(json.readFromString(read(kScenes / "jointTypes.json"), error));
    ASSERT_NE(world, nullptr) << error;
    std::set<b2JointType> kinds;
    // Gathers the kinds present first, so that the loop below can report each missing kind by
    // itself.
    for (b2Joint* j = world->GetJointList(); j; j = j->GetNext()) kinds.insert(j->GetType());
    for (b2JointType kind :
         {e_revoluteJoint, e_prismaticJoint, e_distanceJoint, e_pulleyJoint, e_mouseJoint,
          e_gearJoint, e_wheelJoint, e_weldJoint, e_frictionJoint, e_motorJoint}) {
        EXPECT_TRUE(kinds.count(kind)) << "joint kind " << kind;
    }
    auto* lift = static_cast<b2PrismaticJoint*>(json.getJointByName("lift"));
    ASSERT_NE(lift, nullptr);
    EXPECT_TRUE(lift->IsLimitEnabled());
    EXPECT_TRUE(lift->IsMotorEnabled());

    b2dJsonImage* badge = json.getImageByName("windmillBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->body->GetType(), b2_dynamicBody);
    // An offset and an angle of zero would hide mistakes in placing a picture relative to its
    // body, so the badge must have both.
    EXPECT_NE(badge->center, b2Vec2_zero);
    EXPECT_NE(badge->angle, 0);
    b2dJsonImage* backdrop = json.getImageByName("backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->body, nullptr);
    EXPECT_EQ(json.getImageByName("ghost")->colorTint[3], 0);
    EXPECT_EQ(json.getCustomInt(json.getImageByName("levelSign"), "whichLevel", -1), 3);
}

}  // namespace
