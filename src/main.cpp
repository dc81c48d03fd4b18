/*
 * Sets up output, platform and audio, then runs the game; a failed platform start or a standard
 * exception ends in a stderr message and exit status 1.
 */
#include <cstdio>
#include <exception>
#include <string>

#include "platform/console.hpp"
#include "platform/log.hpp"
#include "platform/system.hpp"
#include "shell/game.hpp"

int main() {
    astravex::connect_standard_output();
    std::string error;
    if (!astravex::init_platform(false, &error)) {
        std::fprintf(stderr, "ASTRAVEX cannot start: no display available (%s)\n", error.c_str());
        return 1;
    }
    astravex::open_audio();
    astravex::say("Boss class imported from modular architecture");
    try {
        // Constructed inside the try, so a throwing constructor reaches the same handler as run().
        astravex::Game game;
        game.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ASTRAVEX cannot start: %s\n", e.what());
        return 1;
    }
}
