// Renders each stage's play sky (backdrop, spectral stars, solids and drifting stars)
// after some frames of flight, plus the star fields of the screens between stages, into
// PNG files for a look by eye. Usage: sky_gallery [output folder].
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "core/constants.hpp"
#include "effects/sky.hpp"
#include "gallery_kit.hpp"
#include "platform/draw.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/system.hpp"

namespace {

using namespace astravex;

constexpr int FRAMES = 120;
constexpr double START_TIME = 20.0;  // seconds on the wall clock when the flight starts
constexpr double FRAME_SECONDS = 1.0 / FPS;

// The beat's triangle wave, so the stars and solids twinkle as they would in play.
double beat_at(double t) {
    const double progress = std::fmod(t, BEAT_INTERVAL) / BEAT_INTERVAL;
    return progress < 0.5 ? 2 * progress : 2 - 2 * progress;
}

// Runs FRAMES frames of one screen's sky and saves the last.
void render(const std::filesystem::path& file, const std::function<void(Surface&, Sky&, double)>& frame) {
    seed_random(gallery::GALLERY_SEED);
    Sky sky = create_sky();
    Surface canvas(REF_WIDTH, REF_HEIGHT);
    for (int i = 0; i < FRAMES; ++i) frame(canvas, sky, START_TIME + i * FRAME_SECONDS);
    gallery::save_png(canvas, file);
}

}  // namespace

int main(int argc, char** argv) {
    const auto opened = gallery::open(argc, argv);
    if (!opened) return 1;
    const std::filesystem::path& out = *opened;
    for (int stage = 1; stage <= 6; ++stage)
        render(out / ("sky_stage" + std::to_string(stage) + ".png"),
               [stage](Surface& canvas, Sky& sky, double now) {
                   for (Star& star : sky.game_stars) star.update();
                   draw_stage_background(canvas, sky.backdrops, stage, now);
                   move_play_sky(sky, stage, beat_at(now));
                   draw_play_sky(canvas, sky, stage, now, beat_at(now));
               });
    render(out / "sky_intro_stars.png", [](Surface& canvas, Sky& sky, double) {
        fill(canvas, BLACK);
        move_demo_stars(sky.intro_white_stars, 150);
        draw_demo_stars(canvas, sky.intro_white_stars);
    });
    render(out / "sky_intro_title.png", [](Surface& canvas, Sky& sky, double) {
        fill(canvas, Color{10, 0, 0});
        move_demo_stars(sky.intro_red_stars, 100);
        tumble_objects(sky.background_3d_objects, false);
        draw_demo_stars(canvas, sky.intro_red_stars);
        draw_objects(canvas, sky.background_3d_objects, 0);
    });
    render(out / "sky_shop_stars.png", [](Surface& canvas, Sky& sky, double) {
        fill(canvas, BLACK);
        move_demo_stars(sky.intro_blue_stars, 50);
        draw_demo_stars(canvas, sky.intro_blue_stars);
    });
    render(out / "sky_stage_screen.png", [](Surface& canvas, Sky& sky, double now) {
        move_stage_screen_sky(sky, 3);
        draw_stage_screen_sky(canvas, sky, 3, now, beat_at(now));
    });
    render(out / "sky_credits_stars.png", [](Surface& canvas, Sky& sky, double now) {
        fill(canvas, BLACK);
        drift_stars(sky.stars);
        draw_stars(canvas, sky.stars, beat_at(now));
    });
    shutdown_platform();
    return 0;
}
