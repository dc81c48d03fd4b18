#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/sounds.hpp"

namespace astravex {

// Effects are made at this rate, two channels, signed 16-bit; the mixer's own output
// format may differ and the samples are converted when they become playable sounds.
constexpr int SYNTH_RATE = 22050;
constexpr int SYNTH_CHANNELS = 2;

// Interleaved left/right samples; both channels carry the same tone, but noise is drawn
// per channel.
struct StereoSamples {
    std::vector<int16_t> interleaved;

    size_t frames() const { return interleaved.size() / SYNTH_CHANNELS; }
    int16_t left(size_t frame) const { return interleaved[frame * SYNTH_CHANNELS]; }
    int16_t right(size_t frame) const { return interleaved[frame * SYNTH_CHANNELS + 1]; }
};

// The whole part of duration x rate.
size_t frame_count(double duration);

StereoSamples create_sine_wave(double frequency, double duration);
StereoSamples create_noise_burst(double duration);
StereoSamples create_laser_sound(double frequency_start, double frequency_end, double duration);
StereoSamples create_explosion_sound(double duration);
StereoSamples create_powerup_sound();

// The game's effects in the order they are made at start-up. `announced` effects print a
// line once made.
struct EffectRecipe {
    SoundId sound;
    StereoSamples (*make)();
    bool announced;
};
std::span<const EffectRecipe> effect_recipes();

StereoSamples create_effect(SoundId sound);

}  // namespace astravex
