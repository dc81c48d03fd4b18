// Renders every enemy look (stage 1's three flat shapes and the eighteen forms of stages
// 2 to 6) at full, half and low health and at a few spin angles, plus the missile and the
// four power-up tokens, into one PNG sheet magnified for inspection.
// Usage: enemy_gallery [output folder].
#include <filesystem>
#include <string>
#include <vector>

#include "audio/sound_manager.hpp"
#include "core/constants.hpp"
#include "entities/enemy.hpp"
#include "entities/missile.hpp"
#include "entities/power_up.hpp"
#include "gallery_kit.hpp"
#include "platform/blit.hpp"
#include "platform/clock.hpp"
#include "platform/draw.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/system.hpp"
#include "platform/transform.hpp"

namespace {

using namespace astravex;

constexpr int CELL = 180;
constexpr int MAGNIFY = 2;
constexpr Color BACKDROP{12, 12, 30};
// Large enough to see each form's detail, small enough that the biggest (250 px base)
// stays inside its cell.
constexpr double SIZE_SCALE = 0.45;

struct Row {
    int stage;
    EnemyKind kind;
};
const std::vector<Row> ROWS{
    {1, EnemyKind::Basic},     {1, EnemyKind::Fighter},    {1, EnemyKind::Bomber},
    {2, EnemyKind::Basic},     {2, EnemyKind::Fighter},    {2, EnemyKind::Bomber},
    {3, EnemyKind::Basic},     {3, EnemyKind::Fighter},    {3, EnemyKind::Bomber},
    {4, EnemyKind::Basic},     {4, EnemyKind::Fighter},    {4, EnemyKind::Bomber},
    {5, EnemyKind::Fighter},   {5, EnemyKind::Bomber},     {5, EnemyKind::Elite},
    {5, EnemyKind::Nightmare}, {6, EnemyKind::Cosmic},     {6, EnemyKind::Voidwalker},
    {6, EnemyKind::Starforge}, {6, EnemyKind::NebulaLord}, {6, EnemyKind::QuantumBeast},
};
struct Pose {
    int health;  // out of 10
    double rotation;
};
const std::vector<Pose> POSES{{10, 0}, {10, 25}, {10, 70}, {5, 0}, {2, 0}};

void draw_cell_frame(Surface& sheet, int column, int row) {
    rect(sheet, {column * CELL, row * CELL, CELL, CELL}, {60, 60, 80}, 1);
}

void render_enemies(Surface& sheet, SoundManager& sound) {
    for (size_t r = 0; r < ROWS.size(); ++r) {
        for (size_t p = 0; p < POSES.size(); ++p) {
            Enemy e(1, 0, 0, sound, ROWS[r].stage);
            e.enemy_type = ROWS[r].kind;
            e.size_scale = SIZE_SCALE;
            e.max_health = 10;
            e.health = POSES[p].health;
            e.rotation = POSES[p].rotation;
            e.x = static_cast<double>(p) * CELL + CELL / 2 - e.width / 2;
            e.y = static_cast<double>(r) * CELL + CELL / 2 - e.height / 2;
            e.draw(sheet, ROWS[r].stage);
            draw_cell_frame(sheet, static_cast<int>(p), static_cast<int>(r));
        }
    }
}

// The last column: the four power-up tokens, then a missile turning after a target.
void render_extras(Surface& sheet) {
    const int column = static_cast<int>(POSES.size());
    for (int i = 0; i < static_cast<int>(POWER_UP_KINDS.size()); ++i) {
        PowerUp token(column * CELL + CELL / 2 - 15, i * CELL + CELL / 2 - 15,
                      POWER_UP_KINDS[static_cast<size_t>(i)]);
        token.draw(sheet);
        draw_cell_frame(sheet, column, i);
    }
    const int row = 4;
    Missile missile(column * CELL + 20, row * CELL + 30, 1);
    const std::vector<MissileTarget> targets{{1, column * CELL + 150.0, row * CELL + 150.0, 10, 10}};
    for (int frame = 0; frame < 14; ++frame) missile.update(targets);
    missile.draw(sheet);
    draw_cell_frame(sheet, column, row);
}

}  // namespace

int main(int argc, char** argv) {
    const auto opened = gallery::open(argc, argv);
    if (!opened) return 1;
    const std::filesystem::path& out = *opened;
    {
        SoundManager sound;
        Surface sheet(CELL * (static_cast<int>(POSES.size()) + 1), CELL * static_cast<int>(ROWS.size()));
        fill(sheet, BACKDROP);
        render_enemies(sheet, sound);
        render_extras(sheet);
        gallery::save_png(sheet, out / "enemies.png", MAGNIFY);
    }
    shutdown_platform();
    return 0;
}
