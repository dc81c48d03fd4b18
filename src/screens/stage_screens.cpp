#include <exception>
#include <string>

#include "core/assets.hpp"
#include "platform/clock.hpp"
#include "platform/draw.hpp"
#include "platform/log.hpp"
#include "screens/ghost_text.hpp"
#include "shell/game.hpp"

namespace astravex {

namespace {

constexpr double FRAME_STEP = 1.0 / FPS;
constexpr Color COMPLETED_BACKGROUND{0, 5, 15};
constexpr Color COMPLETED_TITLE{100, 150, 255};
constexpr double BLUE_STAR_SPEED = 100;
constexpr int TITLE_LINE_OFFSET = 60;  // each title line sits this far from the canvas centre

// After stage 5 the run heads for the finale whether or not stage 6 was bought.
constexpr int FINAL_MUSIC_FROM_STAGE = 5;
constexpr double FINAL_MUSIC_VOLUME = 0.5;
constexpr double SHOP_MUSIC_VOLUME = 0.6;

std::string stage_title(int stage) { return "STAGE " + std::to_string(stage); }

}  // namespace

void Game::draw_stage_screen() {
    draw_stage_screen_sky(screen, sky, run_state.current_stage, now_seconds(), beat.beat_pulse);
    draw_text_centered(screen, *demo_font_large, stage_title(run_state.current_stage), WHITE, REF_WIDTH / 2,
                       REF_HEIGHT / 2);
}

void Game::draw_stage_completed() {
    start_stage_completed_music();
    fill(screen, COMPLETED_BACKGROUND);
    fly_demo_stars(screen, sky.intro_blue_stars, BLUE_STAR_SPEED);
    draw_stage_completed_text(screen);
    camera_fx.apply(screen, FRAME_STEP);
}

// Once per visit: the shop track, or the final track once the last stages are won. The
// switch goes straight to the music stream, so the loaded-track flag keeps its value.
void Game::start_stage_completed_music() {
    if (run_state.shop_music_loaded) return;
    const int stage = run_state.current_stage;
    const bool finale = stage >= FINAL_MUSIC_FROM_STAGE;
    try {
        if (finale)
            say("STAGE_COMPLETED: Stage ", stage, " completed! Loading final music");
        else
            say("STAGE_COMPLETED: Stopping background music and loading shop music");
        const std::string path = resource_path(finale ? "assets/audio/final.mp3" : "assets/audio/shop.mp3");
        say(finale ? "STAGE_COMPLETED: Loading final music from: " : "STAGE_COMPLETED: Loading shop music from: ",
            path);
        sound_manager.switch_music_track(path, finale ? FINAL_MUSIC_VOLUME : SHOP_MUSIC_VOLUME);
        say(finale ? "STAGE_COMPLETED: Final music loaded and playing successfully"
                   : "STAGE_COMPLETED: Shop music loaded and playing successfully");
    } catch (const std::exception& e) {
        say("STAGE_COMPLETED ERROR: Could not load music: ", e.what());
        report_error("start_stage_completed_music", e);
    }
    run_state.shop_music_loaded = true;
}

void Game::draw_stage_completed_text(Surface& surface) {
    const Font& font = *demo_font_large;
    const int cx = REF_WIDTH / 2;
    draw_ghosted_text(surface, font, stage_title(run_state.current_stage), COMPLETED_TITLE, COMPLETED_TITLE, cx,
                      REF_HEIGHT / 2 - TITLE_LINE_OFFSET);
    draw_ghosted_text(surface, font, "COMPLETED", COMPLETED_TITLE, COMPLETED_TITLE, cx,
                      REF_HEIGHT / 2 + TITLE_LINE_OFFSET);
}

}  // namespace astravex
