#pragma once
#include "play/session.hpp"
#include "screens/screens.hpp"

namespace astravex {

// The session of play with the screens outside play built on its Context: all the game
// shows, as the Game and the screens' tests build it.
class Session {
public:
    struct Parts {
        Context& context;
        Stage& stage;
        Run& run;
        Screens& screens;
        GameTime& time;
        RunState& run_state;
    };

    Session(SoundPlayer& sound, MusicPlayer& music, Shell& shell);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Parts& parts() { return parts_; }

private:
    PlaySession play_;
    Screens screens_{play_.parts().context, play_.parts().run};
    Parts parts_{play_.parts().context, play_.parts().stage,    play_.parts().run, screens_,
                 play_.parts().time,    play_.parts().run_state};
};

}  // namespace astravex
