#include <cmath>

#include "platform/draw.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "screens/ghost_text.hpp"
#include "shell/game.hpp"

namespace astravex {

namespace {

constexpr double FRAME_STEP = 1.0 / FPS;
constexpr int CANVAS_CENTER_X = REF_WIDTH / 2;
constexpr int CANVAS_CENTER_Y = REF_HEIGHT / 2;
constexpr double BYE_FADE_AFTER = 0.5;
constexpr int BYE_FADE_MS = 2000;
constexpr double BYE_SECONDS = 3.0;
constexpr Color TITLE_RED{255, 0, 0};
constexpr Color TITLE_BACKGROUND{10, 0, 0};
// Depth units per second of the fly-through fields: the white ones rush, the red drift.
constexpr double WHITE_STAR_SPEED = 150;
constexpr double RED_STAR_SPEED = 100;

// The brightness pulse of the shimmering titles, about 2.4 times a second.
Color pulsed(Color color, double tip) {
    const int brightness = 200 + static_cast<int>(55 * std::sin(15 * tip));
    return {clamp_channel(color.r * brightness / 255), clamp_channel(color.g * brightness / 255),
            clamp_channel(color.b * brightness / 255)};
}

}  // namespace

void Game::draw_intro_text_clean(Surface& surface, const std::string& text, const Font& font, double tip,
                                 Color color, bool no_effects) {
    draw_ghosted_text(surface, font, text, color, no_effects ? color : pulsed(color, tip), CANVAS_CENTER_X,
                      CANVAS_CENTER_Y);
}

void Game::handle_intro_events(const Event& event) {
    if (event.type == EventType::KeyDown) {
        if (event.key == Key::Escape && intro.intro_phase == 1) {
            state = ScreenState::Bye;
            intro.bye_start_time = now_seconds();
            intro.fade_started = false;
            intro.selected_bye_message = choice(intro.bye_messages);
        } else {
            state = ScreenState::Playing;
            reset_game();
        }
    }
    if (check_gamepad_button_pressed()) {
        state = ScreenState::Playing;
        reset_game();
    }
}

void Game::draw_intro() {
    const double now = now_seconds();
    const double elapsed = now - intro.intro_start_time;
    const double studio_end = intro.intro_phase_duration[0];
    const double title_end = studio_end + intro.intro_phase_duration[1];

    if (intro.intro_phase == 0) {
        // The frame that finds a phase over only moves on; the next one draws it.
        if (elapsed >= studio_end) {
            intro.intro_phase = 1;
            return;
        }
        fill(screen, BLACK);
        fly_demo_stars(screen, sky.intro_white_stars, WHITE_STAR_SPEED);
        draw_intro_text_clean(screen, "ORBELINE", *demo_font_large, elapsed, WHITE);
    } else if (intro.intro_phase == 1) {
        if (elapsed - studio_end >= intro.intro_phase_duration[1]) {
            intro.intro_phase = 2;
            return;
        }
        fill(screen, TITLE_BACKGROUND);
        fly_demo_stars(screen, sky.intro_red_stars, RED_STAR_SPEED);
        tumble_objects(screen, sky.background_3d_objects, false, 0);
        draw_intro_text_clean(screen, "ASTRAVEX 2", *demo_font_large, elapsed, TITLE_RED, true);
    } else {
        // After an Escape from play the announcement waits for a key instead of timing out.
        const bool timed = intro.intro_phase_start_time <= 0;
        const double phase_time = timed ? elapsed - title_end : now - intro.intro_phase_start_time;
        fill(screen, BLACK);
        fly_demo_stars(screen, sky.intro_white_stars, WHITE_STAR_SPEED);
        draw_intro_text_clean(screen, "STAGE 1", *demo_font_large, phase_time, WHITE);
        camera_fx.apply(screen, FRAME_STEP);
        if (timed && phase_time >= intro.intro_phase_duration[2]) {
            state = ScreenState::Playing;
            reset_game();
        }
        return;
    }
    camera_fx.apply(screen, FRAME_STEP);
}

void Game::draw_bye() {
    const double elapsed = now_seconds() - intro.bye_start_time;
    if (elapsed > BYE_FADE_AFTER && !intro.fade_started) {
        sound_manager.fade_out_music(BYE_FADE_MS);
        intro.fade_started = true;
    }
    fill(screen, TITLE_BACKGROUND);
    fly_demo_stars(screen, sky.intro_red_stars, RED_STAR_SPEED);
    draw_intro_text_clean(screen, intro.selected_bye_message, *demo_font_large, elapsed, TITLE_RED, true);
    camera_fx.apply(screen, FRAME_STEP);
    if (elapsed > BYE_SECONDS) end_program();
}

}  // namespace astravex
