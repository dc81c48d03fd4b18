/*
 * Paints one frame of the boss from its current state and changes none of it. draw sets the layer
 * order, and draw_body picks the sprite or one of two shapes built from circles and polygons.
 * Those shapes take their size from pulse_timer and their turn from rotation, which are only read
 * here, so their motion depends on both being advanced between frames.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/constants.hpp"
#include "entities/boss/boss.hpp"
#include "platform/blit.hpp"
#include "platform/font.hpp"
#include "platform/random.hpp"

// The boss's looks: its picture, red for a moment after each hit, or without one a drawn
// star (stage 2) or hexagon; its exhaust, bullets and health bar.
namespace astravex {
namespace {

constexpr int BAR_WIDTH = 400, BAR_HEIGHT = 20, BAR_TOP = 30, BAR_BORDER = 2;
constexpr int LABEL_Y = 15, LABEL_SIZE = 24;
constexpr Color BAR_BACK{50, 0, 0};
constexpr double BAR_GREEN_ABOVE = 0.5, BAR_YELLOW_ABOVE = 0.25;

constexpr Color STAR_COLOR{150, 0, 100};
constexpr std::array<Color, 3> STAR_CORES{{{255, 0, 150}, {200, 0, 255}, {255, 100, 0}}};
constexpr Color STAR_SPARK{255, 0, 150};
constexpr std::array<Color, 4> ADVANCED_CORES{{WHITE, YELLOW, {255, 100, 0}, RED}};

constexpr double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// A point `radius` from the centre at angle `a` in radians, y pointing down the canvas.
Vec2 on_circle(double cx, double cy, double radius, double a) {
    return {cx + radius * std::cos(a), cy + radius * std::sin(a)};
}

}  // namespace

// Later layers cover earlier ones: exhaust lies behind the body, bullets pass in front of it, and
// the health bar stays on top of everything.
void Boss::draw(Surface& screen) const {
    for (const BossParticle& particle : engine_particles) particle.draw(screen);
    draw_body(screen);
    for (const BossBullet& bullet : bullets) bullet.draw(screen);
    draw_health_bar(screen);
}
void Boss::draw_body(Surface& screen) const {
    // flash_image is dereferenced without a test of its own, so it must be set whenever boss_image
    // is.
    if (boss_image) {
        const int left = static_cast<int>(x), top = static_cast<int>(y);
        if (damage_flash_timer > 0)
            blit(screen, *flash_image, left, top);
        else
            blit(screen, *boss_image, left, top);
        return;
    }
    const double cx = x + WIDTH / 2, cy = y + HEIGHT / 2;
    if (stage == 2)
        draw_stage2_boss(screen, cx, cy);
    else
        draw_advanced_boss(screen, cx, cy);
}
// Eight corners 45 degrees apart alternate between the full radius and 0.7 of it, which makes a
// four-pointed star. The pulse swings the radius about 15 % either side of 60 pixels.
void Boss::draw_stage2_boss(Surface& screen, double cx, double cy) const {
    const double p = 1 + 0.15 * std::sin(6 * pulse_timer);
    const int size = static_cast<int>(60 * p);
    std::array<Vec2, 8> star;
    for (size_t i = 0; i < star.size(); ++i)
        star[i] = on_circle(cx, cy, i % 2 == 0 ? size : 0.7 * size,
                            radians(45.0 * static_cast<double>(i) + rotation));
    fill_polygon(screen, star, damage_flash_timer > 0 ? WHITE : STAR_COLOR);
    polygon(screen, star, WHITE, 4);
    for (int i = 0; i < static_cast<int>(STAR_CORES.size()); ++i) {
        // The cores have base radii of 20, 15 and 10 and sit 0, 15 and 30 pixels from the centre;
        // each swells by up to 30 % at its own rate, so they drift out of step.
        const int radius = static_cast<int>((20 - 5 * i) * (1 + 0.3 * std::sin((4 + i) * pulse_timer)));
        // The cores line up along a direction that turns far slower than the star.
        const Vec2 c = on_circle(cx, cy, 15 * i, 0.01 * rotation);
        fill_circle(screen, static_cast<int>(c.x), static_cast<int>(c.y), radius,
                    STAR_CORES[static_cast<size_t>(i)]);
    }
    // Offsets are drawn afresh on every call, so the sparks flicker instead of moving. Their
    // number grows with the phase: 3, then 6, and so on.
    for (int i = 0; i < 3 * phase; ++i) {
        const int dx = rand_int(-size, size);
        const int dy = rand_int(-size, size);
        fill_circle(screen, static_cast<int>(cx) + dx, static_cast<int>(cy) + dy, 3, STAR_SPARK);
    }
}
// The outer ring turns at twice the rotation and the hexagon at once the rotation the other way.
// The hexagon's radius follows the ring's, so both pulse together. A hit whitens the ring and the
// hexagon's fill, but not the cores.
void Boss::draw_advanced_boss(Surface& screen, double cx, double cy) const {
    const double p = 1 + 0.2 * std::sin(8 * pulse_timer);
    const int base = static_cast<int>(80 * p);
    const bool flashing = damage_flash_timer > 0;
    std::array<Vec2, 12> ring;
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i] = on_circle(cx, cy, base, radians(30.0 * static_cast<double>(i) + 2 * rotation));
    polygon(screen, ring, flashing ? WHITE : CYAN, 5);
    std::array<Vec2, 6> hexagon;
    for (size_t i = 0; i < hexagon.size(); ++i)
        hexagon[i] = on_circle(cx, cy, 0.6 * base, radians(60.0 * static_cast<double>(i) - rotation));
    fill_polygon(screen, hexagon, flashing ? WHITE : YELLOW);
    polygon(screen, hexagon, WHITE, 3);
    // The discs share one centre and shrink from 40 to 16 before the pulse, so the largest must
    // come first or it would hide the others.
    for (int i = 0; i < static_cast<int>(ADVANCED_CORES.size()); ++i)
        fill_circle(screen, static_cast<int>(cx), static_cast<int>(cy), static_cast<int>((40 - 8 * i) * p),
                    ADVANCED_CORES[static_cast<size_t>(i)]);
}
// Exactly half health already shows yellow and exactly a quarter shows red, as both comparisons
// are strict. Health 30 of 60 fills 400 * 30 / 60 = 200 pixels. max_health must not be zero,
// because the width is an integer division. The border goes last so the fill cannot cover it.
void Boss::draw_health_bar(Surface& screen) const {
    const int left = (REF_WIDTH - BAR_WIDTH) / 2;
    const double ratio = static_cast<double>(health) / max_health;
    const Color bar = ratio > BAR_GREEN_ABOVE ? GREEN : ratio > BAR_YELLOW_ABOVE ? YELLOW : RED;
    fill_rect(screen, {left, BAR_TOP, BAR_WIDTH, BAR_HEIGHT}, BAR_BACK);
    // Whole-number arithmetic: a real ratio times 400 can land a hair below the width.
    fill_rect(screen, {left, BAR_TOP, BAR_WIDTH * health / max_health, BAR_HEIGHT}, bar);
    rect(screen, {left, BAR_TOP, BAR_WIDTH, BAR_HEIGHT}, WHITE, BAR_BORDER);
    draw_text_centered(screen, get_font("", LABEL_SIZE), "BOSS", WHITE, REF_WIDTH / 2, LABEL_Y);
}

}  // namespace astravex
