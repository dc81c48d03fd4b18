#pragma once
#include <chrono>
#include <cstdint>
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

// Paces a loop to `fps` frames per second by sleeping until each frame is due.
class FrameClock {
public:
    void tick(int fps);

private:
    int fps_ = 0;
    std::optional<StepSchedule> schedule_;
};

}  // namespace astravex
