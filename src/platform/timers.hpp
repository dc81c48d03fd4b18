#pragma once
#include <cstdint>
#include <map>

namespace astravex {

// One-shot timers kept by the loop against ticks_ms(): once a timer's delay has passed,
// post_due() pushes its numbered user event into the event queue and forgets it.
class Timers {
public:
    void start(int code, uint64_t delay_ms);  // restarts a timer of the same number
    void stop(int code);
    bool pending(int code) const { return due_.count(code) != 0; }
    void post_due();

private:
    std::map<int, uint64_t> due_;
};

}  // namespace astravex
