#pragma once

namespace astravex {

// The cheat mode: switched by three presses of 1 within two seconds of each other.
struct Cheats {
    bool cheat_mode_active = false;
    int cheat_key_press_count = 0;
    double cheat_key_last_press_time = 0;
    int cheat_0_mode = 0;  // which of the timer cheats the next press of 0 applies
};

}  // namespace astravex
