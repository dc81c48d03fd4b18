#pragma once
#include <array>

#include "core/color.hpp"
#include "platform/surface.hpp"

namespace astravex {

enum class PowerUpKind { Health, Invulnerability, SpreadShot, ShipChange };
// Every kind, each as likely to drift in as the others.
constexpr std::array<PowerUpKind, 4> POWER_UP_KINDS{PowerUpKind::Health, PowerUpKind::Invulnerability,
                                                    PowerUpKind::SpreadShot, PowerUpKind::ShipChange};

// A collectable token drifting in from the right: a pulsing, lettered, glowing disc. The
// ship applies its effect; the token only moves and draws.
class PowerUp {
public:
    PowerUp(int x, int y, PowerUpKind power_type);

    void update();
    void draw(Surface& screen) const;
    // The disc's radius now: it breathes between 12 and 18 pixels.
    int radius() const;

    bool removed = false;
    int x, y;
    int width = 30, height = 30;
    PowerUpKind power_type;
    int speed = 2;
    double pulse_timer = 0;
};

}  // namespace astravex
