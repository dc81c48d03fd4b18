#pragma once
#include "play/session.hpp"
#include "screens/screens.hpp"

namespace astravex {

// The session of play with the screens outside play built on its Context: all the game
// shows, as the Game and the screens' tests build it.
class Session {
public:
    // The session of play's parts and the screens.
    struct Parts : PlaySession::Parts {
        Screens& screens;
    };

    Session(SoundPlayer& sound, MusicPlayer& music, Shell& shell);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Parts& parts() { return parts_; }

private:
    PlaySession play_;
    Screens screens_{play_.parts().context, play_.parts().run};
    Parts parts_{play_.parts(), screens_};
};

}  // namespace astravex
