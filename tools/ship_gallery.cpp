// Renders every look of the player ship (the sprite, the seven designs and the drawn
// stand-in) at full health, low health and invulnerable, plus the bullet looks, into PNG
// sheets magnified for inspection. Usage: ship_gallery [output folder]; run it from the
// repository root so the ship picture is found.
#include <filesystem>
#include <string>
#include <vector>

#include "audio/sound_manager.hpp"
#include "core/constants.hpp"
#include "entities/boss/boss_bullet.hpp"
#include "entities/player.hpp"
#include "gallery_kit.hpp"
#include "platform/blit.hpp"
#include "platform/draw.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/system.hpp"
#include "platform/transform.hpp"

namespace {

using namespace astravex;

constexpr int PANEL_W = 160, PANEL_H = 120;
constexpr int MAGNIFY = 3;
constexpr Color BACKDROP{12, 12, 30};

struct Pose {
    const char* label;
    int health;
    bool invulnerable;
    uint64_t ticks;
};
// Flash 0 at 0 ms, flash 1 at 100 ms; 196 ms is near the pulse's widest swell.
const std::vector<Pose> POSES{
    {"full", 100, false, 0},         {"damaged", 55, false, 0},         {"low", 30, false, 0},
    {"invuln_flash0", 100, true, 0}, {"invuln_flash1", 100, true, 100}, {"invuln_swell", 100, true, 196},
};

// One sheet: a panel per pose with the ship centred in it, then the shop's enlarged view.
void render_look(Player& player, const std::filesystem::path& file) {
    const int panels = static_cast<int>(POSES.size()) + (player.ship_design ? 1 : 0);
    Surface sheet(PANEL_W * panels, PANEL_H);
    fill(sheet, BACKDROP);
    int column = 0;
    for (const Pose& pose : POSES) {
        player.health = pose.health;
        player.invulnerable = pose.invulnerable;
        Surface panel(PANEL_W, PANEL_H);
        fill(panel, BACKDROP);
        player.x = (PANEL_W - player.width) / 2;
        player.y = (PANEL_H - player.height) / 2;
        player.draw(panel, pose.ticks);
        blit(sheet, panel, PANEL_W * column++, 0);
        line(sheet, {double(PANEL_W * column - 1), 0}, {double(PANEL_W * column - 1), PANEL_H}, GRAY);
    }
    if (player.ship_design) {
        player.health = 100;
        player.invulnerable = false;
        Surface panel(PANEL_W, PANEL_H);
        fill(panel, BACKDROP);
        player.draw_vectorial_ship(panel, PANEL_W - 20 - player.width, PANEL_H - 25 - player.height,
                                   player.width, player.height, POSES.back().ticks, 1.8);
        blit(sheet, panel, PANEL_W * column, 0);
    }
    gallery::save_png(sheet, file, MAGNIFY);
    say("Saved ", file.string());
}

void render_bullets(const std::filesystem::path& file) {
    Surface sheet(PANEL_W * 2, PANEL_H);
    fill(sheet, BACKDROP);
    Bullet laser(20, 20, 3, YELLOW);
    Bullet fire(20, 50, 3, {255, 50, 0});
    fire.is_fire_bullet = true;
    Bullet enemy(300, 80, 3, {255, 50, 50}, false);
    Bullet black(300, 100, 3, BLACK, false);
    BossBullet boss(300, 20, 3, MAGENTA, false);
    BossBullet boss_big(300, 50, 3, ORANGE, false);
    boss_big.width = 16;
    boss_big.height = 8;
    for (int frame = 0; frame < 20; ++frame) {
        laser.update();
        fire.update();
        enemy.update();
        black.update();
        boss.update();
        boss_big.update();
    }
    for (const Bullet* b : {&laser, &fire, &enemy, &black}) b->draw(sheet);
    boss.draw(sheet);
    boss_big.draw(sheet);
    gallery::save_png(sheet, file, MAGNIFY);
    say("Saved ", file.string());
}

}  // namespace

int main(int argc, char** argv) {
    const auto opened = gallery::open(argc, argv);
    if (!opened) return 1;
    const std::filesystem::path& out = *opened;
    {
        SoundManager sound;
        Player player(0, 0, sound);
        render_look(player, out / "look_sprite.png");
        for (int design = 0; design < SHIP_DESIGN_COUNT; ++design) {
            player.ship_design = design;
            render_look(player, out / ("look_design" + std::to_string(design) + ".png"));
        }
        player.ship_design.reset();
        player.ship_sprite.reset();
        player.ship_mask.reset();
        player.width = player.height = 50;  // the stand-in's box when no picture loads
        render_look(player, out / "look_fallback_dart.png");
        render_bullets(out / "bullets.png");
    }
    shutdown_platform();
    return 0;
}
