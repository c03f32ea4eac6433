#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "support/TestGame.h"

namespace {

// The real game with every animator running: a step that is not a usable time must reach no
// system (the animators would sample outside their keys), yet the frame still happens.
TEST(FrameStep, AStepThatIsNotAUsableTimeLetsNoTimePass) {
    testsupport::TestGame game;
    ASSERT_TRUE(game.ok()) << game.error();
    game.start();
    game.seconds(2.5f);  // on the home screen, its animations playing
    auto& time = game.engine().time();
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), -0.5f};
    for (float dt : bad) {
        const auto before = time.time;
        const auto frame = time.frameCount;
        game.engine().step(dt);
        EXPECT_EQ(time.frameCount, frame + 1) << dt;
        EXPECT_EQ(time.deltaTime, 0.f) << dt;
        EXPECT_EQ(time.time, before) << dt;
    }
    time.timeScale = std::numeric_limits<float>::quiet_NaN();
    game.frames(3);
    EXPECT_EQ(time.timeScale, 1.f);
    EXPECT_TRUE(std::isfinite(time.time) && std::isfinite(time.unscaledTime));
    EXPECT_NEAR(time.deltaTime, 1.f / 60.f, 1e-6f);
    EXPECT_EQ(game.scene(), "Home");
}

}  // namespace
