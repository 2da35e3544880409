// The opening ride played through the real scene: each route from its first slider to the
// house, the armature at every hand-over, and the view switching only while the right slider
// runs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Armature.h"
#include "engine/Random.h"
#include "story/DaduvoHome.h"
#include "story/RatHome.h"
#include "support/HeadlessGame.h"

namespace {

using Walker = RatHome::Walker;

// Seeds the random source so that the ride's draw has the wanted parity.
void seedForRoute(bool odd) {
    // Tries seeds from 1 upwards and keeps the first whose opening draw has the wanted parity. The
    // ride's choice therefore has to be the first number drawn after seeding.
    for (uint32_t seed = 1;; ++seed) {
        engine::random::seed(seed);
        if ((engine::random::nextInt() % 2 == 1) == odd) {
            engine::random::setFixedSeed(seed);
            return;
        }
    }
}

// A stretch of the ride with one slider running and one armature showing. `slider` is an index
// into `RatHome::sliders`, or -1 when none matches the current one.
struct Leg {
    int slider;
    Walker shown;
    bool operator==(const Leg&) const = default;
};

struct View {
    float layerX;
    int slider;  // the one running when the view moved there
    bool operator==(const View&) const = default;
};

// Lets a failed comparison print readable legs and views. gtest finds these operators because they
// stand in the same namespace as the types.
std::ostream& operator<<(std::ostream& out, const Leg& leg) {
    return out << "joint" << leg.slider << "/" << static_cast<int>(leg.shown);
}
std::ostream& operator<<(std::ostream& out, const View& view) {
    return out << view.layerX << " during joint" << view.slider;
}

// `views` holds only changes of the layer's place, so a route that stays on its first screen lists
// none.
struct RouteCase {
    const char* name;
    bool odd;
    std::vector<Leg> legs;
    std::vector<View> views;
};

const RouteCase kRoutes[] = {
    {"even: right, down, left",
     false,
     {{0, Walker::Right}, {1, Walker::Down}, {2, Walker::Left}},
     {}},
    {"odd: left into screen 2, down, right back",
     true,
     {{5, Walker::Left}, {4, Walker::Down}, {3, Walker::Right}},
     {{1216, 5}, {416, 3}}},
};

struct OpeningRide : ::testing::Test {
    HeadlessGame game;
    // The fixed seed outlives the test's own objects, so it is cleared here, even when an ASSERT
    // has ended the test early.
    ~OpeningRide() override { engine::random::clearFixedSeed(); }

    // Null while another kind of scene runs, so the ride's loop asks again before each frame.
    RatHome* ride() const { return game.running<RatHome>(); }
    int sliderIndex(const RatHome& room) const {
        for (int i = 0; i < RatHome::kSliders; ++i)
            if (room.sliders[i] == room.currentSlider) return i;
        return -1;
    }
    // The one walker shown, or none.
    std::vector<Walker> shown(const RatHome& room) const {
        std::vector<Walker> seen;
        const std::pair<engine::Armature*, Walker> walkers[] = {{room.armRight, Walker::Right},
                                                                {room.armLeft, Walker::Left},
                                                                {room.armGrid, Walker::Grid},
                                                                {room.armDown, Walker::Down}};
        for (auto [armature, which] : walkers)
            if (armature && armature->isVisible()) seen.push_back(which);
        return seen;
    }
};

TEST_F(OpeningRide, EachRouteRunsFromItsFirstSliderToTheHouse) {
    for (const RouteCase& route : kRoutes) {
        SCOPED_TRACE(route.name);
        engine::Engine::instance().reset();
        // Seeded before the start, so that the draw sees the seed however early the room makes it.
        seedForRoute(route.odd);
        game.start("RatHome");
        ASSERT_NE(ride(), nullptr);
        game.runFrames(1);
        std::vector<Leg> legs;
        std::vector<View> views;
        float layerX = ride()->position().x;
        EXPECT_FLOAT_EQ(layerX, 416);
        // At most 2400 frames, 40 seconds of play, so a ride that stalls fails below instead of
        // looping for ever.
        for (int frame = 0; frame < 40 * 60 && ride() && !ride()->reachedHome; ++frame) {
            RatHome& room = *ride();
            std::vector<Walker> walkers = shown(room);
            ASSERT_EQ(walkers.size(), 1u) << "one armature draws the rat";
            Leg leg{sliderIndex(room), walkers.front()};
            // Equal neighbours collapse, so a long run of frames on one slider makes a single leg.
            // Slider and armature are compared together: if they changed even one frame apart, an
            // extra leg would appear and the route would not match.
            if (legs.empty() || !(legs.back() == leg)) legs.push_back(leg);
            if (room.position().x != layerX) {
                layerX = room.position().x;
                views.push_back({layerX, leg.slider});
            }
            const b2Vec2 at = room.currentSlider->GetBodyB()->GetPosition();
            EXPECT_FLOAT_EQ(room.armRight->position().x, room.ratPosition.x);
            EXPECT_NEAR(room.ratPosition.x, at.x, 0.2f) << "the rat rides the current carrier";
            game.runFrames(1);
        }
        EXPECT_EQ(legs, route.legs);
        EXPECT_EQ(views, route.views);
        // The loop may have ended because the scene was gone, so this comes before the pointer is
        // used.
        ASSERT_NE(ride(), nullptr);
        EXPECT_TRUE(ride()->reachedHome) << "the last carrier reaches \"gotoHome\"";
        ASSERT_TRUE(game.runUntilScene("DaduvoHome", 2.5)) << game.runningSceneName();
    }
}

TEST_F(OpeningRide, ACarrierMeetingOneWhoseSliderRunsChangesNothing) {
    seedForRoute(false);
    game.start("RatHome");
    RatHome& room = *ride();
    for (int frame = 0; frame < 20 * 60 && room.currentSlider != room.sliders[2]; ++frame)
        game.runFrames(1);
    ASSERT_EQ(room.currentSlider, room.sliders[2]);
    game.runFrames(30);
    // The first carrier is pushed onto the second again: its hand-over already happened.
    b2Body* rat0 = room.sliders[0]->GetBodyB();
    b2Body* rat4 = room.sliders[1]->GetBodyB();
    // Setting one carrier on the other makes them meet again while slider 2 is the current one. If
    // every such meeting handed the rat on, it would go back to slider 1 and the Down walker would
    // show.
    rat0->SetTransform(rat4->GetPosition(), 0);
    game.runFrames(2);
    EXPECT_EQ(room.currentSlider, room.sliders[2]);
    EXPECT_EQ(shown(room), std::vector<Walker>{Walker::Left});
}

}  // namespace
