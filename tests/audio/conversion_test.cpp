/*
 * Checks that convert_samples fits a synthesized beep to the mixer's format without changing its
 * length or pitch, copies it when the formats already agree and throws for a format it does not
 * know. The tests measure the converted bytes themselves, so none of them opens an audio device.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "audio/effect_synthesis.hpp"
#include "audio/sample_conversion.hpp"

namespace astravex {
namespace {

struct TargetCase {
    OutputFormat format;
    // For one channel; a frame takes this times the channel count.
    int bytes_per_sample;
};

class ConversionTest : public ::testing::TestWithParam<TargetCase> {};

// A mixer at another rate, width or channel count must hear the same duration.
TEST_P(ConversionTest, KeepsTheDurationInTheMixersFormat) {
    const TargetCase& row = GetParam();
    const StereoSamples beep = create_sine_wave(600, 0.1);
    const std::vector<uint8_t> out = convert_samples(beep, row.format);
    // At 48000 Hz in stereo floats, 0.1 s is 4800 frames of 8 bytes, or 38400 bytes.
    const double frames_out = static_cast<double>(out.size()) / (row.bytes_per_sample * row.format.channels);
    // The rate conversion may round by a few frames: 0.002 s allows 22 at 11025 Hz and 96 at 48000
    // Hz.
    EXPECT_NEAR(frames_out / row.format.frequency, 0.1, 0.002);
}

INSTANTIATE_TEST_SUITE_P(Formats, ConversionTest,
                         ::testing::Values(TargetCase{{22050, AUDIO_S16SYS, 2}, 2},
                                           TargetCase{{44100, AUDIO_S16SYS, 2}, 2},
                                           TargetCase{{48000, AUDIO_F32SYS, 2}, 4},
                                           TargetCase{{48000, AUDIO_S16SYS, 1}, 2},
                                           TargetCase{{11025, AUDIO_U8, 1}, 1}),
                         [](const auto& row) {
                             const OutputFormat& f = row.param.format;
                             // Test names must be unique and hold only letters, digits and
                             // underscores, as in 48000Hz_32bit_2ch.
                             return std::to_string(f.frequency) + "Hz_" +
                                    std::to_string(row.param.bytes_per_sample * 8) + "bit_" +
                                    std::to_string(f.channels) + "ch";
                         });

TEST(ConversionTest, SameFormatIsCopiedUntouched) {
    const StereoSamples beep = create_sine_wave(600, 0.1);
    const std::vector<uint8_t> out = convert_samples(beep, {22050, AUDIO_S16SYS, 2});
    // Asserted first, because the comparison below reads this many bytes from both buffers.
    ASSERT_EQ(out.size(), beep.interleaved.size() * 2);
    EXPECT_EQ(std::memcmp(out.data(), beep.interleaved.data(), out.size()), 0);
}

TEST(ConversionTest, KeepsThePitchAtADoubledRate) {
    const std::vector<uint8_t> out = convert_samples(create_sine_wave(600, 0.1), {44100, AUDIO_S16SYS, 2});
    std::vector<int16_t> samples(out.size() / 2);
    std::memcpy(samples.data(), out.data(), out.size());
    int changes = 0;
    // Steps by 2 to stay on the left channel. A cycle changes sign twice, so a beep at half or
    // double pitch would give about 60 or 240 changes.
    for (size_t i = 2; i < samples.size(); i += 2)
        if ((samples[i - 2] < 0) != (samples[i] < 0)) ++changes;
    EXPECT_NEAR(changes, 120, 2);  // still 60 cycles in 0.1 s
}

TEST(ConversionTest, AnUnknownTargetFormatIsAnError) {
    EXPECT_THROW(convert_samples(create_sine_wave(600, 0.1), {22050, 0x1234, 2}), std::runtime_error);
}

}  // namespace
}  // namespace astravex
