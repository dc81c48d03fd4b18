#include "screens/intro.hpp"

#include "core/constants.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"
#include "screens/ghost_text.hpp"

namespace astravex {

namespace {

constexpr double FRAME_STEP = 1.0 / FPS;
constexpr double BYE_FADE_AFTER = 0.5;
constexpr int BYE_FADE_MS = 2000;
constexpr double BYE_SECONDS = 3.0;
constexpr Color TITLE_RED{255, 0, 0};
constexpr Color TITLE_BACKGROUND{10, 0, 0};
// Depth units per second of the fly-through fields: the white ones rush, the red drift.
constexpr double WHITE_STAR_SPEED = 150;
constexpr double RED_STAR_SPEED = 100;

}  // namespace

// Escape on the title says farewell; any other key starts a run, and so does a held
// button whatever the event did, even after Escape had chosen the farewell.
void IntroScreen::handle_intro_events(const Event& event) {
    const bool key = event.type == EventType::KeyDown;
    const bool farewell = key && event.key == Key::Escape && intro_.intro_phase == 1;
    // The message is drawn at the Escape, even when a held button then starts play, so the
    // random stream keeps its order.
    if (farewell) intro_.selected_bye_message = choice(intro_.bye_messages);
    if ((key && !farewell) || ctx_.controls.check_gamepad_button_pressed())
        ctx_.shell.report(Outcome::PlayChosen);
    else if (farewell)
        ctx_.shell.report(Outcome::FarewellChosen);
}

// A frame of the intro: a phase found over only moves on, and that frame's picture is the
// last one again; the stars and solids of the phase shown take their step; the picture
// (drawn unless `drawn` is false) carries a pass of the camera's overlays of its own; the
// last phase starts play when it runs out. Answers the overlay passes the picture owes.
int IntroScreen::intro_frame(bool drawn) {
    const double elapsed = ctx_.time.seconds() - intro_.intro_start_time;
    const double studio_end = intro_.intro_phase_duration[0];
    if (intro_.intro_phase == 0 && elapsed >= studio_end) {
        intro_.intro_phase = 1;
        return 0;
    }
    if (intro_.intro_phase == 1 && elapsed - studio_end >= intro_.intro_phase_duration[1]) {
        intro_.intro_phase = 2;
        return 0;
    }
    if (intro_.intro_phase == 1) {
        move_demo_stars(ctx_.sky.intro_red_stars, RED_STAR_SPEED);
        tumble_objects(ctx_.sky.background_3d_objects, false);
    } else {
        move_demo_stars(ctx_.sky.intro_white_stars, WHITE_STAR_SPEED);
    }
    if (drawn) draw_intro();
    ctx_.camera_fx.advance(FRAME_STEP);
    if (intro_.intro_phase == 2 && announcement_timed() &&
        announcement_time() >= intro_.intro_phase_duration[2])
        ctx_.shell.report(Outcome::PlayChosen);
    return 1;
}

// After an Escape from play the announcement waits for a key instead of timing out.
bool IntroScreen::announcement_timed() const { return intro_.intro_phase_start_time <= 0; }

double IntroScreen::announcement_time() const {
    const double now = ctx_.time.seconds();
    if (!announcement_timed()) return now - intro_.intro_phase_start_time;
    const double title_end = intro_.intro_phase_duration[0] + intro_.intro_phase_duration[1];
    return (now - intro_.intro_start_time) - title_end;
}

void IntroScreen::draw_intro() const {
    Surface& screen = ctx_.screen;
    const double elapsed = ctx_.time.seconds() - intro_.intro_start_time;
    const Font& title_font = *ctx_.fonts.demo_font_large;
    if (intro_.intro_phase == 0) {
        fill(screen, BLACK);
        draw_demo_stars(screen, ctx_.sky.intro_white_stars);
        draw_intro_text_clean(screen, "ORBELINE", title_font, elapsed, WHITE);
    } else if (intro_.intro_phase == 1) {
        fill(screen, TITLE_BACKGROUND);
        draw_demo_stars(screen, ctx_.sky.intro_red_stars);
        draw_objects(screen, ctx_.sky.background_3d_objects, 0);
        draw_intro_text_clean(screen, "ASTRAVEX 2", title_font, elapsed, TITLE_RED, true);
    } else {
        fill(screen, BLACK);
        draw_demo_stars(screen, ctx_.sky.intro_white_stars);
        draw_intro_text_clean(screen, "STAGE 1", title_font, announcement_time(), WHITE);
    }
}

// The farewell fades the music out after half a second and ends the program once shown.
int IntroScreen::bye_frame(bool drawn) {
    const double elapsed = ctx_.time.seconds() - intro_.bye_start_time;
    if (elapsed > BYE_FADE_AFTER && !intro_.fade_started) {
        ctx_.music.fade_out_music(BYE_FADE_MS);
        intro_.fade_started = true;
    }
    move_demo_stars(ctx_.sky.intro_red_stars, RED_STAR_SPEED);
    if (drawn) draw_bye(elapsed);
    ctx_.camera_fx.advance(FRAME_STEP);
    if (elapsed > BYE_SECONDS) ctx_.shell.report(Outcome::FarewellOver);
    return 1;
}

void IntroScreen::draw_bye(double elapsed) const {
    Surface& screen = ctx_.screen;
    fill(screen, TITLE_BACKGROUND);
    draw_demo_stars(screen, ctx_.sky.intro_red_stars);
    draw_intro_text_clean(screen, intro_.selected_bye_message, *ctx_.fonts.demo_font_large, elapsed,
                          TITLE_RED, true);
}

// The farewell times itself from its start. The intro resumes in the phase it last reached,
// timed from now; back from play it shows the title again, and then the announcement waits
// for a key.
void IntroScreen::enter(ScreenState shown, ScreenState from) {
    const double now = ctx_.time.seconds();
    if (shown == ScreenState::Bye) {
        intro_.bye_start_time = now;
        intro_.fade_started = false;
        return;
    }
    intro_.intro_start_time = now;
    if (from != ScreenState::Playing) return;
    intro_.intro_phase = 1;
    intro_.intro_phase_start_time = now;
}

}  // namespace astravex
