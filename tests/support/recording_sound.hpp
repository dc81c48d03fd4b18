#pragma once
#include <ostream>
#include <vector>

#include "core/sounds.hpp"

namespace astravex::testing {

// A SoundPlayer that hears nothing and remembers every effect asked of it, in order.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    struct Played {
        SoundId sound;
        double volume;
        bool operator==(const Played&) const = default;
        friend void PrintTo(const Played& p, std::ostream* out) {
            *out << sound_name(p.sound) << " at " << p.volume;
        }
    };

    void play_sound(SoundId sound, double volume = 0.5) override { played.push_back({sound, volume}); }

    std::vector<Played> played;
};

}  // namespace astravex::testing
