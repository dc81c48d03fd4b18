#include "platform/clock.hpp"

#include <SDL.h>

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
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t frame = freq / static_cast<uint64_t>(fps);
    uint64_t now = SDL_GetPerformanceCounter();
    if (last_counter_ != 0 && now - last_counter_ < frame) {
        const uint64_t wait = frame - (now - last_counter_);
        const uint64_t wait_ms = wait * 1000 / freq;
        if (wait_ms > 1) SDL_Delay(static_cast<uint32_t>(wait_ms - 1));
        // The last millisecond is spun so frames do not drift by the sleep's coarseness.
        while (SDL_GetPerformanceCounter() - last_counter_ < frame) {
        }
        now = SDL_GetPerformanceCounter();
    }
    last_counter_ = now;
}

}  // namespace astravex
