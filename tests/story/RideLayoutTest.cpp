// The pipe rides' scene files stepped as their rooms step them: the opening ride's carriers hand
// the rat on in order on both routes and the last one reaches the house's door, and the female
// rat's ride glides from its start to the level-7 opening. A broken layout fails here, naming the
// bodies, rather than in a player's hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "story/FemaleRatGrid.h"
#include "story/RatHome.h"
#include "support/SceneFile.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Every contact that begins or ends in the world, as "A meets B" or "A leaves B", with `mover`
// as A when it takes part.
struct ContactLog : b2ContactListener {
    const SceneFile& scene;
    const b2Body* mover = nullptr;
    std::vector<std::string> events;

    explicit ContactLog(const SceneFile& s) : scene(s) { scene.world->SetContactListener(this); }
    ~ContactLog() override { scene.world->SetContactListener(nullptr); }

    void BeginContact(b2Contact* contact) override { add(contact, " meets "); }
    void EndContact(b2Contact* contact) override { add(contact, " leaves "); }
    void add(b2Contact* contact, const char* what) {
        std::string a = scene.json.getBodyName(contact->GetFixtureA()->GetBody());
        std::string b = scene.json.getBodyName(contact->GetFixtureB()->GetBody());
        const std::string moving = mover ? scene.json.getBodyName(mover) : "";
        if (b == moving || (a != moving && b < a)) std::swap(a, b);
        events.push_back(a + what + b);
    }
    bool saw(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

// One slider of a route: started as the room starts it, it moves its carrier (the rat is drawn
// on it) through these contacts, the last of which hands the rat on.
struct Leg {
    const char* slider;
    const char* carrier;
    std::vector<std::string> contacts;
};

struct Route {
    const char* name;
    std::vector<Leg> legs;
};

const Route kRoutes[] = {
    {"even",
     {{"joint0", "rat0", {"rat0 meets rat4"}},
      {"joint1", "rat4", {"rat4 leaves rat0", "rat4 meets rat3"}},
      {"joint2", "rat3", {"rat3 leaves rat4", "rat3 meets gotoHome"}}}},
    // Across the screen edge into screen 2, down, and back; the last carrier leaves the riser's
    // carrier before it meets the edge, or the edge would not switch the view back.
    {"odd",
     {{"joint5", "rat5", {"rat5 meets Screen2", "rat5 leaves Screen2", "rat5 meets rat1"}},
      {"joint4", "rat1", {"rat1 leaves rat5", "rat1 meets rat2"}},
      {"joint3",
       "rat2",
       {"rat2 leaves rat1", "rat2 meets Screen1", "rat2 leaves Screen1", "rat2 meets gotoHome"}}}},
};

void PrintTo(const Route& route, std::ostream* out) {
    *out << route.name;
}

class OpeningRideLayout : public ::testing::TestWithParam<Route> {};

TEST_P(OpeningRideLayout, EachSliderCarriesTheRatToTheNextAndTheLastToTheHouse) {
    constexpr float kLongestLeg = 20;  // seconds; the longest runs 71 units at 7 a second
    SceneFile scene(RatHome::kFile);
    ASSERT_TRUE(scene.world);
    ContactLog log(scene);
    for (const Leg& leg : GetParam().legs) {
        auto* slider = static_cast<b2PrismaticJoint*>(scene.json.getJointByName(leg.slider));
        ASSERT_NE(slider, nullptr) << scene.name << " has no \"" << leg.slider << "\"";
        b2Body* carrier = slider->GetBodyB();
        ASSERT_EQ(scene.json.getBodyName(carrier), leg.carrier)
            << scene.name << ": \"" << leg.slider << "\" moves the wrong carrier";
        log.mover = carrier;
        log.events.clear();
        slider->EnableMotor(true);
        for (float t = 0; t < kLongestLeg && !log.saw(leg.contacts.back()); t += kFrame)
            scene.world->Step(kFrame, 8, 3);
        ASSERT_EQ(log.events, leg.contacts)
            << scene.name << ": \"" << leg.carrier << "\" on \"" << leg.slider << "\" ends at "
            << carrier->GetPosition() << ", " << slider->GetJointTranslation() << " along "
            << slider->GetLocalAxisA() << " of " << slider->GetLowerLimit() << " .. "
            << slider->GetUpperLimit();
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, OpeningRideLayout, ::testing::ValuesIn(kRoutes),
                         [](const auto& route) { return std::string(route.param.name); });

// The solid fixtures the body rests against, for the message of a ride that stopped.
std::string against(const SceneFile& scene, const b2Body& body) {
    std::string names;
    for (const b2ContactEdge* e = body.GetContactList(); e; e = e->next)
        if (e->contact->IsTouching() && !e->contact->GetFixtureA()->IsSensor() &&
            !e->contact->GetFixtureB()->IsSensor())
            names += " " + scene.json.getBodyName(e->other);
    return names.empty() ? " nothing" : names;
}

TEST(FemaleRideLayout, FromItsStartTheRideGlidesLeftOverTheScreenEdgeIntoLevel7) {
    constexpr float kLongest = 30;  // seconds; the ride takes about 14
    SceneFile scene(FemaleRatGrid::kFile);
    ASSERT_TRUE(scene.world);
    b2Body* rat = scene.body("rat");
    ASSERT_NE(rat, nullptr);
    ContactLog log(scene);
    log.mover = rat;
    // The view switches at "Screen7", and the step after it is the screen burst.
    const std::vector<std::string> ride = {"rat meets Screen7", "rat leaves Screen7",
                                           "rat meets Level7"};
    rat->SetLinearVelocity(FemaleRatGrid::kStartBurst);
    for (float t = 0; t < kLongest && !log.saw(ride.back()); t += kFrame) {
        const size_t seen = log.events.size();
        scene.world->Step(kFrame, 8, 3);
        const bool switched = std::find(log.events.begin() + seen, log.events.end(),
                                        ride.front()) != log.events.end();
        rat->SetLinearVelocity(switched ? FemaleRatGrid::kScreenBurst : FemaleRatGrid::kGlide);
    }
    EXPECT_EQ(log.events, ride) << scene.name << ": the rat ends at " << rat->GetPosition()
                                << ", against" << against(scene, *rat);
}

}  // namespace
