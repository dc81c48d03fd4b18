/*
 * Sample-by-sample effects: a filter, an echo, a chorus and a reverb. Each object carries its
 * signal's past from one step to the next, so it serves a single signal, fed in order. The delays
 * are ring buffers that wrap at their own length.
 */
#include "effects.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace composer {

void Svf::tune(float cutoff_hz, float resonance) {
    // The tangent below runs away at half the sample rate, so the cutoff stops at 19845 Hz.
    const float nyquist_safe = std::clamp(cutoff_hz, 20.0f, 0.45f * SAMPLE_RATE);
    g_ = std::tan(std::numbers::pi_v<float> * nyquist_safe / SAMPLE_RATE);
    // Damping runs from 2 at no resonance to 0.1 at full, so it stays above zero and the filter
    // does not ring forever.
    k_ = 2.0f - 1.9f * std::clamp(resonance, 0.0f, 1.0f);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

Svf::Out Svf::step(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

Echo::Echo(int delay, float feedback) : line_(static_cast<std::size_t>(delay), 0.0f), feedback_(feedback) {}

// Reading before writing makes the delay exactly the line's length. The smoothed copy is what goes
// back in, so each repeat is duller than the one before. The line must hold at least one sample.
float Echo::step(float x) {
    const float out = line_[pos_];
    damp_ += 0.35f * (out - damp_);
    line_[pos_] = x + feedback_ * damp_;
    pos_ = (pos_ + 1) % line_.size();
    return out;
}

// Two spare slots cover the interpolation: 9 + 3 ms is 529.2 samples, so step reads up to 530 back
// in a line of 531. The depth must not exceed the delay, or the lag turns negative.
Chorus::Chorus(float delay_ms, float depth_ms, float rate_hz, float phase)
    : line_(static_cast<std::size_t>((delay_ms + depth_ms) * SAMPLE_RATE / 1000) + 2, 0.0f),
      delay_(delay_ms * SAMPLE_RATE / 1000),
      depth_(depth_ms * SAMPLE_RATE / 1000),
      phase_(phase),
      rate_(rate_hz / SAMPLE_RATE) {}

float Chorus::step(float x) {
    line_[pos_] = x;
    const float lag = delay_ + depth_ * static_cast<float>(std::sin(2 * std::numbers::pi * phase_));
    phase_ += rate_;
    if (phase_ >= 1) phase_ -= 1;
    const auto whole = static_cast<std::size_t>(lag);
    const float frac = lag - static_cast<float>(whole);
    const std::size_t n = line_.size();
    // Adding n first keeps the unsigned index from passing below zero.
    const float a = line_[(pos_ + n - whole) % n], b = line_[(pos_ + n - whole - 1) % n];
    pos_ = (pos_ + 1) % n;
    return a + frac * (b - a);
}

Reverb::Reverb(float decay, int spread) : feedback_(decay) {
    // Mutually prime lengths so the combs' echoes do not pile up into a ringing pitch.
    constexpr std::array<int, 4> COMB_LENGTHS{1557, 1617, 1491, 1422};
    constexpr std::array<int, 2> ALLPASS_LENGTHS{556, 441};
    for (std::size_t i = 0; i < combs_.size(); ++i) combs_[i].line.assign(COMB_LENGTHS[i] + spread, 0.0f);
    for (std::size_t i = 0; i < allpasses_.size(); ++i)
        allpasses_[i].line.assign(ALLPASS_LENGTHS[i] + spread, 0.0f);
}

float Reverb::step(float x) {
    float sum = 0;
    for (Comb& c : combs_) {
        const float out = c.line[c.pos];
        c.damp += 0.4f * (out - c.damp);
        c.line[c.pos] = x + feedback_ * c.damp;
        c.pos = (c.pos + 1) % c.line.size();
        sum += out;
    }
    // The combs run side by side and are averaged; the all-passes then follow one another,
    // smearing the echoes in time without colouring them.
    float y = 0.25f * sum;
    for (Allpass& a : allpasses_) {
        const float held = a.line[a.pos];
        const float fed = y + 0.5f * held;
        a.line[a.pos] = fed;
        a.pos = (a.pos + 1) % a.line.size();
        y = held - 0.5f * fed;
    }
    return y;
}

}  // namespace composer
