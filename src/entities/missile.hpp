#pragma once
#include <optional>
#include <span>
#include <vector>

#include "platform/draw.hpp"
#include "platform/surface.hpp"

namespace astravex {

class Enemy;

// Something a missile may chase: its id and its box. The caller lists the current
// candidates every frame, so a missile never holds on to an object that may be gone.
struct MissileTarget {
    int id;
    double x, y;
    int width, height;
};
// Enemies number themselves from 1; the boss answers to this id.
constexpr int BOSS_TARGET_ID = 0;

// The live enemies as missile targets, in list order, skipping those marked removed.
std::vector<MissileTarget> missile_targets(const std::vector<Enemy>& enemies);

// A homing missile: flies at a constant speed, turning part of the way toward its
// target's centre every frame, and picks the nearest target again when its own is gone.
class Missile {
public:
    Missile(double x, double y, std::optional<int> target = std::nullopt);

    // One frame of flight. False when the missile has burnt out or left the play area.
    bool update(std::span<const MissileTarget> targets);
    // Chases the target whose top-left corner is nearest to the missile's (the earlier
    // on ties); none when the list is empty.
    void acquire_target(std::span<const MissileTarget> targets);
    bool has_target() const { return target.has_value(); }
    Rect get_rect() const;
    void draw(Surface& screen) const;

    struct TrailDot {
        double x, y;
        int age = 0;
    };

    bool removed = false;
    double x, y;
    int width = 8, height = 4;
    double speed = 7.8;
    std::optional<int> target;  // the chased target's id
    double velocity_x = 7.8, velocity_y = 0;
    double angle = 0;  // heading in degrees, for drawing
    std::vector<TrailDot> trail_particles;
    int life_time = 0;
    int max_life_time = 300;
    double guidance_strength = 0.4;
};

}  // namespace astravex
