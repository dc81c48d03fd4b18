/*
 * Carries synthesised 16-bit stereo samples over to the format the mixer opened: the output format
 * is read from SDL_mixer, then SDL converts a copy of the samples to it.
 */
#include "audio/sample_conversion.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <stdexcept>

namespace astravex {

std::optional<OutputFormat> mixer_output_format() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return std::nullopt;
    return OutputFormat{frequency, format, channels};
}

std::vector<uint8_t> convert_samples(const StereoSamples& samples, const OutputFormat& target) {
    // No samples give no bytes, so the conversion below works on a non-empty buffer.
    if (samples.interleaved.empty()) return {};
    const size_t source_bytes = samples.interleaved.size() * sizeof(int16_t);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, SYNTH_CHANNELS, SYNTH_RATE, target.format,
                          static_cast<Uint8>(target.channels), target.frequency) < 0)
        throw std::runtime_error(SDL_GetError());
    // SDL converts in place and needs room for the larger of the two forms.
    std::vector<uint8_t> buffer(source_bytes * static_cast<size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), samples.interleaved.data(), source_bytes);
    // The two formats already agree, so the copied bytes are the result as they stand.
    if (cvt.needed == 0) {
        buffer.resize(source_bytes);
        return buffer;
    }
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(source_bytes);
    if (SDL_ConvertAudio(&cvt) != 0) throw std::runtime_error(SDL_GetError());
    // The converted form can be shorter than the room reserved, and len_cvt is its real length.
    buffer.resize(static_cast<size_t>(cvt.len_cvt));
    return buffer;
}

}  // namespace astravex
