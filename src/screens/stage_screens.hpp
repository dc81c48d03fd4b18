#pragma once
#include <optional>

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
    void stage_screen_frame(bool drawn);    // `drawn` false takes the frame's steps without its picture
    int stage_completed_frame(bool drawn);  // answers the camera passes its picture owes
    void start_stage_completed_music();
    void draw_stage_completed_text(Surface& surface) const;

    // A visit begins: the stage screen's two seconds start now, and the completed screen
    // starts its track again.
    void enter(ScreenState shown);
    std::optional<double> stage_screen_shown_since() const { return stage_screen_shown_since_; }
    bool completed_music_started() const { return completed_music_started_; }

private:
    void draw_stage_screen() const;
    void draw_stage_completed() const;

    Context& ctx_;
    std::optional<double> stage_screen_shown_since_;  // none before a visit: it waits for a key
    bool completed_music_started_ = false;            // this visit's track was tried
};

}  // namespace astravex
