#pragma once
#include <array>
#include <string_view>

namespace astravex {

// The synthesised effects, in the order they are made at start-up.
enum class SoundId { PlayerShoot, EnemyShoot, Explosion, Hit, MenuBeep, Powerup };
constexpr std::array<SoundId, 6> ALL_SOUNDS{SoundId::PlayerShoot, SoundId::EnemyShoot, SoundId::Explosion,
                                            SoundId::Hit,         SoundId::MenuBeep,   SoundId::Powerup};

// The effect's name as the messages, the sound log and the browser's effect files spell it.
constexpr std::string_view sound_name(SoundId sound) {
    switch (sound) {
        case SoundId::PlayerShoot:
            return "player_shoot";
        case SoundId::EnemyShoot:
            return "enemy_shoot";
        case SoundId::Explosion:
            return "explosion";
        case SoundId::Hit:
            return "hit";
        case SoundId::MenuBeep:
            return "menu_beep";
        case SoundId::Powerup:
            return "powerup";
    }
    return "";  // not reached: every effect has its case above
}

// All that the things that fly need of the sound: to ask for an effect. Whoever owns
// them decides how, and whether, it is heard.
class SoundPlayer {
public:
    virtual void play_sound(SoundId sound, double volume = 0.5) = 0;

protected:
    ~SoundPlayer() = default;
};

// The moments the music changes. Which track each one plays, and how loud, is the cue
// table's to say (core/music_cues.hpp).
enum class MusicCue {
    Title,           // the first stage's track under the title
    Stage,           // the stage's own track
    Boss,            // one of the boss tracks
    StageCompleted,  // the shop's track, or the finale's once the last stages are won
    GameOver,        // the shop's track under the game over
    Credits,         // the finale's track when the run ends before the last stage
};

// All that the stage, the run and the screens need of the music: a cue to play, and the
// stream to fade out or stop. A cue that switches straight on the stream throws
// std::runtime_error when its track will not play; the others say so and go on silent.
class MusicPlayer {
public:
    virtual void play_music(MusicCue cue, int stage) = 0;
    virtual void fade_out_music(int fade_time_ms) = 0;
    virtual void stop_music() = 0;

protected:
    ~MusicPlayer() = default;
};

}  // namespace astravex
