/*
 * Measures how loud a stereo mix is and how high its signal peaks. For loudness, both sides are
 * weighted, squared and summed over sliding blocks, and the blocks that pass two gates are
 * averaged. For peaks, each side is interpolated between its samples and the greatest height is
 * kept.
 */
#include "loudness.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "effects.hpp"

namespace composer {

namespace {

constexpr double PI = std::numbers::pi;
// 17640 samples, with a hop of 4410, so neighbouring blocks share three quarters of their samples.
constexpr std::size_t BLOCK = SAMPLE_RATE * 4 / 10;
constexpr std::size_t HOP = SAMPLE_RATE / 10;
constexpr double ABSOLUTE_GATE = -70, RELATIVE_GATE = -10;
constexpr int OVERSAMPLING = 4;
constexpr int TAPS = 12;  // per phase of the interpolator

// The step takes a[0] as 1, so coefficients must come already divided by it. The history belongs
// to one signal.
struct Biquad {
    std::array<double, 3> b, a;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double step(double x) {
        const double y = b[0] * x + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2;
        // Older values move first; the other order would overwrite x1 and y1 before they are
        // passed on.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two stages of the K weighting, a high shelf for the head and a high-pass for the ear,
// derived for our sample rate from their analogue prototypes.
std::array<Biquad, 2> k_weighting() {
    double k = std::tan(PI * 1681.974450955533 / SAMPLE_RATE);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    const Biquad shelf{
        {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0},
        {1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0}};
    k = std::tan(PI * 38.13547087602444 / SAMPLE_RATE);
    const double q2 = 0.5003270373238773;
    a0 = 1 + k / q2 + k * k;
    const Biquad highpass{{1, -2, 1}, {1, 2 * (k * k - 1) / a0, (1 - k / q2 + k * k) / a0}};
    return {shelf, highpass};
}

std::vector<double> weighted_squares(const std::vector<float>& samples) {
    // Fresh filters on each call, so one side's history does not leak into the other.
    auto filters = k_weighting();
    std::vector<double> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double y = filters[1].step(filters[0].step(samples[i]));
        out[i] = y * y;
    }
    return out;
}

// The floor turns silence into about -200.7 LUFS instead of minus infinity, well under the
// absolute gate.
double lufs(double mean_square) { return -0.691 + 10 * std::log10(std::max(mean_square, 1e-20)); }

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// Windowed-sinc taps of the interpolator, one row for each point between two samples.
std::array<std::array<float, TAPS>, OVERSAMPLING> interpolator() {
    std::array<std::array<float, TAPS>, OVERSAMPLING> rows{};
    for (int p = 0; p < OVERSAMPLING; ++p)
        for (int t = 0; t < TAPS; ++t) {
            // Tap 5 sits on the sample itself and row p aims p quarters past it: for p = 2, x runs
            // from -5.5 to 5.5. The window reaches zero at 6 either way.
            const double x = t - (TAPS / 2 - 1) - static_cast<double>(p) / OVERSAMPLING;
            const double sinc = x == 0 ? 1 : std::sin(PI * x) / (PI * x);
            const double window = 0.5 + 0.5 * std::cos(PI * x / (TAPS / 2));
            rows[p][t] = static_cast<float>(sinc * window);
        }
    return rows;
}

}  // namespace

double integrated_loudness(const Stereo& music) {
    const auto left = weighted_squares(music.left), right = weighted_squares(music.right);
    std::vector<double> blocks;
    double sum = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        sum += left[i] + right[i];
        // A running sum: the sample that leaves the block is taken off as a new one enters. The
        // first block completes at i = 17639, the next at 22049. Music shorter than one block
        // yields none and reads as silence.
        if (i >= BLOCK) sum -= left[i - BLOCK] + right[i - BLOCK];
        if (i + 1 >= BLOCK && (i + 1 - BLOCK) % HOP == 0) blocks.push_back(sum / BLOCK);
    }
    // The absolute gate must go first, as the relative one is set from the blocks it leaves: if
    // they average -14 LUFS, those at -24 or lower drop out too.
    std::erase_if(blocks, [](double z) { return lufs(z) <= ABSOLUTE_GATE; });
    const double relative = lufs(mean(blocks)) + RELATIVE_GATE;
    std::erase_if(blocks, [relative](double z) { return lufs(z) <= relative; });
    return lufs(mean(blocks));
}

std::vector<float> true_peaks(const std::vector<float>& samples) {
    static const auto rows = interpolator();
    const std::size_t n = samples.size();
    std::vector<float> peaks(n);
    for (std::size_t i = 0; i < n; ++i) {
        float peak = std::abs(samples[i]);
        for (int p = 1; p < OVERSAMPLING; ++p) {
            float y = 0;
            // Reads from five samples before i to six after, wrapping at the loop's ends; the
            // added n keeps the unsigned index from going below zero.
            for (int t = 0; t < TAPS; ++t) y += rows[p][t] * samples[(i + n + t - (TAPS / 2 - 1)) % n];
            peak = std::max(peak, std::abs(y));
        }
        peaks[i] = peak;
    }
    return peaks;
}

double true_peak_db(const Stereo& music) {
    float peak = 0;
    for (const auto* side : {&music.left, &music.right})
        for (float p : true_peaks(*side)) peak = std::max(peak, p);
    // The floor gives silence a finite -180 dB; a peak of 1.0 reads 0 dB.
    return 20 * std::log10(std::max(peak, 1e-9f));
}

}  // namespace composer
