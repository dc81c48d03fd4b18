#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/events.hpp"
#include "platform/gamepad.hpp"

namespace astravex {

// F1..F8 choose the ship's look: the index of such a key (0..7), or -1 for any other key.
int design_key_index(Key key);

class Player;
// Gives the ship the look of that key and answers the design (nothing: the sprite).
std::optional<int> choose_ship_design(Player& player, int key_index, std::string_view sprite_label);

// The gamepad as play and the screens read it: every read answers "nothing" when there
// is no pad. The stick counts only past the dead zone.
class Controls {
public:
    double check_gamepad_axis(int axis_index) const;
    std::pair<int, int> check_gamepad_hat(int hat_index = 0) const;
    bool check_gamepad_button_pressed() const;

    // One step of menu navigation from the D-pad or the stick, at most one direction, then
    // a pause of some frames before the next; and whether a button is held.
    struct Navigation {
        bool up = false, down = false, left = false, right = false, action = false;
    };
    Navigation handle_gamepad_navigation();

    std::unique_ptr<Gamepad> gamepad;
    double gamepad_axis_deadzone = 0.3;
    int gamepad_nav_cooldown = 0;
};

}  // namespace astravex
