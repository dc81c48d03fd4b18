#include "render.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "effects.hpp"
#include "random.hpp"

namespace composer {

namespace {

// Peaks stay 1.5 dB under full scale in the WAV, so the MP3's small overshoots stay below -1 dB.
constexpr float CEILING = 0.84f;
// Both ends of the loop ease to silence over a few milliseconds: if a player leaves a gap at the
// loop point, it is a short hush, not a click.
constexpr float EDGE_SECONDS = 0.005f;
// A dotted eighth: the lead's echo falls between the beats instead of on them.
constexpr std::size_t ECHO_DELAY = SAMPLES_PER_STEP * 3;

struct Channel {
    float level, reverb, echo;  // reverb as a share of the track's space
};
constexpr std::array<Channel, static_cast<std::size_t>(Part::COUNT)> CHANNELS{{
    {1.0f, 0.0f, 0.0f},   // bass stays dry and centred in the low end
    {0.8f, 1.0f, 0.0f},   // pad
    {0.6f, 0.6f, 0.25f},  // arp
    {0.75f, 0.7f, 0.3f},  // lead
    {0.9f, 0.1f, 0.0f},   // drums
}};
constexpr std::array<Patch Voices::*, 4> PATCHES{&Voices::bass, &Voices::pad, &Voices::arp, &Voices::lead};

// Runs an effect round the loop twice and keeps the second pass, so the tail it rings out at the
// loop's end is already sounding at its start.
template <class Effect>
std::vector<float> around_the_loop(Effect effect, const std::vector<float>& in) {
    for (float x : in) effect.step(x);
    std::vector<float> out;
    out.reserve(in.size());
    for (float x : in) out.push_back(effect.step(x));
    return out;
}

std::vector<float> mix(const TrackSpec& spec, const std::vector<LoopBuffer>& buses) {
    const std::size_t n = buses.front().samples().size();
    std::vector<float> dry(n), reverb_send(n), echo_send(n);
    for (std::size_t b = 0; b < buses.size(); ++b) {
        const Channel& c = CHANNELS[b];
        const auto& bus = buses[b].samples();
        for (std::size_t i = 0; i < n; ++i) {
            dry[i] += c.level * bus[i];
            reverb_send[i] += c.level * c.reverb * spec.space * bus[i];
            echo_send[i] += c.level * c.echo * bus[i];
        }
    }
    const auto room = around_the_loop(Reverb(0.84f), reverb_send);
    const auto echo = around_the_loop(Echo(static_cast<int>(ECHO_DELAY), 0.35f), echo_send);
    for (std::size_t i = 0; i < n; ++i) dry[i] += room[i] + echo[i];
    return dry;
}

// Brings the mix to the track's loudness, then rounds its peaks off under the ceiling.
void limit(float loudness_db, std::vector<float>& samples) {
    double energy = 0;
    for (float x : samples) energy += static_cast<double>(x) * x;
    const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
    const double gain = std::pow(10.0, loudness_db / 20.0) / rms;
    for (float& x : samples) x = CEILING * static_cast<float>(std::tanh(gain * x / CEILING));
}

void ease_edges(std::vector<float>& samples) {
    const auto edge = static_cast<std::size_t>(EDGE_SECONDS * SAMPLE_RATE);
    for (std::size_t i = 0; i < edge; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(edge);
        samples[i] *= k;
        samples[samples.size() - 1 - i] *= k;
    }
}

void put_le(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<float> render(const TrackSpec& spec, const Score& score) {
    std::vector<LoopBuffer> buses(static_cast<std::size_t>(Part::COUNT), LoopBuffer(score.length));
    for (const Note& note : score.notes) {
        const auto part = static_cast<std::size_t>(note.part);
        play_note(spec.voices.*PATCHES[part], note.hz, note.velocity, note.held, note.start, buses[part]);
    }
    auto& drums = buses[static_cast<std::size_t>(Part::DRUMS)];
    Random seeds(spec.seed ^ 0xD2D2D2D2ull);
    for (const Hit& hit : score.hits) play_drum(hit.drum, hit.velocity, seeds.next(), hit.start, drums);
    auto out = mix(spec, buses);
    limit(spec.loudness_db, out);
    ease_edges(out);
    return out;
}

void write_wav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    const auto data_bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put_le(out, 36 + data_bytes, 4);
    out.write("WAVEfmt ", 8);
    put_le(out, 16, 4);  // size of the format block
    put_le(out, 1, 2);   // integer PCM
    put_le(out, 1, 2);   // mono
    put_le(out, SAMPLE_RATE, 4);
    put_le(out, SAMPLE_RATE * 2, 4);
    put_le(out, 2, 2);
    put_le(out, 16, 2);
    out.write("data", 4);
    put_le(out, data_bytes, 4);
    for (float x : samples) {
        const auto pcm = static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
        put_le(out, static_cast<uint16_t>(pcm), 2);
    }
}

}  // namespace composer
