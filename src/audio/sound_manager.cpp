#include "audio/sound_manager.hpp"

namespace astravex {

// The effects and the music arrive with the sound work; until then the manager keeps its
// interface and stays silent, so every caller already plays through it.
SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

void SoundManager::play_sound(const std::string&, double) {}
void SoundManager::load_background_music(int) { music_loaded = false; }
void SoundManager::load_boss_music() { music_loaded = false; }
void SoundManager::load_background_music_file(const std::string&) { music_loaded = false; }
void SoundManager::start_background_music_file(double) {}
void SoundManager::fade_out_music(int) {}
void SoundManager::stop_music() {}
void SoundManager::switch_music_track(const std::string&, double) {}

}  // namespace astravex
