#pragma once
#include <array>
#include <string>
#include <vector>

namespace astravex {

// The three-phase intro (studio, title, stage 1) and the farewell that ends the program.
struct IntroState {
    double intro_start_time = 0;
    int intro_phase = 0;
    std::array<double, 3> intro_phase_duration{5.6, 4.5, 3.0};
    // Zero until the intro is entered from play; from then on its last phase waits for a key.
    double intro_phase_start_time = 0;

    std::vector<std::string> bye_messages{"BYE", "COWARD", "SERIOUSLY?", "NOW?", "TIRED?"};
    std::string selected_bye_message;
    double bye_start_time = 0;
    bool fade_started = false;
};

}  // namespace astravex
