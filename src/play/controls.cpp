/*
 * Reads the gamepad's axes, hat and buttons, and builds menu steps on those reads, spaced by a
 * cooldown that counts calls rather than time.
 */
#include "play/controls.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace astravex {

namespace {
constexpr int NAVIGATION_COOLDOWN_FRAMES = 15;
}  // namespace

int design_key_index(Key key) {
    static constexpr std::array<Key, 8> DESIGN_KEYS{Key::F1, Key::F2, Key::F3, Key::F4,
                                                    Key::F5, Key::F6, Key::F7, Key::F8};
    const auto* found = std::find(DESIGN_KEYS.begin(), DESIGN_KEYS.end(), key);
    return found == DESIGN_KEYS.end() ? -1 : static_cast<int>(found - DESIGN_KEYS.begin());
}

double Controls::check_gamepad_axis(int axis_index) const {
    if (!gamepad) return 0.0;
    const auto value = gamepad->axis(axis_index);
    // A value exactly at the dead zone counts as rest; past it the raw value comes back unscaled,
    // so by default readings jump from 0 to just over 0.3.
    if (!value || std::fabs(*value) <= gamepad_axis_deadzone) return 0.0;
    return *value;
}

std::pair<int, int> Controls::check_gamepad_hat(int hat_index) const {
    if (!gamepad) return {0, 0};
    return gamepad->hat(hat_index).value_or(std::make_pair(0, 0));
}

bool Controls::check_gamepad_button_pressed() const { return gamepad && gamepad->any_button(); }

Controls::Navigation Controls::handle_gamepad_navigation() {
    Navigation nav;
    if (!gamepad) return nav;
    // Counting down before the test makes a held direction repeat every 15th call: a step on call
    // 1 sets 15, and call 16 reaches 0.
    if (gamepad_nav_cooldown > 0) gamepad_nav_cooldown -= 1;
    if (gamepad_nav_cooldown <= 0) {
        const auto [hat_x, hat_y] = check_gamepad_hat(0);
        const double stick_x = check_gamepad_axis(0);
        const double stick_y = check_gamepad_axis(1);
        const double threshold = gamepad_axis_deadzone;
        // Up is +1 on the hat but negative on the stick; on a diagonal, vertical wins.
        if (hat_y == 1 || stick_y < -threshold)
            nav.up = true;
        else if (hat_y == -1 || stick_y > threshold)
            nav.down = true;
        else if (hat_x == -1 || stick_x < -threshold)
            nav.left = true;
        else if (hat_x == 1 || stick_x > threshold)
            nav.right = true;
        if (nav.up || nav.down || nav.left || nav.right) gamepad_nav_cooldown = NAVIGATION_COOLDOWN_FRAMES;
    }
    // Outside the cooldown, so a held button reports action on every call.
    nav.action = check_gamepad_button_pressed();
    return nav;
}

}  // namespace astravex
