#include "shell/game.hpp"

#include <stdexcept>

#include "core/assets.hpp"
#include "core/constants.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"

namespace astravex {

namespace {

// Before anything draws from it: the sound's synthesis, then the session's sky.
GameOptions seeding_the_stream(GameOptions options) {
    if (options.seed) seed_random(*options.seed);
    return options;
}

}  // namespace

Game::Game(GameOptions game_options) : options_(seeding_the_stream(std::move(game_options))) {
    open_display();

    // The stage-1 track plays under the intro.
    sound_manager_.play_music(MusicCue::Title, FIRST_STAGE);

    open_gamepad();
    say("🐛 DEBUG: stage6_unlocked initialized as: ", parts_.context.run_state.bought.stage6);
}

Game::~Game() = default;

void Game::open_display() {
    std::string error;
    display_ = Display::open("ASTRAVEX", &error);
    if (!display_) throw std::runtime_error("could not open the game window: " + error);
    display_mode_.fullscreen = true;
    std::tie(display_mode_.WIDTH, display_mode_.HEIGHT) = display_->size();
    // The same drawing as the desktop menu's icon; without it the window keeps the default.
    if (auto icon = load_image(resource_path("assets/icon.png"), &error))
        display_->set_icon(*icon);
    else
        say("Could not load window icon: ", error);
}

void Game::open_gamepad() {
    Controls& controls = parts_.context.controls;
    controls.gamepad = Gamepad::open_first();
    if (controls.gamepad)
        say("Gamepad detected: ", controls.gamepad->name());
    else
        say("No gamepad detected. Using keyboard controls.");
}

}  // namespace astravex
