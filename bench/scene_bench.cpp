// Whole frames of a stage in play: the frame update, the play screen and the camera pass,
// on scenes set up as they look a few seconds into a stage.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>
#include <vector>

#include "core/constants.hpp"
#include "platform/clock.hpp"
#include "platform/random.hpp"
#include "shell/game.hpp"

namespace astravex {
namespace {

constexpr double FRAME_SECONDS = 1.0 / FPS;
constexpr uint64_t FRAME_MS = 17;
constexpr uint64_t SCENE_START_MS = 10'000'000;
constexpr uint64_t SCENE_SEED = 7;
// A scene is built afresh after this many frames, so it never thins out or fills up far
// from how it was set.
constexpr int FRAMES_PER_SCENE = 120;
constexpr int SHOT_SPREAD_FRAMES = 25;  // frames between the two volleys of a swarm's enemy

// An enemy of the stage, of the given kind when the stage has it (the constructor draws
// the kind at random, so draw again until it comes).
Enemy& add_enemy(Game& game, int stage, std::string_view kind, double x, double y) {
    constexpr int TRIES = 200;
    for (int i = 0; i < TRIES; ++i) {
        Enemy enemy(game.parts().run.next_enemy_id(), x, y, game.parts().context.sound, stage);
        if (kind.empty() || enemy_kind_name(enemy.enemy_type) == kind || i + 1 == TRIES) {
            enemy.bullets.clear();
            return game.parts().stage.field().enemies.emplace_back(std::move(enemy));
        }
    }
    return game.parts().stage.field().enemies.back();
}

// Volleys already spread across the field.
void fire_volleys(Enemy& enemy, int volleys) {
    for (int v = 0; v < volleys; ++v) {
        enemy.shoot();
        for (int f = 0; f < SHOT_SPREAD_FRAMES; ++f)
            for (Bullet& bullet : enemy.bullets) bullet.update();
    }
}

struct Swarm {
    int stage;
    int enemies;
    std::vector<std::string_view> kinds;  // cycled through; empty: as the stage draws them
    int volleys;
    int power_ups;
    int particles;
};

void set_scene(Game& game, const Swarm& swarm) {
    set_manual_clock(SCENE_START_MS);
    seed_random(SCENE_SEED);
    game.parts().run_state.current_stage = swarm.stage;
    game.go_to(ScreenState::Playing);
    game.parts().stage.reset_game_for_new_stage();
    game.parts().stage.clock().game_start_time = now_seconds() - 10.0;  // ten seconds into the stage
    Player& ship = game.parts().context.ship();
    ship.invulnerable = true;  // the ship stays alive and the scene full
    ship.invulnerable_timer = FRAMES_PER_SCENE + 1;
    ship.y = 40;

    for (int i = 0; i < swarm.enemies; ++i) {
        const std::string_view kind =
            swarm.kinds.empty() ? std::string_view{} : swarm.kinds[i % swarm.kinds.size()];
        const double x = 350 + (i % 8) * 80;
        const double y = 120 + (i / 8) * 300 + (i % 3) * 60;
        fire_volleys(add_enemy(game, swarm.stage, kind, x, y), swarm.volleys);
    }
    for (int i = 0; i < swarm.power_ups; ++i)
        game.parts().stage.field().powerups.emplace_back(700 + 150 * i, 200 + 200 * i, PowerUpKind::Health);
    for (int i = 0; i < swarm.particles; ++i) {
        const double vx = rand_real(-3, 3);
        const double vy = rand_real(-3, 3);
        game.parts().stage.field().particles.emplace_back(600, 400, YELLOW, vx, vy, 40);
    }
}

void run_scene(benchmark::State& state, const Swarm& swarm) {
    use_manual_clock(SCENE_START_MS);
    Game game;
    set_scene(game, swarm);
    int frame = 0;
    for (auto _ : state) {
        if (++frame > FRAMES_PER_SCENE) {
            state.PauseTiming();
            set_scene(game, swarm);
            frame = 1;
            state.ResumeTiming();
        }
        advance_manual_clock(FRAME_MS);
        game.parts().stage.update_game();
        game.parts().stage.game_frame(true);
        benchmark::DoNotOptimize(game.parts().context.camera_fx.advance(FRAME_SECONDS));
        game.parts().context.camera_fx.darken(game.parts().context.screen);
        benchmark::ClobberMemory();
    }
    use_real_clock();
}

void BM_SceneStage1(benchmark::State& state) { run_scene(state, {1, 8, {}, 1, 2, 120}); }
BENCHMARK(BM_SceneStage1)->Unit(benchmark::kMillisecond);

void BM_SceneStage5Swarm(benchmark::State& state) {
    run_scene(state, {5, 16, {"nightmare", "fighter", "nightmare", "bomber", "nightmare", "elite"}, 2, 0, 0});
}
BENCHMARK(BM_SceneStage5Swarm)->Unit(benchmark::kMillisecond);

void BM_SceneStage6Swarm(benchmark::State& state) {
    run_scene(state, {6, 16, {"cosmic", "voidwalker", "starforge", "nebula_lord", "quantum_beast"}, 2, 0, 0});
}
BENCHMARK(BM_SceneStage6Swarm)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace astravex
