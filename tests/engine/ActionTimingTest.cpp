#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"
#include "support/HeadlessGame.h"

namespace {

// Frame times that do not divide the steps' 0.25 s: a step that ends inside a frame hands the
// rest of that frame to the next step, so the whole sequence keeps to the clock.
TEST(ActionTiming, ASequenceCarriesTheTimeLeftOverFromOneStepIntoTheNext) {
    HeadlessGame game;
    for (float dt : {0.1f, 0.07f, 0.3f, 1.0f / 60, 1.0f / 7}) {
        SCOPED_TRACE("frames of " + std::to_string(dt) + " s");
        auto node = engine::Node::create();
        std::vector<double> calledAt;
        double now = 0;
        engine::ActionPtr action = engine::sequence(
            engine::moveBy(0.25f, {100, 0}), engine::callFunction([&] { calledAt.push_back(now); }),
            engine::delay(0.25f), engine::moveBy(0.25f, {0, 100}),
            engine::callFunction([&] { calledAt.push_back(now); }));
        action->start(node.get());
        while (!action->isDone() && now < 2) {
            now += dt;
            float left = action->step(dt);
            const double t = now - left;  // the sequence's own clock
            EXPECT_NEAR(node->position().x, 100 * std::min(t, 0.25) / 0.25, 1e-3) << "at " << now;
            EXPECT_NEAR(node->position().y, 100 * std::clamp(t - 0.5, 0.0, 0.25) / 0.25, 1e-3)
                << "at " << now;
            if (action->isDone()) {
                EXPECT_NEAR(t, 0.75, 1e-5) << "what is left is handed back";
            }
        }
        ASSERT_TRUE(action->isDone());
        ASSERT_EQ(calledAt.size(), 2u);
        // Each call runs in the frame in which the time before it has passed.
        EXPECT_LT(calledAt[0] - dt, 0.25 + 1e-5);
        EXPECT_GE(calledAt[0], 0.25 - 1e-5);
        EXPECT_LT(calledAt[1] - dt, 0.75 + 1e-5);
        EXPECT_GE(calledAt[1], 0.75 - 1e-5);
    }
}

}  // namespace
