#include "audio/effect_synthesis.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/random.hpp"

namespace astravex {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double SINE_AMPLITUDE = 32767.0;
constexpr double LASER_AMPLITUDE = 16384.0;
constexpr int NOISE_BURST_LOW = -16384;
constexpr int NOISE_BURST_HIGH = 16383;
constexpr int EXPLOSION_LOW = -32768;
constexpr int EXPLOSION_HIGH = 32767;
constexpr double EXPLOSION_GAIN = 0.3;

constexpr double POWERUP_DURATION = 0.6;
constexpr double POWERUP_AMPLITUDE = 16383.0;
constexpr double POWERUP_ATTACK_END = 0.1;
constexpr double POWERUP_RELEASE_START = 0.7;

// A partial of the chord: the frequency climbs from `base` by `rise` over the sound.
struct Partial {
    double base;
    double rise;
    double amplitude;
};
constexpr std::array<Partial, 3> POWERUP_PARTIALS{{{220, 660, 0.6}, {440, 880, 0.3}, {660, 1320, 0.15}}};

// Fractions are dropped, toward zero; no recipe leaves the 16-bit range.
int16_t to_sample(double value) { return static_cast<int16_t>(value); }

double time_of(size_t i) { return static_cast<double>(i) / SYNTH_RATE; }

// Fills both channels of every frame with one value per frame, given its time and progress.
template <class Wave>
StereoSamples render(size_t frames, Wave wave) {
    StereoSamples out;
    out.interleaved.reserve(frames * SYNTH_CHANNELS);
    for (size_t i = 0; i < frames; ++i) {
        const double p = static_cast<double>(i) / static_cast<double>(frames);
        const int16_t sample = to_sample(wave(time_of(i), p));
        out.interleaved.push_back(sample);
        out.interleaved.push_back(sample);
    }
    return out;
}

// Independent noise on each channel, shaped by an envelope of the progress.
template <class Envelope>
StereoSamples render_noise(size_t frames, int low, int high, Envelope envelope) {
    StereoSamples out;
    out.interleaved.reserve(frames * SYNTH_CHANNELS);
    for (size_t i = 0; i < frames; ++i) {
        const double gain = envelope(static_cast<double>(i) / static_cast<double>(frames));
        for (int channel = 0; channel < SYNTH_CHANNELS; ++channel) {
            const int noise = rand_int(low, high);
            out.interleaved.push_back(to_sample(noise * gain));
        }
    }
    return out;
}

double powerup_envelope(double p) {
    if (p < POWERUP_ATTACK_END) return p / POWERUP_ATTACK_END;
    if (p < POWERUP_RELEASE_START) return 1.0;
    return 1.0 - (p - POWERUP_RELEASE_START) / (1.0 - POWERUP_RELEASE_START);
}

constexpr std::array<EffectRecipe, 6> RECIPES{{
    {SoundId::PlayerShoot, [] { return create_laser_sound(800, 300, 0.2); }, true},
    {SoundId::EnemyShoot, [] { return create_laser_sound(400, 200, 0.15); }, true},
    {SoundId::Explosion, [] { return create_explosion_sound(0.3); }, true},
    {SoundId::Hit, [] { return create_noise_burst(0.1); }, true},
    {SoundId::MenuBeep, [] { return create_sine_wave(600, 0.1); }, false},
    {SoundId::Powerup, [] { return create_powerup_sound(); }, false},
}};
// A recipe is found by its effect's number.
static_assert([] {
    for (size_t i = 0; i < RECIPES.size(); ++i)
        if (RECIPES[i].sound != ALL_SOUNDS[i]) return false;
    return RECIPES.size() == ALL_SOUNDS.size();
}());

}  // namespace

size_t frame_count(double duration) { return static_cast<size_t>(duration * SYNTH_RATE); }

StereoSamples create_sine_wave(double frequency, double duration) {
    return render(frame_count(duration),
                  [=](double t, double) { return std::sin(TWO_PI * frequency * t) * SINE_AMPLITUDE; });
}

StereoSamples create_noise_burst(double duration) {
    return render_noise(frame_count(duration), NOISE_BURST_LOW, NOISE_BURST_HIGH,
                        [](double p) { return 1.0 - p; });
}

// The current frequency multiplies the elapsed time (no accumulated phase), which makes
// the heard sweep twice as steep as the frequency line: the characteristic zap.
StereoSamples create_laser_sound(double frequency_start, double frequency_end, double duration) {
    return render(frame_count(duration), [=](double t, double p) {
        const double f = frequency_start + (frequency_end - frequency_start) * p;
        return std::sin(TWO_PI * f * t) * (1.0 - p) * LASER_AMPLITUDE;
    });
}

StereoSamples create_explosion_sound(double duration) {
    return render_noise(frame_count(duration), EXPLOSION_LOW, EXPLOSION_HIGH,
                        [](double p) { return (1.0 - p) * (1.0 - p) * EXPLOSION_GAIN; });
}

StereoSamples create_powerup_sound() {
    return render(frame_count(POWERUP_DURATION), [](double t, double p) {
        double chord = 0.0;
        for (const Partial& partial : POWERUP_PARTIALS)
            chord += partial.amplitude * std::sin(TWO_PI * (partial.base + partial.rise * p) * t);
        return chord * powerup_envelope(p) * POWERUP_AMPLITUDE;
    });
}

std::span<const EffectRecipe> effect_recipes() { return RECIPES; }

StereoSamples create_effect(SoundId sound) { return RECIPES[static_cast<size_t>(sound)].make(); }

}  // namespace astravex
