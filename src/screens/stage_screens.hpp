#pragma once
#include "platform/events.hpp"
#include "play/context.hpp"

namespace astravex {

// The screens between stages: "STAGE n" before one, and "STAGE n COMPLETED", which starts
// the shop's or the finale's track once per visit.
class StageScreens {
public:
    explicit StageScreens(Context& context) : ctx_(context) {}

    void handle_stage_screen_events(const Event& event);
    void update_stage_screen();  // every frame on the stage screen: its two seconds
    void handle_stage_completed_events(const Event& event);
    void draw_stage_screen();
    void draw_stage_completed();
    void start_stage_completed_music();
    void draw_stage_completed_text(Surface& surface);

private:
    Context& ctx_;
};

}  // namespace astravex
