#pragma once
#include <vector>

namespace composer {

struct Stereo {
    std::vector<float> left, right;
};

// Integrated loudness in LUFS as broadcast meters measure it: K-weighted, in 400 ms blocks
// every 100 ms, gated at -70 LUFS and 10 LU under the ungated mean.
double integrated_loudness(const Stereo& music);

// The height each sample reaches between itself and the next one once the signal is
// reconstructed (four times oversampled), so a limiter can hold the peaks a player's decoder
// will actually produce. The signal is taken as a loop: the last sample leads into the first.
std::vector<float> true_peaks(const std::vector<float>& samples);

double true_peak_db(const Stereo& music);

}  // namespace composer
