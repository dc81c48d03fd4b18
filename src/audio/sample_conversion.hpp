#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "audio/effect_synthesis.hpp"

namespace astravex {

// An output format as SDL describes it: samples per second, sample format, channels.
struct OutputFormat {
    int frequency;
    uint16_t format;
    int channels;
};

// What the mixer actually opened, or nothing when no audio device is open.
std::optional<OutputFormat> mixer_output_format();

// The synthesised samples in the given output format, same duration and pitch. Throws
// std::runtime_error when SDL cannot convert between the two formats.
std::vector<uint8_t> convert_samples(const StereoSamples& samples, const OutputFormat& target);

}  // namespace astravex
