#include "platform/clock.hpp"

#include <SDL.h>

#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/prctl.h>
#include <time.h>

#include <cerrno>
#endif

namespace astravex {
namespace {
bool manual = false;
uint64_t manual_ms = 0;
// Shorter than any display's frame: a present that returned sooner did not wait for one.
constexpr std::chrono::microseconds PRESENT_THAT_WAITED{1000};
// Sleeps to an absolute moment of the steady clock. On Linux that clock is CLOCK_MONOTONIC,
// and an absolute sleep there with the timer slack cut from 50 us to 1 us wakes within
// microseconds of the deadline instead of after it.
void sleep_until(std::chrono::steady_clock::time_point deadline) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    static const bool tight_timers = prctl(PR_SET_TIMERSLACK, 1UL) == 0;
    (void)tight_timers;
    const auto since_epoch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch());
    timespec at{};
    at.tv_sec = static_cast<time_t>(since_epoch.count() / 1'000'000'000);
    at.tv_nsec = static_cast<long>(since_epoch.count() % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
#else
    std::this_thread::sleep_until(deadline);
#endif
}

}  // namespace

uint64_t ticks_ms() { return manual ? manual_ms : SDL_GetTicks64(); }
double now_seconds() { return static_cast<double>(ticks_ms()) / 1000.0; }

void use_manual_clock(uint64_t start_ms) {
    manual = true;
    manual_ms = start_ms;
}
void set_manual_clock(uint64_t ms) { manual_ms = ms; }
void advance_manual_clock(uint64_t ms) { manual_ms += ms; }
void use_real_clock() { manual = false; }

FrameClock::FrameClock()
    : FrameClock(Timer{[] {
                           return std::chrono::duration_cast<Time>(
                               std::chrono::steady_clock::now().time_since_epoch());
                       },
                       [](Time at) {
                           sleep_until(std::chrono::steady_clock::time_point(
                               std::chrono::duration_cast<std::chrono::steady_clock::duration>(at)));
                       }}) {}

FrameClock::FrameClock(Timer timer) : timer_(std::move(timer)) {}

void FrameClock::follow_display(std::function<void()> display_frame) {
    display_frame_ = std::move(display_frame);
    schedule_.reset();
}

int FrameClock::steps_due(int fps) {
    if (!schedule_ || fps != fps_) {
        schedule_ = display_frame_ ? StepSchedule::on_display_frames(fps) : StepSchedule::paced(fps);
        fps_ = fps;
    }
    // On the timer the wait has already made the one step due.
    return display_frame_ ? schedule_->take_due(timer_.now()) : 1;
}

void FrameClock::wait() {
    if (!schedule_) return;
    if (display_frame_) {
        const Time before = timer_.now();
        display_frame_();
        // A present that did not wait (a hidden window, a driver that let vsync go) would spin
        // the loop through frames that run no step: the timer waits for the next one instead.
        const Time after = timer_.now();
        if (after - before < PRESENT_THAT_WAITED && after < schedule_->next_due())
            timer_.sleep_until(schedule_->next_due());
        return;
    }
    // Each frame is due a fixed time after the last one, not after the moment the sleep
    // ended: a sleep that overshoots shortens the next wait, so the rate stays 60 on average
    // without spinning. A frame that fell a whole frame behind starts the schedule afresh.
    while (schedule_->take_due(timer_.now()) == 0) timer_.sleep_until(schedule_->next_due());
}

}  // namespace astravex
