#include "platform/timers.hpp"

#include <SDL.h>

#include "platform/clock.hpp"
#include "platform/events.hpp"
#include "platform/log.hpp"

namespace astravex {

void Timers::start(int code, uint64_t delay_ms) { due_[code] = ticks_ms() + delay_ms; }

void Timers::stop(int code) { due_.erase(code); }

void Timers::post_due() {
    const uint64_t now = ticks_ms();
    for (auto it = due_.begin(); it != due_.end();) {
        if (now < it->second) {
            ++it;
        } else if (push_user_event(it->first)) {
            it = due_.erase(it);
        } else {
            // A lost stage-completed event would leave the stage running for ever: keep the
            // timer due, so the next frame offers it again.
            say("Timer event ", it->first, " was refused by the event queue (", SDL_GetError(),
                "); retrying");
            ++it;
        }
    }
}

}  // namespace astravex
