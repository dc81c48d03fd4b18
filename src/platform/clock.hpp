#pragma once
#include <chrono>
#include <cstdint>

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

// Paces a loop to `fps` frames per second by sleeping until each frame's deadline.
class FrameClock {
public:
    void tick(int fps);

private:
    std::chrono::steady_clock::time_point deadline_{};
};

}  // namespace astravex
