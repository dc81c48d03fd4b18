#include "shell/game.hpp"

#include <stdexcept>

#include "core/assets.hpp"
#include "platform/log.hpp"

namespace astravex {

namespace {
constexpr int PLAYER_START_X = REF_WIDTH / 2 - 25;
constexpr int PLAYER_START_Y = REF_HEIGHT - 80;
constexpr double INTRO_MUSIC_VOLUME = 0.4;
}  // namespace

Game::Game(GameOptions game_options) : options(std::move(game_options)) {
    open_display();

    intro.intro_start_time = now_seconds();
    stage_clock.game_start_time = now_seconds();

    // The stage-1 track plays under the intro.
    sound_manager.start_background_music_file(INTRO_MUSIC_VOLUME);

    open_gamepad();

    player = std::make_unique<Player>(PLAYER_START_X, PLAYER_START_Y, sound_manager);
    say("🐛 DEBUG: stage6_unlocked initialized as: ", run_state.stage6_unlocked);

    sky = create_sky();

    demo_font_large = &get_font("Verdana", 120, true);
    demo_font_medium = &get_font("Verdana", 60, true);
    demo_font_small = &get_font("Verdana", 30, true);
    demo_font_tiny = &get_font("Verdana", 15, true);
}

Game::~Game() = default;

void Game::open_display() {
    std::string error;
    display = Display::open("ASTRAVEX", &error);
    if (!display) throw std::runtime_error("could not open the game window: " + error);
    fullscreen = true;
    std::tie(WIDTH, HEIGHT) = display->size();
    // The same drawing as the desktop menu's icon; without it the window keeps the default.
    if (auto icon = load_image(resource_path("assets/icon.png"), &error))
        display->set_icon(*icon);
    else
        say("Could not load window icon: ", error);
}

void Game::open_gamepad() {
    gamepad = Gamepad::open_first();
    if (gamepad)
        say("Gamepad detected: ", gamepad->name());
    else
        say("No gamepad detected. Using keyboard controls.");
}

}  // namespace astravex
