// Frame costs of the two heaviest moments of a stage: the stage-6 boss at its most
// aggressive, and the player's death explosion at its peak. Each iteration is one whole
// frame of the game's own loop: events, update, draw and the camera pass. Like the other
// scene benchmarks they leave out the present, which the whole-frame benchmark measures
// under a real display.
#include <benchmark/benchmark.h>

#include <memory>

#include "entities/missile.hpp"
#include "platform/random.hpp"
#include "shell/game.hpp"

namespace astravex {
namespace {

constexpr uint64_t SCENE_SEED = 6;
constexpr int FINAL_STAGE = 6;
constexpr int MISSILES_IN_FLIGHT = 6;
constexpr int RING_PATTERN = 2;
// Frames of rings fired before timing starts, so the canvas is full of them.
constexpr int WARM_UP_FRAMES = 240;
// The death blast is at its fullest once every held-back wave has started.
constexpr int DEATH_PEAK_FRAME = 75;

std::unique_ptr<Game> game_in_stage(int stage) {
    seed_random(SCENE_SEED);
    GameOptions options;
    options.on_program_end = [] {};
    auto game = std::make_unique<Game>(std::move(options));
    game->close_window();
    game->parts().run_state.current_stage = stage;
    game->go_to(ScreenState::Playing);
    game->parts().run.start_new_run();
    return game;
}

// Keeps the stage-6 fight as it is: the boss in its critical phase firing rings, an
// invulnerable ship firing fire bullets, and homing missiles on their way to the boss.
void hold_boss_scene(Game& game) {
    Boss& boss = *game.parts().stage.battle().boss;
    boss.health = boss.max_health / 5;
    boss.attack_pattern = RING_PATTERN;
    boss.attack_timer = 0;
    game.parts().context.ship().invulnerable = true;
    game.parts().context.ship().shoot(true);
    while (game.parts().stage.field().missiles.size() < MISSILES_IN_FLIGHT)
        game.parts().stage.field().missiles.emplace_back(game.parts().context.ship().x,
                                                         game.parts().context.ship().y, BOSS_TARGET_ID);
}

void BM_SceneBoss6(benchmark::State& state) {
    auto game = game_in_stage(FINAL_STAGE);
    game->parts().run_state.bought.fire_bullets = true;
    game->parts().stage.start_boss_battle();
    game->parts().stage.battle().boss->entering = false;
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        hold_boss_scene(*game);
        game->parts().stage.battle().boss->update();
        game->run_frame();
    }
    for (auto _ : state) {
        hold_boss_scene(*game);
        game->run_frame();
    }
}
BENCHMARK(BM_SceneBoss6)->Unit(benchmark::kMillisecond);

void BM_SceneDeath(benchmark::State& state) {
    auto game = game_in_stage(FINAL_STAGE);
    for (auto _ : state) {
        state.PauseTiming();
        // Each timed frame is the peak frame of a fresh death.
        game->parts().stage.field().player_death_explosion = true;
        game->parts().stage.field().death_explosion_timer = 0;
        game->parts().stage.create_massive_player_explosion();
        for (int i = 0; i < DEATH_PEAK_FRAME - 1; ++i) game->parts().stage.update_death_explosion();
        state.ResumeTiming();
        game->run_frame();
    }
}
BENCHMARK(BM_SceneDeath)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace astravex
