#include "screens/session.hpp"

namespace astravex {

// The session opens on the intro, timed from its start.
Session::Session(SoundPlayer& sound, MusicPlayer& music, Shell& shell) : play_(sound, music, shell) {
    screens_.enter(ScreenState::Intro, ScreenState::Intro);
}

}  // namespace astravex
