#include "platform/step_schedule.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace astravex {
namespace {

using std::chrono::milliseconds;
using Time = StepSchedule::Time;

constexpr int RATE = 60;
constexpr Time START = std::chrono::seconds(1234);  // any moment of a clock that started long ago

// The steps each frame of a display runs, the display's frames coming `hz` times a second
// with a few milliseconds of jitter, as a browser's animation frames do.
std::vector<int> steps_per_frame(StepSchedule& schedule, Time from, double hz, double seconds) {
    static constexpr std::array<int, 5> JITTER_US{1800, -1200, 0, 700, -1900};
    std::vector<int> steps;
    const int frames = static_cast<int>(hz * seconds);
    for (int i = 0; i < frames; ++i) {
        const auto jitter = std::chrono::microseconds(JITTER_US[static_cast<size_t>(i) % JITTER_US.size()]);
        const auto at =
            from + std::chrono::duration_cast<Time>(std::chrono::duration<double>(i / hz)) + jitter;
        steps.push_back(schedule.take_due(at));
    }
    return steps;
}

int total(const std::vector<int>& steps) {
    int sum = 0;
    for (int n : steps) sum += n;
    return sum;
}

struct Display {
    double hz;
    int fewest, most;  // steps a frame runs
};

class DisplayRate : public ::testing::TestWithParam<Display> {};

TEST_P(DisplayRate, RunsSixtyStepsASecondSpreadEvenlyOverItsFrames) {
    const Display display = GetParam();
    StepSchedule schedule = StepSchedule::on_display_frames(RATE);
    const std::vector<int> steps = steps_per_frame(schedule, START, display.hz, 10);
    EXPECT_NEAR(total(steps), 10 * RATE, 1);
    const auto [fewest, most] = std::minmax_element(steps.begin() + 1, steps.end());
    EXPECT_EQ(*fewest, display.fewest);
    EXPECT_EQ(*most, display.most);
}

INSTANTIATE_TEST_SUITE_P(StepSchedule, DisplayRate,
                         ::testing::Values(Display{144, 0, 1}, Display{120, 0, 1}, Display{60, 1, 1},
                                           Display{50, 1, 2}, Display{30, 2, 2}),
                         [](const auto& rate) {
                             return std::to_string(static_cast<int>(rate.param.hz)) + "Hz";
                         });

TEST(StepSchedule, AfterAStallStartsAfreshInsteadOfCatchingUp) {
    StepSchedule schedule = StepSchedule::on_display_frames(RATE);
    EXPECT_NEAR(total(steps_per_frame(schedule, START, 60, 1)), RATE, 1);
    // A hidden page: no frames for two seconds.
    const std::vector<int> after = steps_per_frame(schedule, START + std::chrono::seconds(3), 60, 1);
    EXPECT_EQ(after.front(), 1);
    EXPECT_EQ(*std::max_element(after.begin(), after.end()), 1);
    EXPECT_NEAR(total(after), RATE, 1);
}

TEST(StepSchedule, APacedLoopKeepsItsScheduleUntilAPassRunsAWholeStepLate) {
    StepSchedule schedule = StepSchedule::paced(RATE);
    const Time step = std::chrono::duration_cast<Time>(std::chrono::duration<double>(1.0 / RATE));
    EXPECT_EQ(schedule.take_due(START), 1);
    EXPECT_EQ(schedule.next_due(), START + step);
    EXPECT_EQ(schedule.take_due(START + milliseconds(5)), 0);  // sleep until next_due
    // A pass that ran a little long goes on at once, and the one after it keeps the beat.
    EXPECT_EQ(schedule.take_due(START + milliseconds(20)), 1);
    EXPECT_EQ(schedule.next_due(), START + 2 * step);
    // One step late at most a single step runs, and the schedule starts from now.
    const Time stalled = START + 2 * step + step + milliseconds(1);
    EXPECT_EQ(schedule.take_due(stalled), 1);
    EXPECT_EQ(schedule.next_due(), stalled + step);
}

}  // namespace
}  // namespace astravex
