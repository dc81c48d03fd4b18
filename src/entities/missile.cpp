/*
 * Flies a homing missile and draws it with its trail. Each update takes a fresh list of targets,
 * keeps chasing the remembered id or picks the nearest target when that id is gone, bends the
 * velocity toward it, moves, and ages the trail. The missile holds an id and not a pointer, so the
 * enemy list may change freely between updates. The angle that update derives from the velocity is
 * what draw uses to turn the body.
 */
#include "entities/missile.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/constants.hpp"
#include "entities/enemy.hpp"

namespace astravex {
namespace {

// Dots are added one per update until 15 exist, then none until the oldest passes age 25. For dots
// that start at age 0 that means 15 updates of laying and 11 of gap, repeating every 26.
constexpr size_t MAX_TRAIL_DOTS = 15;  // with the dots' life this lays the trail in dashes
constexpr int TRAIL_MAX_AGE = 25;
constexpr Color TRAIL_COLOR{255, 150, 0};
constexpr int TRAIL_SIZE = 4;
constexpr int TRAIL_GLOW_EXTRA = 2;
constexpr double TRAIL_GLOW_SHARE = 0.3;
constexpr double OFF_FIELD_MARGIN = 50;

constexpr Color HULL_COLOR{255, 255, 0};
constexpr Color CORE_COLOR{200, 200, 240};
constexpr int CORE_RADIUS = 2;
constexpr Color FIN_COLOR{255, 150, 0};

constexpr double DEG = std::numbers::pi / 180.0;

}  // namespace

// Copies out the id and box of each enemy still in play. Leaving out the removed ones is what
// makes a missile drop a dead target, since its id no longer turns up in the search.
std::vector<MissileTarget> missile_targets(const std::vector<Enemy>& enemies) {
    std::vector<MissileTarget> targets;
    targets.reserve(enemies.size());
    for (const Enemy& e : enemies)
        if (!e.removed) targets.push_back({e.id, e.x, e.y, e.width, e.height});
    return targets;
}

Missile::Missile(double x_, double y_, std::optional<int> target_) : x(x_), y(y_), target(target_) {}

// Ties go to the earlier entry. An empty list clears the target, so the next update searches
// again.
void Missile::acquire_target(std::span<const MissileTarget> targets) {
    const auto nearest = std::min_element(targets.begin(), targets.end(), [&](const auto& a, const auto& b) {
        return std::hypot(a.x - x, a.y - y) < std::hypot(b.x - x, b.y - y);
    });
    target = nearest != targets.end() ? std::optional<int>(nearest->id) : std::nullopt;
}

// Returns false once the missile has outlived max_life_time or left the field, and true while it
// should go on flying.
bool Missile::update(std::span<const MissileTarget> targets) {
    if (++life_time > max_life_time) return false;

    auto chased = [&] {
        // An empty target equals no id, so a missile without one falls through to acquire_target.
        return std::find_if(targets.begin(), targets.end(),
                            [&](const MissileTarget& t) { return t.id == target; });
    };
    auto found = chased();
    if (found == targets.end()) {
        acquire_target(targets);
        found = chased();
    }
    // With no targets at all the steering is skipped and the missile coasts on its last velocity.
    if (found != targets.end()) {
        const double dx = found->x + found->width / 2 - x;
        const double dy = found->y + found->height / 2 - y;
        const double distance = std::hypot(dx, dy);
        // Directly on the target there is no direction to steer in, and dividing by the distance
        // would spoil the velocity.
        if (distance > 0) {
            // Turn part of the way toward the target, then keep the speed constant.
            velocity_x += (dx / distance * speed - velocity_x) * guidance_strength;
            velocity_y += (dy / distance * speed - velocity_y) * guidance_strength;
            const double length = std::hypot(velocity_x, velocity_y);
            // The blend can cancel out when the target lies straight behind, so a zero length must
            // not be divided by.
            if (length > 0) {
                velocity_x *= speed / length;
                velocity_y *= speed / length;
            }
        }
    }
    x += velocity_x;
    y += velocity_y;
    angle = std::atan2(velocity_y, velocity_x) / DEG;

    if (trail_particles.size() < MAX_TRAIL_DOTS) trail_particles.push_back({x + width / 2, y + height / 2});
    for (TrailDot& dot : trail_particles) ++dot.age;
    std::erase_if(trail_particles, [](const TrailDot& d) { return d.age > TRAIL_MAX_AGE; });

    // The missile may travel 50 pixels beyond any edge before it counts as gone, so it can swing
    // out and come back.
    return x >= -OFF_FIELD_MARGIN && x <= REF_WIDTH + OFF_FIELD_MARGIN && y >= -OFF_FIELD_MARGIN &&
           y <= REF_HEIGHT + OFF_FIELD_MARGIN;
}

Rect Missile::get_rect() const { return {static_cast<int>(x), static_cast<int>(y), width, height}; }

void Missile::draw(Surface& screen) const {
    const Color glow = scale_color(TRAIL_COLOR, TRAIL_GLOW_SHARE);
    for (const TrailDot& dot : trail_particles) {
        const double fade = 1 - static_cast<double>(dot.age) / TRAIL_MAX_AGE;
        // The dot shrinks from 4 pixels with age but keeps at least 1, since fade reaches 0 at age
        // 25 while the dot is still listed.
        const int size = std::max(1, static_cast<int>(TRAIL_SIZE * fade));
        const int px = static_cast<int>(dot.x), py = static_cast<int>(dot.y);
        fill_circle(screen, px, py, size + TRAIL_GLOW_EXTRA, glow);
        fill_circle(screen, px, py, size, scale_color(TRAIL_COLOR, fade));
    }

    // The body in the missile's own frame, nose along +x, sized from its box.
    const double nose = width / 2, notch = -(width / 4), half_h = height / 2;
    const double fin_x = std::floor(-width / 3.0), fin_root = height / 4;
    const double cx = x + width / 2, cy = y + height / 2;
    const double c = std::cos(angle * DEG), s = std::sin(angle * DEG);
    // Rotates a body point by the flight angle and then moves it to the box's centre; the order
    // matters, as turning after the move would swing it around the screen's origin.
    auto place = [&](double px, double py) { return Vec2{cx + px * c - py * s, cy + px * s + py * c}; };

    // The notch lies ahead of the two rear corners, which makes the hull an arrowhead with a
    // cut-in tail.
    const std::array<Vec2, 4> hull{place(nose, 0), place(-nose, -half_h), place(notch, 0),
                                   place(-nose, half_h)};
    fill_polygon(screen, hull, HULL_COLOR);
    fill_circle(screen, static_cast<int>(cx), static_cast<int>(cy), CORE_RADIUS, CORE_COLOR);
    // One fin each side of the centre line: every point's offset is a distance from the
    // line, and the side's sign alone puts it above or below.
    for (const double side : {-1.0, 1.0}) {
        const std::array<Vec2, 3> fin{place(fin_x, side * (half_h + 1)), place(-nose, side * half_h),
                                      place(-nose, side * fin_root)};
        fill_polygon(screen, fin, FIN_COLOR);
    }
}

}  // namespace astravex
