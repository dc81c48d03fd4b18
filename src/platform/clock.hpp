#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/step_schedule.hpp"

namespace astravex {

// The only clock the game reads: milliseconds since the platform started, or the
// manual clock that tests install and move by hand.
uint64_t ticks_ms();
// ticks_ms() / 1000 as a real number of seconds.
double now_seconds();

void use_manual_clock(uint64_t start_ms = 0);
void set_manual_clock(uint64_t ms);
void advance_manual_clock(uint64_t ms);
void use_real_clock();

// Paces the loop at `fps` game steps a second. On the timer each pass runs one step and
// sleeps until the next is due. Once it follows a display whose presents wait for the
// display's frames (vsync), each pass waits for a frame there instead and runs the steps real
// time owes by then: one a frame at 60 Hz, one on some frames at 144 Hz, two at 30 Hz.
class FrameClock {
public:
    using Time = StepSchedule::Time;
    // Where the clock reads the time and how it sleeps: the steady clock, or a test's fake.
    struct Timer {
        std::function<Time()> now;
        std::function<void(Time)> sleep_until;
    };
    FrameClock();
    explicit FrameClock(Timer timer);

    // `display_frame` shows a frame and returns at the display's next one.
    void follow_display(std::function<void()> display_frame);
    // The steps to run before the next wait.
    int steps_due(int fps);
    void wait();

private:
    Timer timer_;
    std::function<void()> display_frame_;
    int fps_ = 0;
    std::optional<StepSchedule> schedule_;
};

}  // namespace astravex
