#include "platform/timers.hpp"

#include "platform/clock.hpp"
#include "platform/events.hpp"

namespace astravex {

void Timers::start(int code, uint64_t delay_ms) { due_[code] = ticks_ms() + delay_ms; }

void Timers::stop(int code) { due_.erase(code); }

void Timers::post_due() {
    const uint64_t now = ticks_ms();
    for (auto it = due_.begin(); it != due_.end();) {
        if (now >= it->second) {
            push_user_event(it->first);
            it = due_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace astravex
