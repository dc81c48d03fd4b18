#pragma once
#include <memory>

#include "core/constants.hpp"
#include "core/sounds.hpp"
#include "effects/beat.hpp"
#include "effects/camera_fx.hpp"
#include "effects/sky.hpp"
#include "entities/player.hpp"
#include "platform/surface.hpp"
#include "platform/timers.hpp"
#include "play/context.hpp"
#include "play/controls.hpp"
#include "play/run.hpp"
#include "play/run_state.hpp"
#include "play/stage.hpp"

namespace astravex {

// What a session of play is made of: the canvas, the fonts, the camera, the beat, the
// sky, the run, the stage, the time they read and the Context that lends them, built and started in one
// place. The Game builds it on its sound manager and itself as the shell; the tests build
// the same one on recording players, so their start-up cannot drift from the game's.
class PlaySession {
public:
    // The same parts, by the same names, as the game hands tests.
    struct Parts {
        Context& context;
        Stage& stage;
        Run& run;
        GameTime& time;       // set by its owner: the loop at the start of each frame, or a test
        RunState& run_state;  // for scenes set up by hand; play and the screens change it through the Run
    };

    PlaySession(SoundPlayer& sound, MusicPlayer& music, Shell& shell);
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    Parts& parts() { return parts_; }

private:
    Surface canvas_{REF_WIDTH, REF_HEIGHT};
    Fonts fonts_;
    AdvancedCameraFX camera_fx_{REF_WIDTH, REF_HEIGHT};
    BeatState beat_;
    Sky sky_;
    RunState run_state_;
    std::unique_ptr<Player> player_;
    Controls controls_;
    Timers timers_;
    GameTime time_;

    Context context_;
    Stage stage_{context_, run_};
    Run run_{context_, stage_, run_state_};
    Parts parts_{context_, stage_, run_, time_, run_state_};
};

}  // namespace astravex
