/*
 * Builds the real game for a test, types into it through SDL's queue and takes it down.
 */
#include "support/shell/game_fixture.hpp"

#include <SDL.h>

namespace astravex::testing {

void GameFixture::start_game() {
    GameOptions options;
    options.on_program_end = [this] { program_ended = true; };
    game_ = std::make_unique<Game>(std::move(options));
    // Pumping first gathers what the system still holds, so the flush leaves no start-up events
    // for the first frame.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void GameFixture::TearDown() {
    // The game goes before the pad and the platform it runs on.
    game_.reset();
    pad_.reset();
    HeadlessTest::TearDown();
}

void GameFixture::push_key(int sdl_keycode, int repeat) {
    SDL_Event raw{};
    raw.type = SDL_KEYDOWN;
    raw.key.repeat = static_cast<Uint8>(repeat);
    raw.key.keysym.sym = sdl_keycode;
    raw.key.keysym.scancode = SDL_GetScancodeFromKey(sdl_keycode);
    SDL_PushEvent(&raw);
}

}  // namespace astravex::testing
