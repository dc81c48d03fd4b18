#include "synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "effects.hpp"
#include "random.hpp"

namespace composer {

namespace {

constexpr double TAU = 2 * std::numbers::pi;
// Long notes retune their filter only every few samples; the sweep still sounds smooth.
constexpr std::size_t FILTER_STRIDE = 16;
// Ramps that end every drum hit and take the edge off any hard start.
constexpr float EDGE_SECONDS = 0.004f;

// Smooths the jump of a saw or square so the high notes do not alias into hiss.
double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double oscillator(Wave wave, double phase, double dt) {
    switch (wave) {
        case Wave::SINE:
            return std::sin(TAU * phase);
        case Wave::TRIANGLE:
            return 4 * std::abs(phase - 0.5) - 1;
        case Wave::SAW:
            return 2 * phase - 1 - poly_blep(phase, dt);
        case Wave::SQUARE:
            return (phase < 0.5 ? 1.0 : -1.0) + poly_blep(phase, dt) -
                   poly_blep(std::fmod(phase + 0.5, 1.0), dt);
    }
    return 0;
}

double advance(double phase, double dt) {
    phase += dt;
    return phase >= 1 ? phase - 1 : phase;
}

double cents_ratio(double cents) { return std::exp2(cents / 1200); }

// Release falls linearly to exactly zero, so a note never ends on a step.
double envelope(const Patch& p, double t, double held) {
    const auto sustained = [&p](double u) {
        if (u < p.attack) return u / p.attack;
        return p.sustain + (1 - p.sustain) * std::exp(-(u - p.attack) / p.decay);
    };
    if (t < held) return sustained(t);
    return sustained(held) * std::max(0.0, 1 - (t - held) / p.release);
}

struct DrumShape {
    float seconds;
    float tone_hz, tone_drop_hz, tone_drop_time, tone_decay, tone_level;
    float noise_highpass_hz, noise_decay, noise_level;
};

// A drum is a falling tone plus high-passed noise; the four differ only in these figures.
constexpr std::array<DrumShape, 4> DRUMS{{
    {0.45f, 46, 130, 0.03f, 0.22f, 1.0f, 2500, 0.003f, 0.35f},  // kick: pitch drop and a click
    {0.28f, 185, 60, 0.02f, 0.05f, 0.5f, 1200, 0.09f, 0.75f},   // snare: body and rattle
    {0.12f, 0, 0, 1, 1, 0.0f, 7000, 0.025f, 0.32f},             // closed hat
    {0.45f, 0, 0, 1, 1, 0.0f, 6500, 0.14f, 0.25f},              // open hat
}};

}  // namespace

void play_note(const Patch& p, double hz, float velocity, std::size_t held, std::size_t start,
               LoopBuffer& out) {
    const double held_seconds = static_cast<double>(held) / SAMPLE_RATE;
    const auto length = held + static_cast<std::size_t>(p.release * SAMPLE_RATE);
    const int voices = std::max(1, p.unison);
    std::vector<double> phases(voices), ratios(voices);
    for (int k = 0; k < voices; ++k) {
        phases[k] = static_cast<double>(k) / voices;
        const double spread = voices == 1 ? 0 : 2.0 * k / (voices - 1) - 1;
        ratios[k] = cents_ratio(spread * p.detune_cents);
    }
    const double level = p.gain * velocity / std::sqrt(static_cast<double>(voices));
    double sub_phase = 0;
    Svf filter;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        if (i % FILTER_STRIDE == 0)
            filter.tune(
                static_cast<float>(p.cutoff + p.cutoff_env * velocity * std::exp(-t / p.cutoff_decay)),
                p.resonance);
        // Vibrato creeps in so short notes stay in tune and long ones sing.
        const double vibrato =
            p.vibrato_cents > 0
                ? cents_ratio(p.vibrato_cents * std::sin(TAU * 5.5 * t) * std::min(1.0, t / 0.4))
                : 1;
        double x = 0;
        for (int k = 0; k < voices; ++k) {
            const double dt = hz * ratios[k] * vibrato / SAMPLE_RATE;
            x += oscillator(p.wave, phases[k], dt);
            phases[k] = advance(phases[k], dt);
        }
        x /= std::sqrt(static_cast<double>(voices));
        if (p.sub > 0) {
            x += p.sub * std::sin(TAU * sub_phase);
            sub_phase = advance(sub_phase, 0.5 * hz / SAMPLE_RATE);
        }
        const float y = filter.step(static_cast<float>(x)).low;
        out.add(start + i, static_cast<float>(y * level * envelope(p, t, held_seconds)));
    }
}

void play_drum(Drum drum, float velocity, uint64_t seed, std::size_t start, LoopBuffer& out) {
    const DrumShape& d = DRUMS[static_cast<std::size_t>(drum)];
    const auto length = static_cast<std::size_t>(d.seconds * SAMPLE_RATE);
    Random noise(seed);
    Svf filter;
    filter.tune(d.noise_highpass_hz, 0.1f);
    double phase = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double hz = d.tone_hz + d.tone_drop_hz * std::exp(-t / d.tone_drop_time);
        const double tone = d.tone_level * std::sin(TAU * phase) * std::exp(-t / d.tone_decay);
        phase = advance(phase, hz / SAMPLE_RATE);
        const double hiss =
            d.noise_level * filter.step(noise.signed_unit()).high * std::exp(-t / d.noise_decay);
        const double edges = std::min(1.0, (d.seconds - t) / EDGE_SECONDS);
        out.add(start + i, static_cast<float>(velocity * std::tanh(1.4 * (tone + hiss)) * edges));
    }
}

}  // namespace composer
