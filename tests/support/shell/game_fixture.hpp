#pragma once
#include <memory>

#include "platform/clock.hpp"
#include "shell/game.hpp"
#include "support/headless.hpp"
#include "support/screens/world.hpp"
#include "support/virtual_pad.hpp"

namespace astravex::testing {

// A real Game on the dummy video and audio drivers, with a manual clock, a seeded
// generator and, on request, a virtual gamepad attached before the game looks for one.
class GameFixture : public HeadlessTest {
protected:
    void TearDown() override;

    // Builds the game; tests that need a gamepad call with_gamepad() first.
    void start_game();
    void with_gamepad(int hats = 1) { pad_ = std::make_unique<VirtualPad>(hats); }
    VirtualPad& pad() { return *pad_; }
    void unplug_gamepad() { pad_.reset(); }

    Game& game() { return *game_; }
    // A game's parts and screen, reached as a WorldTest reaches a world's.
    GameParts& parts() { return game_->parts(); }
    // The platform's clock moves, and the game's time with it, as its next frame would see.
    void advance(double seconds) {
        HeadlessTest::advance(seconds);
        parts().time.set_ms(ticks_ms());
    }
    ScreenState state() const { return game_->state(); }
    void go_to(ScreenState next) { game_->go_to(next); }

    // Puts a real key press into the platform queue for the next frame to take; a
    // non-zero `repeat` makes it one of the repeats the platform sends for a held key.
    static void push_key(int sdl_keycode, int repeat = 0);

    bool program_ended = false;

private:
    std::unique_ptr<VirtualPad> pad_;
    std::unique_ptr<Game> game_;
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
