#include <gtest/gtest.h>

#include <string>

#include "platform/system.hpp"
#include "robot/robot.hpp"

namespace astravex::robot {
namespace {

// Long enough for a run to leave the intro, play, and pass some fingerprints.
constexpr long REPLAY_FRAMES = 3000;

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(init_platform(true, &error)) << error;
        ::testing::internal::CaptureStdout();  // the game's own lines
    }
    void TearDown() override {
        ::testing::internal::GetCapturedStdout();
        shutdown_platform();
    }

    static std::vector<std::string> trace_of(uint64_t seed) {
        RobotOptions options;
        options.frames = REPLAY_FRAMES;
        options.seed = seed;
        return play(options).trace;
    }
};

// Anything that reads the wall clock or an unseeded source during play makes the
// fingerprints differ between the two sessions.
TEST_F(ReplayTest, SameSeedPlaysTheSameStatesAndPicturesTwice) {
    const std::vector<std::string> first = trace_of(7);
    const std::vector<std::string> second = trace_of(7);
    EXPECT_EQ(first, second);
    // Five fingerprints and the way out of the intro at least.
    EXPECT_GE(first.size(), 6u);
}

TEST_F(ReplayTest, AnotherSeedPlaysAnotherGame) { EXPECT_NE(trace_of(7), trace_of(8)); }

}  // namespace
}  // namespace astravex::robot
