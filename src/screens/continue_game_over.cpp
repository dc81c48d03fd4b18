/*
 * Runs the continue offer and the game-over screen, each with its own event handler and frame
 * step. enter() has to open each visit, since it sets the time the countdown is measured from or
 * clears the flag that lets the music start. Both screens move and draw the same red stars in
 * ctx_.sky, and both leave any change of screen to the outcome they report to ctx_.shell. The
 * offer ends by key, pad or clock, game over by input alone.
 */
#include "screens/continue_game_over.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "core/assets.hpp"
#include "core/constants.hpp"
#include "core/music_cues.hpp"
#include "platform/draw.hpp"
#include "platform/log.hpp"
#include "screens/ghost_text.hpp"

namespace astravex {

namespace {

constexpr int CENTER_X = REF_WIDTH / 2;
constexpr double OFFER_SECONDS = 10.0;

constexpr Color CONTINUE_BACKGROUND{20, 0, 0};
constexpr Color CONTINUE_TITLE{255, 100, 100};
constexpr Color COUNTDOWN_COLOR{255, 255, 0};
constexpr Color COUNTDOWN_GLOW{255, 200, 0};
constexpr int COUNTDOWN_GLOW_SHIFT = 2;
constexpr Color CONTINUES_COLOR{100, 255, 100};
constexpr Color DECLINE_COLOR{200, 200, 200};
// The glow flashes a quarter-second on and off, the prompts a third of a second.
constexpr int GLOW_FLASHES_PER_SECOND = 4;
constexpr int PROMPT_BLINKS_PER_SECOND = 3;

constexpr Color GAME_OVER_BACKGROUND{10, 0, 0};
constexpr Color GAME_OVER_TITLE{255, 0, 0};
constexpr Color NO_CONTINUES_COLOR{200, 100, 100};
constexpr double CAMERA_STEP = 1.0 / FPS;
constexpr double CONTINUE_STAR_SPEED = 80;
constexpr double GAME_OVER_STAR_SPEED = 100;

// Truncates the scaled clock and shows on even counts, so per_second counts phases and not full
// cycles: with 3, 0.2 s gives 0 (on) and 0.5 s gives 1 (off).
bool blink_on(double now, int per_second) { return static_cast<long long>(now * per_second) % 2 == 0; }

void draw_countdown(Surface& screen, const Font& font, int number, bool glowing) {
    const std::string text = std::to_string(number);
    constexpr int y = 280;
    // The two shifted copies go down first, so the number covers them and only their edges show as
    // a glow.
    if (glowing) {
        draw_text_centered(screen, font, text, COUNTDOWN_GLOW, CENTER_X + COUNTDOWN_GLOW_SHIFT,
                           y + COUNTDOWN_GLOW_SHIFT);
        draw_text_centered(screen, font, text, COUNTDOWN_GLOW, CENTER_X - COUNTDOWN_GLOW_SHIFT,
                           y - COUNTDOWN_GLOW_SHIFT);
    }
    draw_text_centered(screen, font, text, COUNTDOWN_COLOR, CENTER_X, y);
}

// Switches to the shop track; a track that will not play is reported once.
void start_game_over_music(Context& ctx) {
    try {
        say("GAME_OVER: Stopping background music and loading shop music");
        // This lookup only supplies the path for the log; play_music gets the cue and the stage,
        // not this track. A throw here still skips the playing.
        const MusicTrack track = music_for(MusicCue::GameOver, ctx.run_state.current_stage);
        say("GAME_OVER: Loading shop music from: ", resource_path(std::string(track.choices.front())));
        ctx.music.play_music(MusicCue::GameOver, ctx.run_state.current_stage);
        say("GAME_OVER: Shop music loaded and playing successfully");
    } catch (const std::exception& e) {
        // The error stops here, so game over runs on without its track and the caller still marks
        // the music as started.
        say("GAME_OVER ERROR: Could not load shop music: ", e.what());
        report_error("start_game_over_music", e);
    }
}

}  // namespace

// Every key leaves the offer, so a held button acts only on other events: one event never
// spends two continues.
void ContinueScreens::handle_continue_events(const Event& event) {
    // A key press is settled before the pad is looked at, so one event reports at most one
    // outcome.
    if (event.type == EventType::KeyDown)
        ctx_.shell.report(event.key == Key::Space ? Outcome::ContinueTaken : Outcome::ContinueDeclined);
    else if (ctx_.controls.check_gamepad_button_pressed())
        ctx_.shell.report(Outcome::ContinueTakenByPad);
}

void ContinueScreens::handle_game_over_events(const Event& event) {
    if (event.type == EventType::KeyDown || ctx_.controls.check_gamepad_button_pressed())
        ctx_.shell.report(Outcome::RestartChosen);
}

// The offer runs out on its own; the picture of its last second stays for that frame.
void ContinueScreens::continue_frame(bool drawn) {
    move_demo_stars(ctx_.sky.intro_red_stars, CONTINUE_STAR_SPEED);
    // Read once so that picture and expiry agree: at 0 the countdown still draws 0 + 1 = 1 in the
    // frame that reports the expiry.
    const double time_left = continue_time_left();
    if (drawn) draw_continue_screen(time_left);
    if (time_left <= 0) ctx_.shell.report(Outcome::ContinueExpired);
}

double ContinueScreens::continue_time_left() const {
    const double now = ctx_.time.seconds();
    // Opened at 100 s and asked at 103.5 s, this gives 6.5, shown as 7. The floor of 0 keeps a
    // late frame from counting below 1.
    return std::max(0.0, OFFER_SECONDS - (now - offer_opened_at_));
}

void ContinueScreens::draw_continue_screen(double time_left) const {
    Surface& screen = ctx_.screen;
    // Blinking follows the running clock and not the offer's opening, so the first frame may fall
    // in an off phase.
    const double now = ctx_.time.seconds();
    fill(screen, CONTINUE_BACKGROUND);
    draw_demo_stars(screen, ctx_.sky.intro_red_stars);
    draw_text_centered(screen, *ctx_.fonts.continue_title, "CONTINUE?", CONTINUE_TITLE, CENTER_X, 180);
    draw_countdown(screen, *ctx_.fonts.continue_countdown, continue_countdown_number(time_left),
                   blink_on(now, GLOW_FLASHES_PER_SECOND));
    draw_text_centered(screen, *ctx_.fonts.continues_left,
                       "CONTINUES: " + std::to_string(ctx_.run_state.continues_remaining), CONTINUES_COLOR,
                       CENTER_X, 360);
    if (blink_on(now, PROMPT_BLINKS_PER_SECOND)) {
        const Font& prompt = *ctx_.fonts.continue_prompt;
        draw_text_centered(screen, prompt, "PRESS SPACE TO CONTINUE", WHITE, CENTER_X, 470);
        draw_text_centered(screen, prompt, "ANY OTHER KEY FOR GAME OVER", DECLINE_COLOR, CENTER_X, 510);
    }
}

void ContinueScreens::enter(ScreenState shown) {
    if (shown == ScreenState::ContinueScreen)
        offer_opened_at_ = ctx_.time.seconds();
    else
        game_over_music_started_ = false;
}

// A pass of the camera of its own on top of the loop's: the shake runs down twice as fast here.
int ContinueScreens::game_over_frame(bool drawn) {
    // Once per game over, not again every frame.
    if (!game_over_music_started_) {
        start_game_over_music(ctx_);
        game_over_music_started_ = true;
    }
    move_demo_stars(ctx_.sky.intro_red_stars, GAME_OVER_STAR_SPEED);
    if (drawn) draw_game_over();
    // Runs on undrawn frames too, by a fixed step and not by measured time.
    ctx_.camera_fx.advance(CAMERA_STEP);
    return 1;
}

void ContinueScreens::draw_game_over() const {
    Surface& screen = ctx_.screen;
    fill(screen, GAME_OVER_BACKGROUND);
    draw_demo_stars(screen, ctx_.sky.intro_red_stars);
    // The 0 is the pulse time, which goes unused because the last argument asks for steady text;
    // the ghost copies still jitter.
    draw_intro_text_clean(screen, "GAME OVER", *ctx_.fonts.demo_font_large, 0, GAME_OVER_TITLE, true);
    draw_text_centered(screen, *ctx_.fonts.game_over_notice, "NO CONTINUES REMAINING", NO_CONTINUES_COLOR,
                       CENTER_X, 320);
    draw_text_centered(screen, *ctx_.fonts.game_over_prompt, "PRESS ANY KEY TO RESTART", WHITE, CENTER_X,
                       440);
}

}  // namespace astravex
