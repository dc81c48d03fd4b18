#pragma once
#include <array>
#include <vector>

namespace composer {

constexpr int SAMPLE_RATE = 44100;

// Zero-delay-feedback state-variable filter: stays stable while its cutoff sweeps every few samples.
class Svf {
public:
    void tune(float cutoff_hz, float resonance);
    struct Out {
        float low, band, high;
    };
    Out step(float x);

private:
    float g_ = 0, k_ = 2, a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

// Echo with a darkened repeat, its time set in samples so it can sit on the beat.
class Echo {
public:
    Echo(int delay, float feedback);
    float step(float x);

private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
    float feedback_, damp_ = 0;
};

// A slowly swept short delay: run twice with the sweeps a quarter turn apart, one for each side,
// it spreads a part across the field while its copies, all in phase, still add up in mono.
class Chorus {
public:
    Chorus(float delay_ms, float depth_ms, float rate_hz, float phase);
    float step(float x);

private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
    float delay_, depth_;
    double phase_, rate_;
};

// A small room of four combs and two all-passes; enough to give the pads and lead some space.
// Each side of the room is its own reverb, its delays longer by `spread` samples, so the two
// ring differently and the room sounds wide.
class Reverb {
public:
    Reverb(float decay, int spread);
    float step(float x);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float damp = 0;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    std::array<Comb, 4> combs_;
    std::array<Allpass, 2> allpasses_;
    float feedback_;
};

}  // namespace composer
