#include "render.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "effects.hpp"
#include "random.hpp"

namespace composer {

namespace {

// A dotted eighth on the left, a dotted quarter on the right: the lead's and arp's echoes fall
// between the beats and bounce across the field.
constexpr std::size_t ECHO_LEFT = SAMPLES_PER_STEP * 3;
constexpr std::size_t ECHO_RIGHT = SAMPLES_PER_STEP * 6;
constexpr int REVERB_SPREAD = 23;  // samples the right side's room is larger by
// How fast the limiter lets go after a peak, and how far ahead it looks.
constexpr double RELEASE_SECONDS = 0.08;
constexpr std::size_t LOOKAHEAD = SAMPLE_RATE / 200;
constexpr int LOUDNESS_PASSES = 3;
// A chorused part is heard mostly through its two swept copies, one a side, over a little of
// itself in the centre.
constexpr float CHORUS_DRY = 0.4f, CHORUS = 0.9f;

struct Channel {
    float level;
    float pan;  // -1 left ... 1 right
    float reverb, echo;
    bool chorus;
};
constexpr std::array<Channel, static_cast<std::size_t>(Part::COUNT)> CHANNELS{{
    {1.0f, 0.0f, 0.0f, 0.0f, false},     // bass stays dry and centred in the low end
    {0.8f, 0.0f, 1.0f, 0.0f, true},      // pad, spread wide by the chorus
    {0.6f, -0.65f, 0.6f, 0.25f, false},  // arp on the left, its echo answering on the right
    {0.75f, 0.12f, 0.7f, 0.3f, false},   // lead just right of centre
    {0.9f, 0.0f, 0.1f, 0.0f, false},     // kick and snare centred
    {0.9f, 0.6f, 0.1f, 0.0f, false},     // hats to the right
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

// Equal-power panning: a part keeps its loudness wherever it stands, and in mono.
std::array<float, 2> pan_gains(float pan) {
    const double angle = (pan + 1) * std::numbers::pi / 4;
    return {static_cast<float>(std::cos(angle) * std::sqrt(2.0)),
            static_cast<float>(std::sin(angle) * std::sqrt(2.0))};
}

void add(std::vector<float>& to, const std::vector<float>& from, float gain = 1) {
    for (std::size_t i = 0; i < to.size(); ++i) to[i] += gain * from[i];
}

Stereo mix(const TrackSpec& spec, const std::vector<LoopBuffer>& buses) {
    const std::size_t n = buses.front().samples().size();
    Stereo out{std::vector<float>(n), std::vector<float>(n)};
    std::vector<float> reverb_send(n), echo_send(n), chorus_send(n);
    for (std::size_t b = 0; b < buses.size(); ++b) {
        const Channel& c = CHANNELS[b];
        const auto& bus = buses[b].samples();
        const auto [left, right] = pan_gains(c.pan);
        const float dry = c.chorus ? CHORUS_DRY : 1.0f;
        for (std::size_t i = 0; i < n; ++i) {
            const float x = c.level * bus[i];
            out.left[i] += dry * left * x;
            out.right[i] += dry * right * x;
            reverb_send[i] += c.reverb * spec.space * x;
            echo_send[i] += c.echo * x;
            if (c.chorus) chorus_send[i] += x;
        }
    }
    // The chorus copies are added, never subtracted, so folding to mono only thickens the pad.
    add(out.left, around_the_loop(Chorus(9, 3, 0.23f, 0), chorus_send), CHORUS);
    add(out.right, around_the_loop(Chorus(13, 4, 0.29f, 0.25f), chorus_send), CHORUS);
    add(out.left, around_the_loop(Reverb(0.84f, 0), reverb_send));
    add(out.right, around_the_loop(Reverb(0.84f, REVERB_SPREAD), reverb_send));
    add(out.left, around_the_loop(Echo(static_cast<int>(ECHO_LEFT), 0.3f), echo_send));
    add(out.right, around_the_loop(Echo(static_cast<int>(ECHO_RIGHT), 0.3f), echo_send));
    return out;
}

// The game mixes at 22050 samples a second, so nothing above 11 kHz ever reaches a player.
// Taking it away here, with a fourth-order low-pass round the loop, leaves the encoders' bits to
// what is heard, and gives the WAV, the MP3 and the browser's OGG one loudness.
constexpr float HEARD_BAND_HZ = 9500;
class BandLimit {
public:
    BandLimit() {
        first_.tune(HEARD_BAND_HZ, 0.08f);  // with the second, a Butterworth response
        second_.tune(HEARD_BAND_HZ, 0.6f);
    }
    float step(float x) { return second_.step(first_.step(x).low).low; }

private:
    Svf first_, second_;
};

void band_limit(Stereo& music) {
    music.left = around_the_loop(BandLimit(), music.left);
    music.right = around_the_loop(BandLimit(), music.right);
}

void scale(Stereo& music, double gain) {
    for (auto* side : {&music.left, &music.right})
        for (float& x : *side) x = static_cast<float>(x * gain);
}

// The gain each sample needs so no reconstructed peak, on either side, passes the ceiling.
std::vector<float> needed_gain(const Stereo& music, float ceiling) {
    const auto left = true_peaks(music.left), right = true_peaks(music.right);
    std::vector<float> gain(left.size());
    for (std::size_t i = 0; i < gain.size(); ++i)
        gain[i] = std::min(1.0f, ceiling / std::max(left[i], right[i]));
    return gain;
}

// A look-ahead limiter that works round the loop: the gain dips smoothly before each peak that
// needs it, never rises above what any sample needs, and recovers over the release.
void limit(Stereo& music, const std::vector<float>& need) {
    const std::size_t n = need.size();
    // Each peak pulls down the look-ahead before it; most samples need nothing and cost nothing.
    std::vector<float> dip(n, 1.0f);
    for (std::size_t j = 0; j < n; ++j)
        if (need[j] < 1)
            for (std::size_t k = 0; k <= LOOKAHEAD; ++k)
                dip[(j + n - k) % n] = std::min(dip[(j + n - k) % n], need[j]);
    // The average of the dips over the look-ahead before a sample stays under that sample's need.
    std::vector<float> gain(n);
    double sum = 0;
    for (std::size_t k = 1; k <= LOOKAHEAD + 1; ++k) sum += dip[n - k];
    for (std::size_t i = 0; i < n; ++i) {
        sum += dip[i] - dip[(i + n - LOOKAHEAD - 1) % n];
        gain[i] = static_cast<float>(sum / (LOOKAHEAD + 1));
    }
    const float release = static_cast<float>(1.0 / (RELEASE_SECONDS * SAMPLE_RATE));
    float held = 1;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            held = std::min(gain[i], held + release * (1 - held));
            if (pass == 1) {
                music.left[i] *= held;
                music.right[i] *= held;
            }
        }
}

// Brings the mix to the target loudness; where the limiter then takes some off, the next pass
// makes it up.
void master(Stereo& music) {
    const auto ceiling = static_cast<float>(std::pow(10.0, CEILING_DBTP / 20));
    for (int pass = 0; pass < LOUDNESS_PASSES; ++pass) {
        scale(music, std::pow(10.0, (TARGET_LUFS + ENCODING_LOSS_LU - integrated_loudness(music)) / 20));
        const auto need = needed_gain(music, ceiling);
        if (std::ranges::all_of(need, [](float g) { return g >= 1; })) return;
        limit(music, need);
    }
}

void put_le(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void put_sample(std::ofstream& out, float x) {
    put_le(out,
           static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f))),
           2);
}

}  // namespace

