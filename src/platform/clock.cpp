#include "platform/clock.hpp"

#include <SDL.h>

#include <thread>

namespace astravex {
namespace {
bool manual = false;
uint64_t manual_ms = 0;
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

void FrameClock::tick(int fps) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto now = Clock::now();
    // The first frame, or one that fell a whole frame behind, starts the schedule afresh
    // rather than rushing to catch up.
    if (deadline_ == Clock::time_point{} || now > deadline_ + frame) {
        deadline_ = now + frame;
        return;
    }
    // Each deadline follows the last one, not the moment the sleep ended: a sleep that
    // overshoots shortens the next wait, so the rate stays 60 on average without spinning.
    std::this_thread::sleep_until(deadline_);
    deadline_ += frame;
}

}  // namespace astravex
