#include "screens/stage_screens.hpp"

#include <exception>
#include <optional>
#include <string>

#include "core/assets.hpp"
#include "core/constants.hpp"
#include "platform/clock.hpp"
#include "platform/draw.hpp"
#include "platform/log.hpp"
#include "screens/ghost_text.hpp"

namespace astravex {

namespace {

constexpr double FRAME_STEP = 1.0 / FPS;
constexpr double STAGE_SCREEN_SECONDS = 2.0;
constexpr Color COMPLETED_BACKGROUND{0, 5, 15};
constexpr Color COMPLETED_TITLE{100, 150, 255};
constexpr double BLUE_STAR_SPEED = 100;
constexpr int TITLE_LINE_OFFSET = 60;  // each title line sits this far from the canvas centre

// After stage 5 the run heads for the finale whether or not stage 6 was bought.
constexpr int FINAL_MUSIC_FROM_STAGE = FINAL_STAGE - 1;
constexpr double FINAL_MUSIC_VOLUME = 0.5;
constexpr double SHOP_MUSIC_VOLUME = 0.6;

std::string stage_title(int stage) { return "STAGE " + std::to_string(stage); }

}  // namespace

// A key leaves the screen at once; otherwise it hands over to play after two seconds.
void StageScreens::handle_stage_screen_events(const Event& event) {
    if (event.type == EventType::KeyDown) ctx_.shell.report(Outcome::StageScreenOver);
}

void StageScreens::update_stage_screen() {
    const std::optional<double>& shown_since = ctx_.run_state.stage_screen_start_time;
    if (shown_since && now_seconds() - *shown_since >= STAGE_SCREEN_SECONDS)
        ctx_.shell.report(Outcome::StageScreenOver);
}

// One event advances at most one stage.
void StageScreens::handle_stage_completed_events(const Event& event) {
    if (event.type == EventType::KeyDown)
        ctx_.shell.report(Outcome::AdvanceChosen);
    else if (ctx_.controls.check_gamepad_button_pressed())
        ctx_.shell.report(Outcome::AdvanceChosenByPad);
}

void StageScreens::draw_stage_screen() {
    Surface& screen = ctx_.screen;
    draw_stage_screen_sky(screen, ctx_.sky, ctx_.run_state.current_stage, now_seconds(),
                          ctx_.beat.beat_pulse);
    draw_text_centered(screen, *ctx_.fonts.demo_font_large, stage_title(ctx_.run_state.current_stage), WHITE,
                       REF_WIDTH / 2, REF_HEIGHT / 2);
}

void StageScreens::draw_stage_completed() {
    start_stage_completed_music();
    Surface& screen = ctx_.screen;
    fill(screen, COMPLETED_BACKGROUND);
    fly_demo_stars(screen, ctx_.sky.intro_blue_stars, BLUE_STAR_SPEED);
    draw_stage_completed_text(screen);
    ctx_.camera_fx.apply(screen, FRAME_STEP);
}

// Once per visit: the shop track, or the final track once the last stages are won. The
// switch goes straight to the music stream, so the loaded-track flag keeps its value.
void StageScreens::start_stage_completed_music() {
    if (ctx_.run_state.shop_music_loaded) return;
    const int stage = ctx_.run_state.current_stage;
    const bool finale = stage >= FINAL_MUSIC_FROM_STAGE;
    try {
        if (finale)
            say("STAGE_COMPLETED: Stage ", stage, " completed! Loading final music");
        else
            say("STAGE_COMPLETED: Stopping background music and loading shop music");
        const std::string path = resource_path(finale ? FINAL_TRACK_PATH : SHOP_TRACK_PATH);
        say(finale ? "STAGE_COMPLETED: Loading final music from: "
                   : "STAGE_COMPLETED: Loading shop music from: ",
            path);
        ctx_.sound_manager.switch_music_track(path, finale ? FINAL_MUSIC_VOLUME : SHOP_MUSIC_VOLUME);
        say(finale ? "STAGE_COMPLETED: Final music loaded and playing successfully"
                   : "STAGE_COMPLETED: Shop music loaded and playing successfully");
    } catch (const std::exception& e) {
        say("STAGE_COMPLETED ERROR: Could not load music: ", e.what());
        report_error("start_stage_completed_music", e);
    }
    ctx_.run_state.shop_music_loaded = true;
}

void StageScreens::draw_stage_completed_text(Surface& surface) {
    const Font& font = *ctx_.fonts.demo_font_large;
    const int cx = REF_WIDTH / 2;
    draw_ghosted_text(surface, font, stage_title(ctx_.run_state.current_stage), COMPLETED_TITLE,
                      COMPLETED_TITLE, cx, REF_HEIGHT / 2 - TITLE_LINE_OFFSET);
    draw_ghosted_text(surface, font, "COMPLETED", COMPLETED_TITLE, COMPLETED_TITLE, cx,
                      REF_HEIGHT / 2 + TITLE_LINE_OFFSET);
}

}  // namespace astravex
