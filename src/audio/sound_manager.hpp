#pragma once
#include <string>

namespace astravex {

// Plays the synthesised effects and streams the music. Every call is safe without an
// audio device: it then does nothing.
class SoundManager {
public:
    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    void play_sound(const std::string& sound_name, double volume = 0.5);

    void load_background_music(int stage = 1);
    void load_boss_music();
    void load_background_music_file(const std::string& file_path);
    void start_background_music_file(double volume = 0.3);
    void fade_out_music(int fade_time_ms = 2000);
    void stop_music();
    // Stops the stream, loads the track at `file_path` and plays it looping at `volume`,
    // leaving `music_loaded` as it was: the screens that switch tracks on their own.
    void switch_music_track(const std::string& file_path, double volume);

    bool music_loaded = false;
};

}  // namespace astravex
