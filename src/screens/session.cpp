#include "screens/session.hpp"

namespace astravex {

// The intro is timed from the session's start.
Session::Session(SoundPlayer& sound, MusicPlayer& music, Shell& shell) : play_(sound, music, shell) {
    screens_.intro.restart();
}

}  // namespace astravex
