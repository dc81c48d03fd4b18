/*
 * Draws an enemy by choosing its look from a table and calling that row's function, then draws its
 * bullets on top. The lookup takes the first row that fits the requested stage and the enemy's
 * kind; stage 1, or a pair without a row, falls back to a flat shape. Table looks get a size
 * scaled by `size_scale` and a colour that follows health, while flat shapes use fixed measures
 * and colours. Drawing changes nothing in the enemy.
 */
#include <algorithm>
#include <array>
#include <optional>

#include "core/constants.hpp"
#include "entities/enemy.hpp"
#include "entities/enemy_look_kit.hpp"
#include "entities/enemy_looks.hpp"

namespace astravex {

using namespace enemy_look;

namespace {

// The look of a kind in a stage; no kind stands for every kind not named before it in
// that stage.
struct Look {
    int stage;
    // Empty means the row fits whatever kind reaches it.
    std::optional<EnemyKind> kind;
    EnemyDrawer drawer;
    int base_size;  // pixels at size_scale 1
    Color base_color;
};
// Order matters: a row without a kind must come last in its stage, or it would hide the rows after
// it. The size must match the row count too, since too few rows would still compile and leave
// zeroed entries with a null drawer. Stages 5 and 6 have no catch-all row, so a Basic enemy there
// finds nothing.
constexpr std::array<Look, 18> LOOKS{{
    {2, EnemyKind::Basic, draw_3d_tetrahedron, 112, {0, 255, 0}},
    {2, EnemyKind::Fighter, draw_3d_cube, 90, {0, 100, 255}},
    {2, std::nullopt, draw_3d_octahedron, 100, {0, 255, 255}},
    {3, EnemyKind::Basic, draw_3d_pyramid_prism, 100, {255, 0, 255}},
    {3, EnemyKind::Fighter, draw_3d_double_octahedron, 84, {255, 165, 0}},
    {3, std::nullopt, draw_3d_cube_tetrahedron, 110, {128, 255, 0}},
    {4, EnemyKind::Basic, draw_tron_light_cycle, 90, {0, 255, 255}},
    {4, EnemyKind::Fighter, draw_tron_recognizer, 75, {255, 128, 0}},
    {4, std::nullopt, draw_tron_disc, 100, {255, 0, 128}},
    {5, EnemyKind::Fighter, draw_nightmare_fighter, 90, {100, 0, 255}},
    {5, EnemyKind::Bomber, draw_nightmare_bomber, 110, {255, 0, 100}},
    {5, EnemyKind::Elite, draw_nightmare_elite, 120, {255, 100, 0}},
    {5, EnemyKind::Nightmare, draw_nightmare_ultimate, 140, {255, 0, 0}},
    {6, EnemyKind::Cosmic, draw_cosmic_entity, 160, {255, 215, 0}},
    {6, EnemyKind::Voidwalker, draw_voidwalker_entity, 180, {75, 0, 130}},
    {6, EnemyKind::Starforge, draw_starforge_entity, 200, {255, 100, 0}},
    {6, EnemyKind::NebulaLord, draw_nebula_lord_entity, 220, {150, 100, 255}},
    {6, EnemyKind::QuantumBeast, draw_quantum_beast_entity, 250, {255, 0, 255}},
}};

// Returns a pointer into the constant table, valid for the whole run, or null when no row fits. An
// Elite in stage 3 passes over the Basic and Fighter rows and gets the cube with the tetrahedron.
const Look* look_of(int stage, EnemyKind kind) {
    const auto found = std::find_if(LOOKS.begin(), LOOKS.end(), [&](const Look& look) {
        return look.stage == stage && (!look.kind || look.kind == kind);
    });
    return found != LOOKS.end() ? &*found : nullptr;
}

constexpr Color DART_EDGE{255, 100, 100};
// Flat shape measures are plain pixels, so `size_scale` has no effect on them.
constexpr double DART_REACH = 15;
constexpr int ORB_RADIUS = 15, ORB_HEART_RADIUS = 12, ORB_SPIKE_RADIUS = 20;
constexpr Color ORB_HEART{255, 200, 0};
constexpr int HEXAGON_RADIUS = 18, HEXAGON_HUB_RADIUS = 5;

}  // namespace

void draw_flat_shape(Surface& screen, const Enemy& enemy) {
    const double cx = enemy.x + enemy.width / 2;
    const double cy = enemy.y + enemy.height / 2;
    if (enemy.enemy_type == EnemyKind::Basic) {
        // With the box at (100, 50) and 40 pixels each way, cy is 70 and the corners are (100,
        // 70), (115, 55), (140, 70) and (115, 85): the wide part sits left of the middle.
        const std::array<Vec2, 4> dart{{{enemy.x, cy},
                                        {enemy.x + DART_REACH, cy - DART_REACH},
                                        {enemy.x + enemy.width, cy},
                                        {enemy.x + DART_REACH, cy + DART_REACH}}};
        fill_polygon(screen, dart, RED);
        polygon(screen, dart, DART_EDGE, 2);
    } else if (enemy.enemy_type == EnemyKind::Fighter) {
        dot(screen, {cx, cy}, ORB_RADIUS, ORANGE);
        dot(screen, {cx, cy}, ORB_HEART_RADIUS, ORB_HEART);
        // Drawn after the discs, so the spikes cross them and stand 5 pixels out of the 15 pixel
        // orb.
        for (int i = 0; i < 4; ++i)
            spoke(screen, cx, cy, (enemy.rotation + 90 * i) * DEG, 0, ORB_SPIKE_RADIUS, YELLOW, 3);
    } else {
        std::array<Vec2, 6> hexagon{};
        for (int i = 0; i < 6; ++i)
            hexagon[static_cast<size_t>(i)] = polar(cx, cy, (60 * i + enemy.rotation) * DEG, HEXAGON_RADIUS);
        fill_polygon(screen, hexagon, PURPLE);
        polygon(screen, hexagon, MAGENTA, 2);
        dot(screen, {cx, cy}, HEXAGON_HUB_RADIUS, WHITE);
    }
}

// The `stage` argument picks the look, not the enemy's own `current_stage`, so one enemy can be
// shown as it would appear elsewhere.
void Enemy::draw(Surface& screen, int stage) const {
    // A kind with no look of its own in this stage keeps its flat shape rather than
    // flying invisible.
    const Look* look = stage == 1 ? nullptr : look_of(stage, enemy_type);
    if (look) {
        // The product is truncated: a base of 90 at scale 0.75 gives 67 pixels.
        look->drawer(screen, x + width / 2, y + height / 2, pixel(look->base_size * size_scale),
                     get_health_color(look->base_color), rotation);
    } else {
        draw_flat_shape(screen, *this);
    }
    // Runs for both kinds of look, after the body, so bullets stay visible over it.
    for (const Bullet& bullet : bullets) bullet.draw(screen);
}

}  // namespace astravex
