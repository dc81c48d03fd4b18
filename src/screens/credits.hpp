#pragma once
#include "platform/events.hpp"
#include "play/context.hpp"
#include "screens/credits_state.hpp"

namespace astravex {

// The credits at the end of a run: the roll with the final score over falling stars and a
// translucent ship drifting across.
class CreditsScreen {
public:
    explicit CreditsScreen(Context& context) : ctx_(context) {}

    void handle_credits_events(const Event& event);
    // A visit begins: the roll from its start, timed from now, and the ship back at the left edge.
    void enter();
    void credits_frame(bool drawn);  // `drawn` false takes the frame's steps without its picture

    CreditsState& state() { return credits_; }

private:
    void move_credits_ship();
    void draw_credits() const;
    void draw_credits_ship() const;

    Context& ctx_;
    CreditsState credits_;
};

}  // namespace astravex
