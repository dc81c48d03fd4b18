// Writes every sound effect as a WAV file (22050 Hz, stereo, 16-bit) into the folder given,
// from the same recipes the desktop synthesises at start-up, so the browser build, which
// plays them from OGG files encoded from these, sounds like the desktop.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "audio/effect_synthesis.hpp"

namespace {

void put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

bool write_wav(const std::string& path, const astravex::StereoSamples& samples) {
    constexpr uint32_t FORMAT_CHUNK_SIZE = 16;
    constexpr uint16_t PCM = 1;
    constexpr uint16_t BITS = 16;
    constexpr uint16_t BLOCK = astravex::SYNTH_CHANNELS * BITS / 8;
    const uint32_t data_size = static_cast<uint32_t>(samples.interleaved.size() * sizeof(int16_t));
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 4 + (8 + FORMAT_CHUNK_SIZE) + (8 + data_size));
    out.write("WAVEfmt ", 8);
    put32(out, FORMAT_CHUNK_SIZE);
    put16(out, PCM);
    put16(out, astravex::SYNTH_CHANNELS);
    put32(out, astravex::SYNTH_RATE);
    put32(out, astravex::SYNTH_RATE * BLOCK);
    put16(out, BLOCK);
    put16(out, BITS);
    out.write("data", 4);
    put32(out, data_size);
    for (const int16_t sample : samples.interleaved) put16(out, static_cast<uint16_t>(sample));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: export_effects FOLDER\n");
        return 2;
    }
    for (const astravex::EffectRecipe& recipe : astravex::effect_recipes()) {
        const std::string path =
            std::string(argv[1]) + "/" + std::string(astravex::sound_name(recipe.sound)) + ".wav";
        if (!write_wav(path, recipe.make())) {
            std::fprintf(stderr, "export_effects: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
