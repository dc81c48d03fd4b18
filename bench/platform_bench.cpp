/*
 * Times the drawing primitives one at a time on a canvas in memory, and the presenting of a
 * finished canvas to a display. Each benchmark prepares its surface and shapes before its timed
 * loop, so only the drawing calls count. No seed is set here: the shapes come from the shared
 * random generator, so they depend on the seed from the program's start and on whatever was drawn
 * from it earlier, including earlier calls of the same benchmark while the library settles the
 * iteration count.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {
namespace {

constexpr int CANVAS_W = 1024, CANVAS_H = 768;
const Color BACKDROP{0, 0, 40};

Surface canvas() {
    Surface s(CANVAS_W, CANVAS_H);
    fill(s, BACKDROP);
    return s;
}

Color random_color() {
    const int r = rand_int(0, 255);
    const int g = rand_int(0, 255);
    const int b = rand_int(0, 255);
    return {r, g, b};
}

struct Spot {
    int x, y;
    Color color;
};

std::vector<Spot> random_spots(int n) {
    std::vector<Spot> spots;
    for (int i = 0; i < n; ++i) {
        // Positions cover the whole canvas up to its last pixel, so some shapes reach past an
        // edge.
        const int x = rand_int(0, CANVAS_W - 1);
        const int y = rand_int(0, CANVAS_H - 1);
        spots.push_back({x, y, random_color()});
    }
    return spots;
}

void BM_FillCanvas(benchmark::State& state) {
    Surface s = canvas();
    for (auto _ : state) {
        fill(s, BACKDROP);
        // Makes the compiler treat the pixels as read, so it cannot drop fills that nothing else
        // looks at.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillCanvas)->Unit(benchmark::kMillisecond);

void BM_Present(benchmark::State& state) {
    std::string error;
    auto display = Display::open("bench", &error);
    if (!display) {
        // A skipped benchmark must return before its loop, and without a display there is nothing
        // to present to.
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    Surface s = canvas();
    const auto [w, h] = display->size();
    for (auto _ : state) display->present(s, {}, w, h, 0, 0);
}
BENCHMARK(BM_Present)->Unit(benchmark::kMillisecond);

void BM_Circles10k(benchmark::State& state) {
    Surface s = canvas();
    const std::vector<Spot> spots = random_spots(10000);
    std::vector<int> radii;
    for (size_t i = 0; i < spots.size(); ++i) radii.push_back(rand_int(1, 4));
    for (auto _ : state) {
        for (size_t i = 0; i < spots.size(); ++i)
            fill_circle(s, spots[i].x, spots[i].y, radii[i], spots[i].color);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Circles10k)->Unit(benchmark::kMillisecond);

void BM_Ellipses3k(benchmark::State& state) {
    Surface s = canvas();
    const std::vector<Spot> spots = random_spots(3000);
    for (auto _ : state) {
        for (const Spot& p : spots) fill_ellipse(s, {p.x, p.y, 10, 6}, p.color);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Ellipses3k)->Unit(benchmark::kMillisecond);

void BM_Lines1k(benchmark::State& state) {
    constexpr double LENGTH = 30.0;
    Surface s = canvas();
    const std::vector<Spot> spots = random_spots(1000);
    std::vector<Vec2> ends;
    for (const Spot& p : spots) {
        const double angle = rand_real(0.0, 2.0 * std::numbers::pi);
        // A fixed length in a random direction keeps the work per line similar while covering all
        // slopes.
        ends.push_back({p.x + LENGTH * std::cos(angle), p.y + LENGTH * std::sin(angle)});
    }
    for (auto _ : state) {
        for (size_t i = 0; i < spots.size(); ++i)
            line(s, {static_cast<double>(spots[i].x), static_cast<double>(spots[i].y)}, ends[i],
                 spots[i].color, 3);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Lines1k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace astravex
