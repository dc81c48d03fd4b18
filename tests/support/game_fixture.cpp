/*
 * Builds and dismantles the surroundings of a test that runs a real game. SetUp prepares the
 * platform, clock, random seed, keys and output capture; start_game comes after it, and any
 * gamepad must be attached in between. TearDown undoes this in reverse dependency order, with the
 * platform last.
 */
#include "support/game_fixture.hpp"

#include <SDL.h>

#include <iostream>

#include "platform/clock.hpp"
#include "platform/keyboard.hpp"
#include "platform/random.hpp"
#include "platform/system.hpp"

namespace astravex::testing {

VirtualPad::VirtualPad(int hats) {
    device_index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, hats);
    // A throw here means the destructor never runs, so nothing is left half attached.
    if (device_index_ < 0) throw std::runtime_error(SDL_GetError());
    joystick_ = SDL_JoystickOpen(device_index_);
}

VirtualPad::~VirtualPad() {
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    if (device_index_ >= 0) SDL_JoystickDetachVirtual(device_index_);
}

void VirtualPad::set_button(int index, bool held) {
    SDL_JoystickSetVirtualButton(joystick_, index, held ? 1 : 0);
    SDL_JoystickUpdate();
}

void VirtualPad::set_axis(int index, double value) {
    // The two halves scale differently because Sint16 reaches -32768 but only 32767: -1.0 gives
    // -32768 and 1.0 gives 32767. Values outside that range do not fit.
    SDL_JoystickSetVirtualAxis(joystick_, index,
                               static_cast<Sint16>(value < 0 ? value * 32768 : value * 32767));
    SDL_JoystickUpdate();
}

void VirtualPad::set_hat(int x, int y) {
    Uint8 v = SDL_HAT_CENTERED;
    // Directions combine as bits, so (1, 1) gives right and up together.
    if (x > 0) v |= SDL_HAT_RIGHT;
    if (x < 0) v |= SDL_HAT_LEFT;
    if (y > 0) v |= SDL_HAT_UP;
    if (y < 0) v |= SDL_HAT_DOWN;
    SDL_JoystickSetVirtualHat(joystick_, 0, v);
    SDL_JoystickUpdate();
}

void GameFixture::SetUp() {
    std::string error;
    ASSERT_TRUE(init_platform(true, &error)) << error;
    use_manual_clock(FIXTURE_START_MS);
    seed_random(FIXTURE_SEED);
    set_test_keys({});
    ::testing::internal::CaptureStdout();
    capturing_ = true;
}

void GameFixture::start_game() {
    GameOptions options;
    options.on_program_end = [this] { program_ended = true; };
    game_ = std::make_unique<Game>(std::move(options));
    // Pumping first brings waiting system events into the queue, so the flush removes them and the
    // first frame sees only what the test sends.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void GameFixture::TearDown() {
    // The failure reports were printed while the game's output was being captured: show
    // them, with what the game printed, so a failing test can be read.
    if (capturing_) {
        const std::string captured = ::testing::internal::GetCapturedStdout();
        if (HasFailure()) std::cerr << captured;
    }
    // The game and the pad go while SDL is still running, since closing the joystick needs it.
    game_.reset();
    pad_.reset();
    clear_test_keys();
    use_real_clock();
    shutdown_platform();
}

void GameFixture::advance(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest millisecond: 0.0016 s becomes 2.1 and moves
    // the clock by 2. Negative values must not be passed.
    advance_manual_clock(static_cast<uint64_t>(seconds * 1000 + 0.5));
}

Event GameFixture::key_down(Key key) {
    Event event;
    event.type = EventType::KeyDown;
    event.key = key;
    return event;
}

Event GameFixture::other_event() { return Event{}; }

void GameFixture::push_key(int sdl_keycode, int repeat) {
    SDL_Event raw{};
    raw.type = SDL_KEYDOWN;
    raw.key.repeat = static_cast<Uint8>(repeat);
    raw.key.keysym.sym = sdl_keycode;
    raw.key.keysym.scancode = SDL_GetScancodeFromKey(sdl_keycode);
    SDL_PushEvent(&raw);
}

std::string GameFixture::take_output() {
    // Reading ends the capture, so a new one starts at once for later output and for TearDown.
    std::string out = ::testing::internal::GetCapturedStdout();
    ::testing::internal::CaptureStdout();
    return out;
}

}  // namespace astravex::testing
