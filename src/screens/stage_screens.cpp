/*
 * Runs the screen that announces a stage and the one that celebrates its win. Keys, the pad and
 * the timer only report outcomes to the shell, and the flow table picks the next screen. A visit
 * must begin with enter, which starts the timer or rearms the music. Each frame then moves the
 * sky, drawn or not, so that motion does not depend on how many pictures are shown.
 */
#include "screens/stage_screens.hpp"

#include <exception>
#include <optional>
#include <string>

#include "core/assets.hpp"
#include "core/constants.hpp"
#include "core/music_cues.hpp"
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

std::string stage_title(int stage) { return "STAGE " + std::to_string(stage); }

}  // namespace

// A key leaves the screen at once; otherwise it hands over to play after two seconds.
void StageScreens::handle_stage_screen_events(const Event& event) {
    if (event.type == EventType::KeyDown) ctx_.shell.report(Outcome::StageScreenOver);
}

void StageScreens::update_stage_screen() {
    // The empty check must come first, as the start is read only if a visit has set it. Entered at
    // 10.0 seconds, the screen reports from 12.0 on. If a key reports in the same pass, the second
    // outcome finds no row from Playing and is dropped.
    if (stage_screen_shown_since_ && ctx_.time.seconds() - *stage_screen_shown_since_ >= STAGE_SCREEN_SECONDS)
        ctx_.shell.report(Outcome::StageScreenOver);
}

// One event advances at most one stage.
void StageScreens::handle_stage_completed_events(const Event& event) {
    // The pad is asked only when the event is no key press, so one event cannot report both
    // outcomes.
    if (event.type == EventType::KeyDown)
        ctx_.shell.report(Outcome::AdvanceChosen);
    else if (ctx_.controls.check_gamepad_button_pressed())
        ctx_.shell.report(Outcome::AdvanceChosenByPad);
}

void StageScreens::stage_screen_frame(bool drawn) {
    move_stage_screen_sky(ctx_.sky, ctx_.run_state.current_stage);
    if (drawn) draw_stage_screen();
}

void StageScreens::draw_stage_screen() const {
    Surface& screen = ctx_.screen;
    draw_stage_screen_sky(screen, ctx_.sky, ctx_.run_state.current_stage, ctx_.time.seconds(),
                          ctx_.beat.beat_pulse);
    draw_text_centered(screen, *ctx_.fonts.demo_font_large, stage_title(ctx_.run_state.current_stage), WHITE,
                       REF_WIDTH / 2, REF_HEIGHT / 2);
}

// The won stage's picture carries a pass of the camera's overlays of its own.
int StageScreens::stage_completed_frame(bool drawn) {
    start_stage_completed_music();
    move_demo_stars(ctx_.sky.intro_blue_stars, BLUE_STAR_SPEED);
    if (drawn) draw_stage_completed();
    // A fixed step of one frame, not measured time, and taken on undrawn frames as well.
    ctx_.camera_fx.advance(FRAME_STEP);
    return 1;
}

void StageScreens::draw_stage_completed() const {
    Surface& screen = ctx_.screen;
    fill(screen, COMPLETED_BACKGROUND);
    draw_demo_stars(screen, ctx_.sky.intro_blue_stars);
    draw_stage_completed_text(screen);
}

// Once per visit, the track the cue table gives the stage won: the shop's, or the finale's
// once the last stages are won.
void StageScreens::start_stage_completed_music() {
    // The frame calls this every time; the flag lets only the first call of a visit through.
    if (completed_music_started_) return;
    const int stage = ctx_.run_state.current_stage;
    const MusicTrack track = music_for(MusicCue::StageCompleted, stage);
    // Affects only the wording of the log; play_music is given the cue and the stage, not this
    // track.
    const bool finale = track.name == "final";
    try {
        if (finale)
            say("STAGE_COMPLETED: Stage ", stage, " completed! Loading final music");
        else
            say("STAGE_COMPLETED: Stopping background music and loading shop music");
        say("STAGE_COMPLETED: Loading ", track.name,
            " music from: ", resource_path(std::string(track.choices.front())));
        ctx_.music.play_music(MusicCue::StageCompleted, stage);
        say(finale ? "STAGE_COMPLETED: Final music loaded and playing successfully"
                   : "STAGE_COMPLETED: Shop music loaded and playing successfully");
    } catch (const std::exception& e) {
        // A standard exception ends here, so a track that fails to load is logged and the screen
        // carries on.
        say("STAGE_COMPLETED ERROR: Could not load music: ", e.what());
        report_error("start_stage_completed_music", e);
    }
    // Set after a failure too, otherwise a missing track would be tried and logged again on every
    // frame.
    completed_music_started_ = true;
}

// Anything but StageScreen counts as the completed screen, so a further screen passed here would
// need a branch of its own.
void StageScreens::enter(ScreenState shown) {
    if (shown == ScreenState::StageScreen)
        stage_screen_shown_since_ = ctx_.time.seconds();
    else
        completed_music_started_ = false;
}

void StageScreens::draw_stage_completed_text(Surface& surface) const {
    const Font& font = *ctx_.fonts.demo_font_large;
    const int cx = REF_WIDTH / 2;
    // The two lines sit 60 above and 60 below the middle, 120 apart.
    draw_ghosted_text(surface, font, stage_title(ctx_.run_state.current_stage), COMPLETED_TITLE,
                      COMPLETED_TITLE, cx, REF_HEIGHT / 2 - TITLE_LINE_OFFSET);
    draw_ghosted_text(surface, font, "COMPLETED", COMPLETED_TITLE, COMPLETED_TITLE, cx,
                      REF_HEIGHT / 2 + TITLE_LINE_OFFSET);
}

}  // namespace astravex
