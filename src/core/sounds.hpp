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

}  // namespace astravex
