#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/events.hpp"
#include "shell/game.hpp"

namespace astravex {
// Failing checks on a state print its text, not a number.
inline void PrintTo(ScreenState state, std::ostream* out) { *out << state_name(state); }
}  // namespace astravex

namespace astravex::testing {

constexpr uint64_t FIXTURE_START_MS = 1'000'000;
constexpr uint64_t FIXTURE_SEED = 20261216;

// A virtual gamepad (SDL's virtual joystick) whose buttons, stick and D-pad a test sets.
class VirtualPad {
public:
    // A pad of the controller family; without a hat its D-pad is reported as buttons.
    explicit VirtualPad(int hats = 1);
    ~VirtualPad();
    void set_button(int index, bool held);
    void set_axis(int index, double value);  // -1.0 .. 1.0
    void set_hat(int x, int y);              // y = 1 is up

private:
    int device_index_ = -1;
    struct _SDL_Joystick* joystick_ = nullptr;
};

// A real Game on the dummy video and audio drivers, with a manual clock, a seeded
// generator and, on request, a virtual gamepad attached before the game looks for one.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the game; tests that need a gamepad call with_gamepad() first.
    void start_game();
    void with_gamepad(int hats = 1) { pad_ = std::make_unique<VirtualPad>(hats); }
    VirtualPad& pad() { return *pad_; }
    void unplug_gamepad() { pad_.reset(); }

    Game& game() { return *game_; }
    void advance(double seconds);  // moves the manual clock

    static Event key_down(Key key);
    static Event other_event();
    // Puts a real key press into the platform queue for the next frame to take; a
    // non-zero `repeat` makes it one of the repeats the platform sends for a held key.
    static void push_key(int sdl_keycode, int repeat = 0);

    // Everything the game printed since the last call.
    std::string take_output();

    bool program_ended = false;

private:
    std::unique_ptr<VirtualPad> pad_;
    std::unique_ptr<Game> game_;
    bool capturing_ = false;
};

// A fixture whose game starts at once without a gamepad.
class GameTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        start_game();
    }
};

}  // namespace astravex::testing
