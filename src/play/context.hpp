#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "core/sounds.hpp"
#include "effects/beat.hpp"
#include "effects/camera_fx.hpp"
#include "effects/sky.hpp"
#include "entities/player.hpp"
#include "platform/font.hpp"
#include "platform/surface.hpp"
#include "platform/timers.hpp"
#include "play/controls.hpp"
#include "play/outcome.hpp"
#include "play/run_state.hpp"
#include "play/screen_state.hpp"

namespace astravex {

// Every face and size play and the screens write in, opened once when the session starts
// (play/session.cpp): a frame never asks the font cache for one.
struct Fonts {
    // The stage clock breathes between these sizes in its last half-minute.
    static constexpr int CLOCK_BREATHING_SMALLEST = 27;
    static constexpr int CLOCK_BREATHING_LARGEST = 33;

    // The game's own bold face.
    const Font* demo_font_large = nullptr;
    const Font* demo_font_medium = nullptr;
    const Font* demo_font_small = nullptr;
    const Font* demo_font_tiny = nullptr;
    std::array<const Font*, CLOCK_BREATHING_LARGEST - CLOCK_BREATHING_SMALLEST + 1> clock_breathing{};
    const Font* clock_urgent = nullptr;
    // The continue offer and game over.
    const Font* continue_title = nullptr;
    const Font* continue_countdown = nullptr;
    const Font* continues_left = nullptr;
    const Font* continue_prompt = nullptr;
    const Font* game_over_notice = nullptr;
    const Font* game_over_prompt = nullptr;
    // The credits roll.
    const Font* roll_title = nullptr;
    const Font* roll_heading = nullptr;
    const Font* roll_plain = nullptr;
    const Font* roll_prompt = nullptr;
};

// The time play and the screens read, in the platform clock's milliseconds: set by the
// session's owner once a frame (the loop, or a test by hand), so a frame's events, update
// and draw all see one moment, even in a frame run late or caught up.
class GameTime {
public:
    void set_ms(uint64_t ms) { ms_ = ms; }
    uint64_t ms() const { return ms_; }
    double seconds() const { return static_cast<double>(ms_) / 1000.0; }

private:
    uint64_t ms_ = 0;
};

class Run;

// What the stage, the run and the screens may ask of the shell that owns them: the screen
// now shown, and to hear what happened there. The shell's flow table decides what follows,
// once the step that reported is over: the reporter goes on in the screen it was in.
class Shell {
public:
    virtual ScreenState state() const = 0;
    virtual void report(Outcome outcome) = 0;

protected:
    ~Shell() = default;
};

// Everything the stage and the screens draw with, sound with and read, lent by the shell
// for the program's whole run. The player is held by its slot: a new run builds a new ship.
struct Context {
    Surface& screen;
    const Fonts& fonts;
    SoundPlayer& sound;
    MusicPlayer& music;
    AdvancedCameraFX& camera_fx;
    BeatState& beat;
    Sky& sky;
    const RunState& run_state;  // read only, like the run: it changes through the Run's operations
    std::unique_ptr<Player>& player;
    Controls& controls;
    Timers& timers;
    Shell& shell;
    const GameTime& time;
    const Run& run;

    Player& ship() const { return *player; }
};

}  // namespace astravex
