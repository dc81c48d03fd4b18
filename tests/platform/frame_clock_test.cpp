#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/clock.hpp"

namespace astravex {
namespace {

using Time = FrameClock::Time;
using std::chrono::microseconds;

constexpr int FPS = 60;
constexpr int SECONDS = 10;
constexpr Time START = std::chrono::seconds(1234);
constexpr Time WORK = microseconds(2500);  // what a step costs the loop

// A fake clock for the loop: the time moves only when the loop works, sleeps, or waits for a
// display whose frames come `hz` times a second (none: the presents do not wait).
struct FakeMachine {
    double hz = 0;
    Time now = START;
    int sleeps = 0;

    FrameClock clock() {
        return FrameClock({[this] { return now; },
                           [this](Time at) {
                               ++sleeps;
                               now = std::max(now, at);
                           }});
    }
    void display_frame() {
        if (hz == 0) return;
        const auto period = std::chrono::duration_cast<Time>(std::chrono::duration<double>(1.0 / hz));
        now = (now / period + 1) * period;
    }
};

struct Passes {
    std::vector<int> steps;  // a pass each
    int total() const {
        int sum = 0;
        for (int n : steps) sum += n;
        return sum;
    }
};

// The game's loop, as the shell runs it, for SECONDS of fake time.
Passes run_loop(FrameClock& clock, FakeMachine& machine) {
    Passes passes;
    while (machine.now < START + std::chrono::seconds(SECONDS)) {
        const int steps = clock.steps_due(FPS);
        passes.steps.push_back(steps);
        machine.now += steps * WORK;
        clock.wait();
    }
    return passes;
}

struct Refresh {
    double hz;
    int fewest, most;  // steps a display frame runs
};

class OnDisplayFrames : public ::testing::TestWithParam<Refresh> {};

// In step with the display: one wait a frame and no timer on top, sixty steps a second
// spread over the frames.
TEST_P(OnDisplayFrames, SixtyStepsASecondAndNoTimerWaitOnTopOfTheDisplays) {
    const Refresh refresh = GetParam();
    FakeMachine machine{refresh.hz};
    FrameClock clock = machine.clock();
    clock.follow_display([&] { machine.display_frame(); });
    const Passes passes = run_loop(clock, machine);
    EXPECT_NEAR(passes.total(), SECONDS * FPS, 2);
    EXPECT_NEAR(static_cast<double>(passes.steps.size()), SECONDS * refresh.hz, 2);
    EXPECT_EQ(machine.sleeps, 0);
    const auto [fewest, most] = std::minmax_element(passes.steps.begin() + 1, passes.steps.end());
    EXPECT_EQ(*fewest, refresh.fewest);
    EXPECT_EQ(*most, refresh.most);
}

INSTANTIATE_TEST_SUITE_P(FrameClock, OnDisplayFrames,
                         ::testing::Values(Refresh{60, 1, 1}, Refresh{144, 0, 1}, Refresh{30, 2, 2}),
                         [](const auto& refresh) {
                             return std::to_string(static_cast<int>(refresh.param.hz)) + "Hz";
                         });

// Presents that stop waiting (a hidden window) must not spin the loop: the timer takes over
// the wait, one step a pass.
TEST(FrameClock, PresentsThatDoNotWaitFallBackOnTheTimer) {
    FakeMachine machine;
    FrameClock clock = machine.clock();
    clock.follow_display([&] { machine.display_frame(); });
    const Passes passes = run_loop(clock, machine);
    EXPECT_NEAR(passes.total(), SECONDS * FPS, 2);
    EXPECT_NEAR(static_cast<double>(passes.steps.size()), SECONDS * FPS, 2);
    EXPECT_GT(machine.sleeps, SECONDS * FPS - 2);
}

// Without a display to follow, the timer paces one step a pass, sixty a second.
TEST(FrameClock, OnTheTimerOneStepAPass) {
    FakeMachine machine;
    FrameClock clock = machine.clock();
    const Passes passes = run_loop(clock, machine);
    EXPECT_NEAR(passes.total(), SECONDS * FPS, 2);
    EXPECT_TRUE(std::all_of(passes.steps.begin(), passes.steps.end(), [](int n) { return n == 1; }));
}

}  // namespace
}  // namespace astravex