Stereo render(const TrackSpec& spec, const Score& score) {
    std::vector<LoopBuffer> buses(static_cast<std::size_t>(Part::COUNT), LoopBuffer(score.length));
    for (const Note& note : score.notes) {
        const auto part = static_cast<std::size_t>(note.part);
        play_note(spec.voices.*PATCHES[part], note.hz, note.velocity, note.held, note.start, buses[part]);
    }
    Random seeds(spec.seed ^ 0xD2D2D2D2ull);
    for (const Hit& hit : score.hits) {
        const bool hat = hit.drum == Drum::HAT || hit.drum == Drum::OPEN_HAT;
        auto& bus = buses[static_cast<std::size_t>(hat ? Part::HATS : Part::DRUMS)];
        play_drum(hit.drum, hit.velocity, seeds.next(), hit.start, bus);
    }
    auto out = mix(spec, buses);
    band_limit(out);
    master(out);
    return out;
}

void write_wav(const std::string& path, const Stereo& music) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    constexpr int CHANNELS_OUT = 2;
    const auto data_bytes = static_cast<uint32_t>(music.left.size() * 2 * CHANNELS_OUT);
    out.write("RIFF", 4);
    put_le(out, 36 + data_bytes, 4);
    out.write("WAVEfmt ", 8);
    put_le(out, 16, 4);  // size of the format block
    put_le(out, 1, 2);   // integer PCM
    put_le(out, CHANNELS_OUT, 2);
    put_le(out, SAMPLE_RATE, 4);
    put_le(out, SAMPLE_RATE * 2 * CHANNELS_OUT, 4);
    put_le(out, 2 * CHANNELS_OUT, 2);
    put_le(out, 16, 2);
    out.write("data", 4);
    put_le(out, data_bytes, 4);
    for (std::size_t i = 0; i < music.left.size(); ++i) {
        put_sample(out, music.left[i]);
        put_sample(out, music.right[i]);
    }
}

}  // namespace composer
