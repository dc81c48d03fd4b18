// Frame costs of the effects that weigh most: the camera pass every frame, the boss's
// defeat bursts and a screen full of play particles.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/constants.hpp"
#include "effects/camera_fx.hpp"
#include "effects/explosion_effect.hpp"
#include "effects/particle.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {
namespace {

constexpr double FRAME_SECONDS = 1.0 / FPS;
constexpr Color BACKDROP{10, 10, 30};

void BM_CameraPass(benchmark::State& state) {
    AdvancedCameraFX camera(REF_WIDTH, REF_HEIGHT);
    Surface canvas(REF_WIDTH, REF_HEIGHT);
    fill(canvas, BACKDROP);
    for (auto _ : state) {
        benchmark::DoNotOptimize(camera.advance(FRAME_SECONDS));
        camera.darken(canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CameraPass)->Unit(benchmark::kMillisecond);

// One iteration is one frame of a boss's defeat: the three bursts are made again each
// time the last one has died, so the mean covers their whole life, birth included.
void BM_BossExplosion(benchmark::State& state) {
    seed_random(42);
    Surface canvas(REF_WIDTH, REF_HEIGHT);
    fill(canvas, BACKDROP);
    std::vector<ExplosionEffect> effects;
    for (auto _ : state) {
        if (effects.empty())
            for (const double scale : {2.0, 2.5, 3.0})
                effects.emplace_back(600, 380, ExplosionKind::Boss, scale);
        for (ExplosionEffect& effect : effects) effect.update();
        std::erase_if(effects, [](const ExplosionEffect& e) { return e.is_dead(); });
        for (const ExplosionEffect& effect : effects) effect.draw(canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BossExplosion)->Unit(benchmark::kMillisecond);

constexpr int PARTICLE_COUNT = 700;

Particle random_particle() {
    const double x = rand_real(0, REF_WIDTH);
    const double y = rand_real(0, REF_HEIGHT);
    const double vx = rand_real(-3, 3);
    const double vy = rand_real(-3, 3);
    const int life = rand_int(20, 60);
    return Particle(x, y, ORANGE, vx, vy, life);
}

// One iteration is one frame: every particle updated and drawn, the dead replaced.
void BM_Particles700(benchmark::State& state) {
    seed_random(43);
    Surface canvas(REF_WIDTH, REF_HEIGHT);
    fill(canvas, BACKDROP);
    std::vector<Particle> particles;
    for (int i = 0; i < PARTICLE_COUNT; ++i) particles.push_back(random_particle());
    for (auto _ : state) {
        for (Particle& p : particles) {
            p.update();
            if (p.is_dead()) p = random_particle();
        }
        for (const Particle& p : particles) p.draw(canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Particles700)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace astravex
