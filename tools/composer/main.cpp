// Composes the game's soundtrack: every track is written out as a 16-bit stereo WAV loop.
// Usage: composer OUTPUT_FOLDER [TRACK...]; with no track names it renders all of them.
#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <string>

#include "render.hpp"
#include "tracks.hpp"

namespace {

using namespace composer;

// The octave drops out: 57 % 12 = 9 gives A. The note must not be negative.
std::string key_name(int midi) {
    constexpr std::array<const char*, 12> NAMES{"C",  "C#", "D",  "Eb", "E",  "F",
                                                "F#", "G",  "Ab", "A",  "Bb", "B"};
    return NAMES[static_cast<std::size_t>(midi % 12)];
}

// Track names start at argv[2]; with none given, every track is wanted.
bool wanted(const std::string& name, int argc, char** argv) {
    return argc <= 2 || std::find(argv + 2, argv + argc, name) != argv + argc;
}

}  // namespace

// Returns 2 for a missing folder argument, 1 when a track fails and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [TRACK...]\n", argv[0]);
        return 2;
    }
    // One try spans the whole loop, so the first failure ends the run; WAVs already written stay.
    try {
        for (const TrackSpec& spec : soundtrack()) {
            if (!wanted(spec.name, argc, argv)) continue;
            const Score score = arrange(spec);
            const Stereo music = render(spec, score);
            // Opening the file does not create the folder: if it is missing, write_wav throws and
            // the run ends.
            write_wav(std::string(argv[1]) + "/" + spec.name + ".wav", music);
            // Loudness and peak are measured on the finished music, so the line shows what the
            // mastering reached.
            std::printf("%-12s %-3s %-18s %3zu bars %6.2f s %6.1f LUFS %5.1f dBTP\n", spec.name.c_str(),
                        key_name(spec.tonic).c_str(), mode_name(spec.mode), score.length / SAMPLES_PER_BAR,
                        static_cast<double>(score.length) / SAMPLE_RATE, integrated_loudness(music),
                        true_peak_db(music));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "composer: %s\n", e.what());
        return 1;
    }
    return 0;
}
