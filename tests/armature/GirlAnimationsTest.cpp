/*
 * Checks the shipped girl and rat animations against the room they are drawn in: pass lengths,
 * pictures, size, floor contact and where the kill swing lands. The fixture starts the headless
 * game and builds a layer with the bathroom's scale and offset, and armatures are added to that
 * layer. Helpers convert the corners of the bone pictures back into the layer's space, so that the
 * expectations can be written in world units. The tests with movement then step the game and look
 * at those boxes or at a picture's visibility.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/Armature.h"
#include "engine/ArmatureStore.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/Picture.h"
#include "support/HeadlessGame.h"

using engine::Armature;
using engine::ArmatureStore;

namespace {

// The bathroom's view: world (0, 0) at screen (400, 240), 9.6 points per world unit; the girls
// stand on the floor at 0.07 world units per animation point, anchored by their feet.
constexpr float kRoomScale = 9.6f;
// Together with the room scale, one animation point is 0.07 x 9.6 = 0.672 screen points.
constexpr float kGirlScale = 0.07f;
// On screen this is 240 - 19.6823 x 9.6, about 51 points above the bottom edge.
constexpr float kFloorY = -19.6823f;
constexpr float kLadyX = 20.0f;
// Used for the kill animations, while the idle and scream checks at the floor use the mark above;
// the broom's reach is measured from here.
constexpr float kLadyPosX = 3.0f;
// The rat is stopped by the "scream" sensor with its centre about here.
constexpr float kStoppedRatX = 0.6f;

// Each string is both a file name without its extension and the name of the armature inside that
// file.
struct Girl {
    const char* idle;
    const char* scream;
    const char* kill;
};
const Girl kGirls[] = {
    {"GirlIdle", "GirlScream1new(30-12)", "GirlKillRat1"},
    {"GirlIdle2.1", "GirlScream1.2", "BlueStripGirlKilling(2.1)"},
    {"BlueGirl(plain)Idle", "BlueGirl(1.2)Scream", "GirlKillRat2"},
    {"RedGirl2.2", "GirlScream2.2", "RedStripGirlKilling(2.2)"},
};

struct Animation {
    std::string name;
    float minSeconds, maxSeconds;  // one pass of movement 0
};

// Three animations for each of the four girls and three shared ones, 15 in all, with the allowed
// length of one pass for each.
std::vector<Animation> allAnimations() {
    std::vector<Animation> all;
    for (const Girl& girl : kGirls) {
        all.push_back({girl.idle, 1.5f, 2.5f});
        all.push_back({girl.scream, 0.6f, 1.2f});
        all.push_back({girl.kill, 0.6f, 0.8f});
    }
    // The game ends a trip, a meal and a trap on the end of the first pass.
    for (const char* shared : {"TableTrip", "CheeseEating", "TrapKill"})
        all.push_back({shared, 0.4f, 1.0f});
    return all;
}

// Starts inside out, with the minimum at the largest float and the maximum at the lowest, so the
// first point added sets all four sides. A box that got no point stays inside out.
struct Box {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    void add(engine::Vec2 p) {
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
};

class GirlAnimationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ArmatureStore::instance().clear();
        game.start("");
        auto scene = engine::Scene::create();
        auto layer = engine::Layer::create();
        layer->setScale(kRoomScale);
        layer->setPosition(400, 240);
        // The scene owns the layer from here on; the fixture keeps a plain pointer for adding
        // armatures and converting coordinates.
        room = scene->addChild(std::move(layer));
        engine::Engine::instance().runWithScene(std::move(scene));
    }
    void TearDown() override { ArmatureStore::instance().clear(); }

    // An armature of the file of the same name, in the room.
    Armature* add(const std::string& name) {
        // The file has to be registered before an armature can be created by name. Asking for a
        // name again is fine, since a registered file is not read twice.
        if (!ArmatureStore::instance().addArmatureFile("Movement/" + name + ".ExportJson"))
            return nullptr;
        return room->addChild(Armature::create(name), 1);
    }

    // A girl as the bathroom places her: feet (anchor (0.5, 0)) at `x` on the floor.
    Armature* addGirl(const std::string& name, float x) {
        Armature* girl = add(name);
        // The null is passed on, so that the calling test can stop with its own message.
        if (!girl) return nullptr;
        girl->setAnchor({0.5f, 0});
        girl->setScale(kGirlScale);
        girl->setPosition(x, kFloorY);
        return girl;
    }

    // Where a picture is drawn, in world units.
    Box worldBox(const engine::Picture& picture) const {
        Box box;
        const engine::Size size = picture.contentSize();
        // All four corners are needed because bones may be rotated: two opposite corners of a
        // turned picture do not give its extent. Going through world space and back into the room
        // removes the 9.6 scale and the (400, 240) offset.
        for (engine::Vec2 corner :
             {engine::Vec2{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}})
            box.add(room->convertToNodeSpace(picture.convertToWorldSpace(corner)));
        return box;
    }

    Box drawnBox(const Armature& armature) const {
        Box box;
        for (const engine::BoneData& bone : armature.data().bones) {
            engine::Picture* picture = armature.bonePicture(bone.name);
            // Bones without a picture, or with a hidden one, must not stretch the box.
            if (!picture || !picture->isVisible()) continue;
            Box part = worldBox(*picture);
            box.add({part.minX, part.minY});
            box.add({part.maxX, part.maxY});
        }
        return box;
    }

    HeadlessGame game;
    engine::Layer* room = nullptr;
};

TEST_F(GirlAnimationsTest, EveryFileMakesItsArmatureWithALoopingPassAndAllItsPictures) {
    for (const Animation& animation : allAnimations()) {
        SCOPED_TRACE(animation.name);
        Armature* armature = add(animation.name);
        ASSERT_NE(armature, nullptr);
        const engine::ArmatureData& data = armature->data();
        ASSERT_FALSE(data.movements.empty());
        const engine::MovementData& movement = data.movements[0];
        // Every one is played looping and acted on when a loop completes.
        EXPECT_TRUE(movement.loop);
        // The duration counts animation frames, so dividing by the frame rate gives seconds; the
        // cast keeps the fraction.
        const float seconds = static_cast<float>(movement.duration) / data.frameRate;
        EXPECT_GE(seconds, animation.minSeconds);
        EXPECT_LE(seconds, animation.maxSeconds);
        for (const engine::BoneData& bone : data.bones) {
            // Such a bone only carries others and has no picture to look for.
            if (bone.displays.empty()) continue;
            EXPECT_NE(armature->bonePicture(bone.name), nullptr) << bone.name;
            for (const std::string& picture : bone.displays)
                EXPECT_TRUE(engine::Files::instance().exists(picture)) << picture;
        }
    }
}

TEST_F(GirlAnimationsTest, GirlsStandOnTheFloorAtTheirMarkAndFitTheRoom) {
    for (const Girl& girl : kGirls)
        for (const char* name : {girl.idle, girl.scream, girl.kill}) {
            SCOPED_TRACE(name);
            Armature* armature = addGirl(name, kLadyX);
            ASSERT_NE(armature, nullptr);
            // No play call comes first, so this measures the pose a new armature stands in.
            Box drawn = drawnBox(*armature);
            EXPECT_NEAR(drawn.minY, kFloorY, 0.1f) << "her slippers are on the floor";
            // The limits of 230 and 300 screen points correspond to roughly 342 and 446 animation
            // points at 0.672 each.
            const float screenHeight = (drawn.maxY - drawn.minY) * kRoomScale;
            EXPECT_GE(screenHeight, 230);
            EXPECT_LE(screenHeight, 300);
        }
}

TEST_F(GirlAnimationsTest, TheKillSwingLandsOnTheFloorWhereTheRatStops) {
    for (const Girl& girl : kGirls) {
        SCOPED_TRACE(girl.kill);
        Armature* armature = addGirl(girl.kill, kLadyPosX);
        ASSERT_NE(armature, nullptr);
        engine::Picture* broom = armature->bonePicture("broom");
        ASSERT_NE(broom, nullptr);
        armature->play(0, engine::LoopMode::On);
        bool hit = false;
        float lowest = std::numeric_limits<float>::max();
        const engine::ArmatureData& data = armature->data();
        // Length of the first pass in game frames, 60 a second: 0.75 s is 45 frames.
        const int frames = static_cast<int>(data.movements[0].duration / data.frameRate * 60);
        for (int frame = 0; frame < frames; ++frame) {
            // Steps one frame at a time, since the broom may touch the floor for only a few
            // frames.
            game.runFrames(1);
            Box box = worldBox(*broom);
            lowest = std::min(lowest, box.minY);
            // Height and place must both fit in the same frame: the bottom edge within 0.4 of the
            // floor, and the centre within 1.2 of the rat, that is between -0.6 and 1.8.
            hit = hit || (std::abs(box.minY - kFloorY) < 0.4f &&
                          std::abs((box.minX + box.maxX) / 2 - kStoppedRatX) < 1.2f);
        }
        EXPECT_TRUE(hit) << "the broom comes down on the rat in the first pass";
        EXPECT_GT(lowest, kFloorY - 0.4f) << "the broom stays above the floor";
    }
}

TEST_F(GirlAnimationsTest, TripAndTrapEndOnTheirLastPoseWhenPausedAtTheEndOfAPass) {
    for (const char* name : {"TableTrip", "TrapKill"}) {
        SCOPED_TRACE(name);
        Armature* armature = add(name);
        ASSERT_NE(armature, nullptr);
        // As the rooms do: pause on the first completed loop.
        armature->setMovementHandler(
            [](Armature* a, engine::MovementEvent type, const std::string&) {
                if (type == engine::MovementEvent::LoopComplete) a->pause();
            });
        armature->play(0, engine::LoopMode::On);
        engine::Picture* stars = armature->bonePicture("stars");
        ASSERT_NE(stars, nullptr);
        // Still inside the first pass, which lasts at least 0.4 s.
        game.runSeconds(0.1);
        EXPECT_FALSE(stars->isVisible()) << "the rat is still unhurt";
        // 1.6 s in total is beyond the longest allowed pass of 1 s, so the handler has paused the
        // armature by now.
        game.runSeconds(1.5);
        EXPECT_TRUE(armature->isPaused());
        // The stars are hidden early in the pass, so seeing them here shows that the pause kept
        // the last pose and did not wrap to the first.
        EXPECT_TRUE(stars->isVisible()) << "the rat stays dizzy while the scene fades";
    }
}

}  // namespace
