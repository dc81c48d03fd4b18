/*
 * Paints five glowing entities from discs, rings and trails of dots, each in one call that keeps
 * nothing between frames. Motion comes from `rotation`, used both as an angle in degrees (times
 * DEG) and, scaled down, as the phase of a sine that makes parts pulse. Later shapes cover earlier
 * ones, so each function starts with its body and lays trails and rings over it. Four of the five
 * leave the health colour unnamed and use fixed colours; the parameter stays because the drawers
 * share one signature. The voidwalker, nebula lord and quantum beast also take random numbers, so
 * their picture differs even at an unchanged rotation.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "entities/enemy_look_kit.hpp"
#include "entities/enemy_looks.hpp"
#include "platform/random.hpp"

namespace astravex {

using namespace enemy_look;

namespace {

constexpr Color COSMIC_BODY{255, 215, 0}, COSMIC_HEART{255, 255, 200};
// The stream count goes with the fixed 45 degree step below (8 * 45 = 360); changing one alone
// leaves a gap or an overlap. Rings can grow to 8 before the green value 215 - 30 * k turns
// negative.
constexpr int COSMIC_RINGS = 4, COSMIC_STREAMS = 8, COSMIC_STREAM_DOTS = 5;

constexpr Color VOID_BODY{20, 0, 40};
constexpr int VOID_TEARS = 6, VOID_TEAR_DOTS = 8, VOID_RINGS = 3;
// Jitter and sway are in pixels and don't grow with the entity's size.
constexpr double VOID_JITTER = 5;
constexpr double VOID_RING_SWAY = 10;

constexpr Color STAR_BODY{255, 200, 50}, STAR_HEART{255, 255, 100};
constexpr int STAR_FLARES = 12, STAR_FLARE_DOTS = 6, STAR_RINGS = 4;

constexpr Color NEBULA_BODY{100, 50, 200};
// The arm count matches the 90 degree step, and 20 cloud dots at 0.3 radians reach 5.7, just short
// of a full turn of about 6.28.
constexpr int NEBULA_CLOUD_DOTS = 20, NEBULA_ARMS = 4, NEBULA_ARM_DOTS = 15;

constexpr int QUANTUM_CORES = 3, QUANTUM_SPARKS = 30, QUANTUM_RIFTS = 6, QUANTUM_RIFT_DOTS = 10;
constexpr double QUANTUM_SPARK_JITTER = 10;
const std::vector<Color> QUANTUM_SPARK_COLORS{{255, 0, 255}, {255, 255, 255}, {0, 255, 255}};

// Two discs, the body and a brighter heart, as the sun-like entities have.
void body_and_heart(Surface& screen, double cx, double cy, int size, Color body, Color heart) {
    // The larger disc must come first, or it would hide the heart. Integer division gives radii 53
    // and 40 at size 160.
    dot(screen, {cx, cy}, size / 3, body);
    dot(screen, {cx, cy}, size / 4, heart);
}

}  // namespace

void draw_cosmic_entity(Surface& screen, double cx, double cy, int size, Color, double rotation) {
    body_and_heart(screen, cx, cy, size, COSMIC_BODY, COSMIC_HEART);
    // The 1.5 * k phase keeps the rings from swelling together. The last one, k = 3, varies
    // between 0.9 and 1.1 of the size and has the colour {255, 125, 60}.
    for (int k = 0; k < COSMIC_RINGS; ++k)
        ring(screen, cx, cy, pixel(size * (0.4 + 0.2 * k + 0.1 * std::sin(0.05 * rotation + 1.5 * k))),
             {255, 215 - 30 * k, 20 * k}, 2);
    for (int i = 0; i < COSMIC_STREAMS; ++i) {
        const double angle = (45 * i + 2 * rotation) * DEG;
        for (int s = 0; s < COSMIC_STREAM_DOTS; ++s) {
            // Runs 0, 0.2 ... 0.8, never 1, so the dots lie from 0.3 to 0.7 of the size: 48 to 112
            // pixels at size 160.
            const double share = static_cast<double>(s) / COSMIC_STREAM_DOTS;
            // Falls by 30 per dot, from 255 to 135, so a stream darkens outwards while its dots
            // shrink from radius 4 to 1.
            const int v = 255 - pixel(150.0 * s / COSMIC_STREAM_DOTS);
            dot(screen, polar(cx, cy, angle, 0.3 * size + share * 0.5 * size),
                std::max(1, pixel(4 - 0.6 * s)), {v, pixel(0.8 * v), 0});
        }
    }
    // The absolute value keeps this within 0 to 1, so the halo swells from 1.2 to 1.5 times the
    // size and brightens as it grows.
    const double a = std::abs(std::sin(0.08 * rotation));
    ring(screen, cx, cy, pixel(size * (1.2 + 0.3 * a)), {pixel(100 + 100 * a), pixel(80 + 80 * a), 0}, 1);
}

void draw_voidwalker_entity(Surface& screen, double cx, double cy, int size, Color c, double rotation) {
    dot(screen, {cx, cy}, size / 2, VOID_BODY);
    for (int i = 0; i < VOID_TEARS; ++i) {
        const double angle = (60 * i + 3 * rotation) * DEG;
        for (int s = 0; s < VOID_TEAR_DOTS; ++s) {
            const double share = static_cast<double>(s) / VOID_TEAR_DOTS;
            const Vec2 at = polar(cx, cy, angle, share * 0.7 * size);
            // Drawn anew for every dot and frame, so the tears tremble around a straight ray
            // rather than moving as a whole.
            const double jitter_x = rand_real(-VOID_JITTER, VOID_JITTER);
            const double jitter_y = rand_real(-VOID_JITTER, VOID_JITTER);
            // 3 - s / 2 reaches 0 for the last two dots, which the lower bound keeps at radius 1.
            dot(screen, {at.x + jitter_x, at.y + jitter_y}, std::max(1, 3 - s / 2),
                {pixel(75 * (1 - share)), 0, pixel(130 * (1 - share))});
        }
    }
    // The rings are the only part that shows the enemy's health.
    const Color rim{pixel(0.5 * c.r), 0, pixel(0.8 * c.b)};
    // At size 180 the radii are 54, 90 and 126, each swaying by up to 10 pixels. The sway doesn't
    // scale, so at size 30 the inner ring could reach 9 - 10 = -1; the lower bound prevents that.
    for (int k = 0; k < VOID_RINGS; ++k)
        ring(screen, cx, cy,
             std::max(1, pixel(size * (0.3 + 0.2 * k) + VOID_RING_SWAY * std::sin(0.1 * rotation + k))), rim,
             1);
}

void draw_starforge_entity(Surface& screen, double cx, double cy, int size, Color, double rotation) {
    body_and_heart(screen, cx, cy, size, STAR_BODY, STAR_HEART);
    for (int i = 0; i < STAR_FLARES; ++i) {
        const double angle = (30 * i + 4 * rotation) * DEG;
        // Adding i, in radians, puts neighbouring flares out of step, each between 0.6 and 1 times
        // the size. The last dot sits at 5/6 of that length.
        const double length = size * (0.6 + 0.4 * std::abs(std::sin(0.1 * rotation + i)));
        for (int s = 0; s < STAR_FLARE_DOTS; ++s) {
            const double share = static_cast<double>(s) / STAR_FLARE_DOTS;
            dot(screen, polar(cx, cy, angle, share * length), std::max(1, pixel(4 - 3 * share)),
                {255, pixel(200 - 100 * share), pixel(50 - 30 * share)});
        }
    }
    // Shared by the four rings, so they widen together and keep their spacing.
    const double breath = 0.1 * std::abs(std::sin(0.12 * rotation));
    for (int k = 0; k < STAR_RINGS; ++k)
        ring(screen, cx, cy, pixel(size * (0.4 + 0.15 * k + breath)), {255, 150 - 20 * k, 15 * k}, 2);
}

void draw_nebula_lord_entity(Surface& screen, double cx, double cy, int size, Color, double rotation) {
    dot(screen, {cx, cy}, size / 2, NEBULA_BODY);
    // The cloud is drawn afresh every frame, so it boils.
    for (int i = 0; i < NEBULA_CLOUD_DOTS; ++i) {
        // Only distance, radius and shade are random; the dot's direction follows from i and the
        // rotation. Separate statements also fix the order of the random calls, which function
        // arguments would leave unspecified.
        const double distance = size * rand_real(0.3, 0.8);
        const int radius = rand_int(2, 6);
        const int b = rand_int(50, 150);
        dot(screen, polar(cx, cy, 0.02 * rotation + 0.3 * i, distance), radius, {b, pixel(0.7 * b), 255});
    }
    // Each dot lies 15 degrees further round and 0.04 of the size further out than the last, which
    // bends the arm into a spiral: dot 14 is 210 degrees on, at 0.76 of the size.
    for (int j = 0; j < NEBULA_ARMS; ++j)
        for (int s = 0; s < NEBULA_ARM_DOTS; ++s)
            dot(screen, polar(cx, cy, (90 * j + rotation + 15 * s) * DEG, size * (0.2 + 0.04 * s)),
                std::max(1, 3 - s / 5), {150 - 5 * s, 100 - 3 * s, 255});
}

void draw_quantum_beast_entity(Surface& screen, double cx, double cy, int size, Color, double rotation) {
    // The centres lie 0.1 of the size out but the radius is about a quarter, so the discs overlap
    // and the later ones cover part of the earlier.
    for (int p = 0; p < QUANTUM_CORES; ++p)
        dot(screen, polar(cx, cy, TAU * p / QUANTUM_CORES + 0.1 * rotation, 0.1 * size), size / 4,
            {255, 85 * p, 255});
    for (int i = 0; i < QUANTUM_SPARKS; ++i) {
        const double angle = rand_real(0, TAU);
        const double distance = rand_real(0.3 * size, 0.9 * size);
        // Added after the polar placement, so a spark can land slightly outside the 0.3 to 0.9
        // band.
        const double jitter_x = rand_real(-QUANTUM_SPARK_JITTER, QUANTUM_SPARK_JITTER);
        const double jitter_y = rand_real(-QUANTUM_SPARK_JITTER, QUANTUM_SPARK_JITTER);
        const Color color = choice(QUANTUM_SPARK_COLORS);
        const int radius = rand_int(1, 4);
        const Vec2 at = polar(cx, cy, angle, distance);
        dot(screen, {at.x + jitter_x, at.y + jitter_y}, radius, color);
    }
    for (int i = 0; i < QUANTUM_RIFTS; ++i) {
        const double angle = (60 * i + 5 * rotation) * DEG;
        for (int s = 0; s < QUANTUM_RIFT_DOTS; ++s) {
            const double share = static_cast<double>(s) / QUANTUM_RIFT_DOTS;
            // Fades from white at the centre to 25 at the last dot, where share is 0.9.
            const int grey = pixel(255 * (1 - share));
            dot(screen, polar(cx, cy, angle, share * 0.8 * size), std::max(1, 2 - s / 5), {grey, grey, grey});
        }
    }
}

}  // namespace astravex
