#pragma once
#include <vector>

#include "core/sounds.hpp"

namespace astravex::testing {

// A SoundPlayer that hears nothing and remembers every effect asked of it, in order.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    struct Played {
        SoundId sound;
        double volume;
    };

    void play_sound(SoundId sound, double volume = 0.5) override { played.push_back({sound, volume}); }

    std::vector<Played> played;
};

}  // namespace astravex::testing
