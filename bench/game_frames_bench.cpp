// Whole frames of the game, update, drawing and presentation, on the scenes the browser
// test times in its page: the intro from its start, then stage 1 from the key that starts
// play. Game time moves one 60 Hz frame per iteration, so each figure covers the same few
// seconds of the game as the browser's at its animation-frame rate.
#include <benchmark/benchmark.h>

#include "platform/clock.hpp"
#include "shell/game.hpp"

namespace astravex {
namespace {

constexpr int SCENE_FRAMES = 300;

void time_frames(benchmark::State& state, Game& game) {
    uint64_t frame = 0;
    for (auto _ : state) {
        set_manual_clock(++frame * 1000 / FPS);
        game.run_frame();
    }
}

void BM_IntroFrames(benchmark::State& state) {
    use_manual_clock();
    Game game;
    time_frames(state, game);
    use_real_clock();
}
BENCHMARK(BM_IntroFrames)->Iterations(SCENE_FRAMES)->Unit(benchmark::kMillisecond);

void BM_Stage1Frames(benchmark::State& state) {
    use_manual_clock();
    Game game;
    Event start_key;
    start_key.type = EventType::KeyDown;
    start_key.key = Key::Return;
    game.handle_event(start_key);
    time_frames(state, game);
    use_real_clock();
}
BENCHMARK(BM_Stage1Frames)->Iterations(SCENE_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace astravex
