#pragma once
#include <cstdint>
#include <vector>

#include "effects.hpp"

namespace composer {

enum class Wave { SINE, TRIANGLE, SAW, SQUARE };

// One subtractive voice: detuned oscillators through a low-pass filter whose cutoff opens with
// the note and closes again, under an attack-decay-sustain-release envelope.
struct Patch {
    Wave wave = Wave::SAW;
    int unison = 1;
    float detune_cents = 0;
    float sub = 0;  // a sine an octave below, for weight
    float attack = 0.005f, decay = 0.2f, sustain = 0.7f, release = 0.1f;
    float cutoff = 2000, cutoff_env = 0, cutoff_decay = 0.2f, resonance = 0.2f;
    float vibrato_cents = 0;
    float gain = 0.3f;
};

enum class Drum { KICK, SNARE, HAT, OPEN_HAT };

// A mono buffer that is one loop long: whatever rings past its end comes back in at its start,
// so the loop point joins without a step.
class LoopBuffer {
public:
    explicit LoopBuffer(std::size_t length) : samples_(length, 0.0f) {}
    void add(std::size_t at, float x) { samples_[at % samples_.size()] += x; }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::vector<float> samples_;
};

// Adds one note held for `held` samples, then its release, starting at sample `start`.
void play_note(const Patch& patch, double hz, float velocity, std::size_t held, std::size_t start,
               LoopBuffer& out);
// Drum hits are noise-based; `seed` makes each hit's noise its own yet the same on every render.
void play_drum(Drum drum, float velocity, uint64_t seed, std::size_t start, LoopBuffer& out);

}  // namespace composer
