#include <array>
#include <cmath>
#include <optional>

#include "core/constants.hpp"
#include "entities/player.hpp"
#include "entities/ship_designs.hpp"
#include "platform/blit.hpp"
#include "platform/draw.hpp"
#include "platform/transform.hpp"

namespace astravex {
namespace {

static_assert(DESIGN_DRAWERS.size() == SHIP_DESIGN_COUNT);

constexpr Color TRAIL_COLOR{100, 150, 255};
constexpr int TRAIL_WIDTH = 4;

// Colours follow health out of the base 100, not out of the shop's raised maximum.
constexpr double FULL_HEALTH = 100.0;
constexpr double HEALTHY_FRACTION = 0.7;
constexpr double DAMAGED_FRACTION = 0.4;

constexpr uint64_t FLASH_MS = 100;
constexpr double PULSE_RATE = 8.0;  // radians per second
constexpr double PULSE_GROWTH = 0.1;

constexpr int OUTLINE_PAD = 2;  // the outline layer is this much larger on every side

constexpr int DART_NOSE_SETBACK = 15;
constexpr int DART_WING_HALF = 10;
constexpr int DART_TAIL_HALF = 5;
constexpr int DART_EDGE_WIDTH = 2;

double health_fraction(int health) { return health / FULL_HEALTH; }

// Invulnerability flashes in 100 ms steps: 0 then 1 then 0 ...
int flash_phase(uint64_t now_ms) { return static_cast<int>((now_ms / FLASH_MS) % 2); }

double pulse_scale(bool invulnerable, uint64_t now_ms) {
    if (!invulnerable) return 1.0;
    const double p = (std::sin(static_cast<double>(now_ms) / 1000.0 * PULSE_RATE) + 1.0) / 2.0;
    return 1.0 + PULSE_GROWTH * p;
}

// A one-pixel rim hugging the sprite's silhouette: its mask painted at the eight
// neighbouring offsets on a padded layer that sits under the sprite.
void draw_outlined(Surface& screen, const Surface& sprite, int draw_x, int draw_y, Color outline) {
    const Surface silhouette = Mask::from_surface(sprite).to_surface(outline);
    Surface layer(sprite.width() + 2 * OUTLINE_PAD, sprite.height() + 2 * OUTLINE_PAD);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) blit(layer, silhouette, OUTLINE_PAD + dx, OUTLINE_PAD + dy);
    blit(screen, layer, draw_x - OUTLINE_PAD, draw_y - OUTLINE_PAD);
    blit(screen, sprite, draw_x, draw_y);
}

// The sprite gets a rim in its main colour once damaged or while invulnerable.
std::optional<Color> sprite_outline_color(const Player& player, uint64_t now_ms) {
    if (!player.invulnerable && health_fraction(player.health) > HEALTHY_FRACTION) return std::nullopt;
    return player.get_ship_colors(now_ms).first;
}

// The sprite look; while invulnerable it swells about its centre.
void draw_sprite(Surface& screen, const Player& player, double scale_factor, uint64_t now_ms) {
    const Surface& sprite = *player.ship_sprite;
    std::optional<Surface> swollen;
    int draw_x = player.x, draw_y = player.y;
    if (player.invulnerable) {
        swollen = scale(sprite, static_cast<int>(player.width * scale_factor),
                        static_cast<int>(player.height * scale_factor));
        draw_x -= (swollen->width() - player.width) / 2;
        draw_y -= (swollen->height() - player.height) / 2;
    }
    const Surface& drawn = swollen ? *swollen : sprite;
    blit(screen, drawn, draw_x, draw_y);
    const std::optional<Color> outline = sprite_outline_color(player, now_ms);
    if (outline && player.ship_mask) draw_outlined(screen, drawn, draw_x, draw_y, *outline);
}

// The drawn stand-in when the sprite could not be loaded: a dart in the health colour.
void draw_dart(Surface& screen, const Player& player, uint64_t now_ms) {
    const Color color = player.get_ship_colors(now_ms).first;
    const double left = player.x, right = player.x + player.width;
    const double cy = player.y + player.height / 2;
    const std::array<Vec2, 5> dart{{{right, cy},
                                    {right - DART_NOSE_SETBACK, cy - DART_WING_HALF},
                                    {left, cy - DART_TAIL_HALF},
                                    {left, cy + DART_TAIL_HALF},
                                    {right - DART_NOSE_SETBACK, cy + DART_WING_HALF}}};
    fill_polygon(screen, dart, color);
    polygon(screen, dart, WHITE, DART_EDGE_WIDTH);
}

}  // namespace

std::pair<Color, Color> Player::get_ship_colors(uint64_t now_ms) const {
    if (invulnerable) return flash_phase(now_ms) == 0 ? std::pair{WHITE, YELLOW} : std::pair{YELLOW, WHITE};
    const double fraction = health_fraction(health);
    if (fraction > HEALTHY_FRACTION) return {Color{0, 255, 255}, Color{255, 0, 255}};
    if (fraction > DAMAGED_FRACTION) return {YELLOW, ORANGE};
    return {RED, ORANGE};
}

void Player::draw_vectorial_ship(Surface& screen, double box_x, double box_y, double box_width,
                                 double box_height, uint64_t now_ms, double scale_factor) const {
    if (!ship_design) return;
    const double w = box_width * scale_factor;
    const double h = box_height * scale_factor;
    // An enlarged design keeps the box's right and bottom edges and grows up and to the
    // left (the shop's layout counts on this).
    const double cx = box_x + box_width - w / 2;
    const double cy = box_y + box_height - h / 2;
    const auto [main, accent] = get_ship_colors(now_ms);
    DESIGN_DRAWERS.at(static_cast<size_t>(*ship_design))(screen, cx, cy, w, h, main, accent, now_ms);
}

void Player::draw(Surface& screen, uint64_t now_ms) const {
    // The trail and exhaust stay on screen while the ship itself is hidden by its explosion.
    trail.draw(screen, TRAIL_COLOR, TRAIL_WIDTH);
    for (const auto& particle : engine_particles) particle.draw(screen);
    if (!visible) return;

    const double scale_factor = pulse_scale(invulnerable, now_ms);
    if (ship_design) {
        draw_vectorial_ship(screen, x, y, width, height, now_ms, scale_factor);
    } else if (ship_sprite) {
        draw_sprite(screen, *this, scale_factor, now_ms);
    } else {
        draw_dart(screen, *this, now_ms);
    }
    for (const auto& bullet : bullets) bullet.draw(screen);
}

}  // namespace astravex
