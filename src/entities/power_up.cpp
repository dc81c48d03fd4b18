#include "entities/power_up.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/constants.hpp"
#include "platform/draw.hpp"
#include "platform/font.hpp"
#include "platform/log.hpp"

namespace astravex {
namespace {

struct TokenLook {
    std::string_view power_type;
    Color disc;
    const char* letter;
    Color letter_color;
};
// Black on the yellow disc: white would not read.
constexpr std::array<TokenLook, 4> TOKEN_LOOKS{{
    {"health", GREEN, "H", WHITE},
    {"invulnerability", YELLOW, "I", BLACK},
    {"spread_shot", MAGENTA, "S", WHITE},
    {"ship_change", CYAN, "C", WHITE},
}};

const TokenLook* look_of(std::string_view power_type) {
    const auto found = std::find_if(TOKEN_LOOKS.begin(), TOKEN_LOOKS.end(),
                                    [&](const TokenLook& look) { return look.power_type == power_type; });
    return found != TOKEN_LOOKS.end() ? &*found : nullptr;
}

constexpr double PULSE_STEP = 0.1;
constexpr double PULSE_RATE = 5;
constexpr double PULSE_DEPTH = 0.2;
constexpr int BASE_RADIUS = 15;
constexpr int RIM_WIDTH = 2;
constexpr int LETTER_SIZE = 24;
constexpr std::array<int, 3> GLOW_ALPHAS{80, 55, 30};
constexpr int GLOW_GAP = 3, GLOW_STEP = 2, GLOW_WIDTH = 2;

}  // namespace

PowerUp::PowerUp(int x_, int y_, std::string power_type_) : x(x_), y(y_), power_type(std::move(power_type_)) {
    if (!look_of(power_type)) say("Unknown power-up kind \"", power_type, "\"; it will not be drawn");
}

void PowerUp::update() {
    x -= speed;
    pulse_timer += PULSE_STEP;
}

int PowerUp::radius() const {
    return static_cast<int>(BASE_RADIUS * (1 + PULSE_DEPTH * std::sin(pulse_timer * PULSE_RATE)));
}

void PowerUp::draw(Surface& screen) const {
    const TokenLook* look = look_of(power_type);
    if (!look) return;
    const int r = radius();
    const int cx = x + width / 2, cy = y + height / 2;
    fill_circle(screen, cx, cy, r, look->disc);
    circle(screen, cx, cy, r, WHITE, RIM_WIDTH);
    draw_text_centered(screen, get_font("", LETTER_SIZE), look->letter, look->letter_color, cx, cy);
    // Translucent rings laid straight over the canvas look the same as separate layers.
    for (size_t i = 0; i < GLOW_ALPHAS.size(); ++i) {
        const int glow_radius = r + GLOW_GAP + GLOW_STEP * static_cast<int>(i);
        circle(screen, cx, cy, glow_radius, look->disc.with_alpha(GLOW_ALPHAS[i]), GLOW_WIDTH);
    }
}

}  // namespace astravex
