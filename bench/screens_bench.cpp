// Frame costs of the screens between stages: the shop, the credits roll and the intro's
// title with its red star field and tumbling solids. One iteration is one frame: the
// screen's frame drawn and the loop's camera pass over it, with the screen's own if it lays one.
#include <benchmark/benchmark.h>

#include "platform/clock.hpp"
#include "shell/game.hpp"

namespace astravex {
namespace {

constexpr double FRAME_SECONDS = 1.0 / FPS;

GameOptions bench_options() {
    GameOptions options;
    options.on_program_end = [] {};
    return options;
}

void finish_frame(Game& game, int screen_passes = 0) {
    AdvancedCameraFX& camera = game.parts().context.camera_fx;
    benchmark::DoNotOptimize(camera.advance(FRAME_SECONDS));
    camera.darken(game.parts().context.screen, 1 + screen_passes);
    benchmark::ClobberMemory();
}

// A late-run shop: the missile rows shown, some upgrades owned, the sprite look.
void BM_SceneShop(benchmark::State& state) {
    Game game(bench_options());
    game.go_to(ScreenState::UpgradeShop);
    game.parts().run_state.score = 123456;
    game.parts().run_state.bought.missiles = true;
    game.parts().run_state.bought.auto_fire = true;
    game.parts().screens.shop.move_shop_cursor(4);
    game.parts().run_state.total_invincible_kills = 37;
    for (auto _ : state) {
        game.parts().screens.shop.shop_frame(true);
        finish_frame(game);
    }
}
BENCHMARK(BM_SceneShop)->Unit(benchmark::kMillisecond);

// The roll held where the most lines are on screen at once, the ship mid-canvas.
void BM_SceneCredits(benchmark::State& state) {
    Game game(bench_options());
    game.go_to(ScreenState::Credits);
    game.parts().screens.credits.enter();
    game.parts().run_state.score = 1234567;
    constexpr double BUSY_OFFSET = 1200;
    for (auto _ : state) {
        game.parts().screens.credits.state().credits_offset = BUSY_OFFSET;
        if (game.parts().screens.credits.state().credits_ship_x > REF_WIDTH / 2.0)
            game.parts().screens.credits.state().credits_ship_x = 0;
        game.parts().screens.credits.credits_frame(true);
        finish_frame(game);
    }
}
BENCHMARK(BM_SceneCredits)->Unit(benchmark::kMillisecond);

// The title phase kept running: its clock is held a second into the phase.
void BM_SceneIntroTitle(benchmark::State& state) {
    Game game(bench_options());
    game.parts().screens.intro.state().intro_phase = 1;
    const double into_title = game.parts().screens.intro.state().intro_phase_duration[0] + 1.0;
    for (auto _ : state) {
        game.parts().screens.intro.state().intro_start_time = now_seconds() - into_title;
        finish_frame(game, game.parts().screens.intro.intro_frame(true));
    }
}
BENCHMARK(BM_SceneIntroTitle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace astravex
