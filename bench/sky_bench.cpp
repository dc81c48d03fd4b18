// Frame costs of the stage backdrops on their own, and of the play screen's whole sky
// (backdrop, spectral stars, solids and drifting stars) on the busiest stage.
#include <benchmark/benchmark.h>

#include "core/constants.hpp"
#include "effects/backdrops.hpp"
#include "effects/sky.hpp"
#include "platform/random.hpp"

namespace astravex {
namespace {

constexpr double FRAME_SECONDS = 1.0 / FPS;
constexpr double START_TIME = 12.0;  // an arbitrary moment well into a stage

// One iteration is one frame; the clock moves on a frame each time so every phase of the
// animation is sampled.
template <class Draw>
void run_frames(benchmark::State& state, Draw draw) {
    Surface canvas(REF_WIDTH, REF_HEIGHT);
    double now = START_TIME;
    for (auto _ : state) {
        draw(canvas, now);
        now += FRAME_SECONDS;
        benchmark::ClobberMemory();
    }
}

void BM_BackdropGradient(benchmark::State& state) {
    const Backdrops backdrops;
    run_frames(state, [&](Surface& canvas, double) { draw_gradient_background(canvas, backdrops); });
}
BENCHMARK(BM_BackdropGradient)->Unit(benchmark::kMillisecond);

void BM_BackdropFuturistic(benchmark::State& state) {
    const Backdrops backdrops;
    run_frames(state,
               [&](Surface& canvas, double now) { draw_futuristic_background(canvas, backdrops, now); });
}
BENCHMARK(BM_BackdropFuturistic)->Unit(benchmark::kMillisecond);

void BM_BackdropTron(benchmark::State& state) {
    const Backdrops backdrops;
    run_frames(state, [&](Surface& canvas, double now) { draw_tron_background(canvas, backdrops, now); });
}
BENCHMARK(BM_BackdropTron)->Unit(benchmark::kMillisecond);

void BM_BackdropNightmare(benchmark::State& state) {
    seed_random(50);
    run_frames(state, [](Surface& canvas, double now) { draw_nightmare_background(canvas, now); });
}
BENCHMARK(BM_BackdropNightmare)->Unit(benchmark::kMillisecond);

void BM_BackdropCosmic(benchmark::State& state) {
    seed_random(51);
    run_frames(state, [](Surface& canvas, double now) { draw_cosmic_background(canvas, now); });
}
BENCHMARK(BM_BackdropCosmic)->Unit(benchmark::kMillisecond);

// Stage 6's sky with the beat at its peak, when the spectral stars glow and the solids
// draw their widest lines.
void BM_PlaySkyStage6(benchmark::State& state) {
    seed_random(52);
    Sky sky = create_sky();
    run_frames(state, [&](Surface& canvas, double now) {
        for (Star& star : sky.game_stars) star.update();
        move_play_sky(sky, 6, 1.0);
        draw_play_sky(canvas, sky, 6, now, 1.0);
    });
}
BENCHMARK(BM_PlaySkyStage6)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace astravex
