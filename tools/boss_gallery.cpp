// Renders the boss of every stage as the game shows it: on a still of its stage's sky,
// mid-fight with bullets of its patterns in flight, its health bar at a telling level,
// plus the drawn forms used when no picture loads and a hit flash. Usage:
// boss_gallery [output folder]; run it from the repository root so the pictures are found.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "audio/sound_manager.hpp"
#include "core/constants.hpp"
#include "entities/boss/boss.hpp"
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

// The row colours of each stage's sky at its first frame (p = row / canvas height), a
// close enough stand-in for judging the boss against it.
using SkyRow = std::function<Color(double)>;
const std::vector<SkyRow> SKIES{
    [](double p) {
        return Color{0, 0, int(50 * (1 - p))};
    },
    [](double) { return BLACK; },
    [](double p) {
        const int pp = int(30 * (1 - p)), c = int(20 * p);
        return Color{pp, c, pp + c};
    },
    [](double p) {
        const int b = int(40 * (1 - p));
        return Color{0, b / 3, b};
    },
    [](double p) {
        return Color{int(80 * (1 - 0.8 * p)), int(10 * (1 - p)), int(20 * (1 - 0.5 * p))};
    },
    [](double p) {
        return Color{int(20 + 40 * p), int(5 + 15 * p), int(40 + 60 * p)};
    },
};

struct Scene {
    const char* file;
    int stage;
    bool drawn;     // drop the picture to show the drawn form
    double health;  // share of the maximum
    int pattern;    // the pattern fired in the frames before the still
    bool flash;     // a hit on the still's frame
};
const std::vector<Scene> SCENES{
    {"stage1.png", 1, false, 1.0, 0, false},     {"stage2.png", 2, false, 0.8, 1, false},
    {"stage3.png", 3, false, 0.45, 2, false},    {"stage4.png", 4, false, 0.3, 3, true},
    {"stage5.png", 5, false, 0.2, 2, false},     {"stage6_drawn.png", 6, true, 0.6, 1, false},
    {"stage2_drawn.png", 2, true, 0.4, 2, true}, {"stage6_drawn_flash.png", 6, true, 0.2, 3, true},
};

void paint_sky(Surface& canvas, int stage) {
    for (int y = 0; y < REF_HEIGHT; ++y)
        hline(canvas, 0, REF_WIDTH - 1, y, SKIES[size_t(stage - 1)](double(y) / REF_HEIGHT));
}

Surface render(const Scene& scene, SoundManager& sound) {
    Boss boss(REF_WIDTH + 100, REF_HEIGHT / 2, sound, scene.stage);
    if (scene.drawn) {
        boss.boss_image.reset();
        boss.original_image.reset();
        boss.collision_mask.reset();
        boss.bullet_spawn_points = left_edge_spawn_points(nullptr);
    }
    for (int frame = 0; frame < 230; ++frame) boss.update();  // in, and settled at the top
    boss.attack_pattern = scene.pattern;
    boss.shoot_timer = 0;
    for (int frame = 0; frame < 90; ++frame) boss.update();
    boss.health = int(boss.max_health * scene.health);
    if (scene.flash) boss.take_damage(1);
    Surface canvas(REF_WIDTH, REF_HEIGHT);
    paint_sky(canvas, scene.stage);
    boss.draw(canvas);
    return canvas;
}

}  // namespace

int main(int argc, char** argv) {
    const auto opened = gallery::open(argc, argv);
    if (!opened) return 1;
    const std::filesystem::path& out = *opened;
    {
        SoundManager sound;
        // Every scene at full size, and all of them at half size on one contact sheet.
        constexpr int COLUMNS = 2;
        const int rows = (int(SCENES.size()) + COLUMNS - 1) / COLUMNS;
        Surface sheet(REF_WIDTH / 2 * COLUMNS, REF_HEIGHT / 2 * rows);
        fill(sheet, GRAY);
        for (size_t i = 0; i < SCENES.size(); ++i) {
            const Surface canvas = render(SCENES[i], sound);
            gallery::save_png(canvas, out / ("boss_" + std::string(SCENES[i].file)));
            blit(sheet, smooth_scale(canvas, REF_WIDTH / 2, REF_HEIGHT / 2), int(i % COLUMNS) * REF_WIDTH / 2,
                 int(i / COLUMNS) * REF_HEIGHT / 2);
        }
        gallery::save_png(sheet, out / "boss_sheet.png");
    }
    shutdown_platform();
    return 0;
}
