// The whole frame as the player sees it: the game's own loop step (events, update, draw,
// camera pass and presentation to the window) without the wait for the next frame, driven
// by the same inputs every run. Run under a display (Xvfb for the figures we compare) to
// include the real present; without one the window is SDL's dummy and costs almost nothing.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <array>

#include "core/constants.hpp"
#include "platform/clock.hpp"
#include "shell/game.hpp"

namespace astravex {
namespace {

constexpr int FRAMES = 300;  // five seconds of the game's time
constexpr uint64_t START_MS = 1'000'000;
// 17 + 17 + 16 ms: three frames in 50 ms keep the game's clock at 60 frames a second.
constexpr std::array<uint64_t, 3> FRAME_STEPS_MS{17, 17, 16};

double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void press_key(SDL_Keycode key) {
    SDL_Event raw{};
    raw.type = SDL_KEYDOWN;
    raw.key.keysym.sym = key;
    raw.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&raw);
}

// Times FRAMES frames of a fresh game; `press_start` puts a key press in the queue first,
// which the first (untimed) frame takes to start play. With a size, the game shows its
// frames in a window of that size, as on a screen of that size.
void run_frames(benchmark::State& state, bool press_start, int width = 0, int height = 0) {
    use_manual_clock(START_MS);
    GameOptions options;
    options.on_program_end = [] {};
    Game game(std::move(options));
    if (width > 0) {
        DisplayMode& mode = game.display_mode();
        mode.window_width = width;
        mode.window_height = height;
        game.toggle_fullscreen();
        if (mode.WIDTH != width || mode.HEIGHT != height) {
            state.SkipWithError("the window did not take the size asked for");
            use_real_clock();
            return;
        }
    }
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (press_start) press_key(SDLK_SPACE);
    game.run_frame();
    int frame = 0;
    const double cpu_start = process_cpu_seconds();
    for (auto _ : state) {
        advance_manual_clock(FRAME_STEPS_MS[static_cast<size_t>(frame++) % FRAME_STEPS_MS.size()]);
        game.run_frame();
    }
    // Process CPU (the renderer's threads included) per 1/60 s of game time: the share of
    // one core the game takes at 60 frames a second, in percent.
    state.counters["core_share_pct"] = 100.0 * (process_cpu_seconds() - cpu_start) * FPS / frame;
    use_real_clock();
}

void BM_WholeFrameIntro(benchmark::State& state) { run_frames(state, false); }
void BM_WholeFrameStage1Start(benchmark::State& state) { run_frames(state, true); }

BENCHMARK(BM_WholeFrameIntro)->Iterations(FRAMES)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_WholeFrameStage1Start)
    ->Iterations(FRAMES)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The start of stage 1 presented to the two screens players have most beyond the canvas's
// own size: the whole window filled, the canvas scaled smoothly every frame.
void BM_WholeFramePresent(benchmark::State& state) {
    run_frames(state, true, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_WholeFramePresent)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Iterations(FRAMES)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace astravex
