/*
 * Prepares the audio tests' device and sound manager and writes them a tone to play. SetUp goes
 * from the headless base to the device to the manager, and TearDown goes back the other way.
 */
#include "audio_fixture.hpp"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>

#include "platform/system.hpp"

namespace astravex::testing {

void AudioDeviceTest::SetUp() {
    HeadlessTest::SetUp();
    // A fatal failure in the base only returns from the base's SetUp, so it is asked for here.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(open_audio());
    sound_.emplace();
}

void AudioDeviceTest::TearDown() {
    sound_.reset();
    HeadlessTest::TearDown();
}

namespace {

template <class T>
void put(std::ofstream& out, T value) {
    // Writes the machine's byte order; WAV expects little-endian.
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

std::string write_test_track(const std::string& file_name) {
    constexpr uint32_t RATE = 22050;
    constexpr uint32_t FRAMES = RATE / 2;
    const std::string path = ::testing::TempDir() + file_name;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The bytes after this field: 36 of header plus 22050 of samples.
    put<uint32_t>(out, 36 + FRAMES * 2);
    out.write("WAVEfmt ", 8);
    put<uint32_t>(out, 16);
    put<uint16_t>(out, 1);  // PCM
    put<uint16_t>(out, 1);  // mono
    put<uint32_t>(out, RATE);
    put<uint32_t>(out, RATE * 2);
    put<uint16_t>(out, 2);
    put<uint16_t>(out, 16);
    out.write("data", 4);
    put<uint32_t>(out, FRAMES * 2);
    for (uint32_t i = 0; i < FRAMES; ++i)
        put<int16_t>(out, static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * i / RATE)));
    return path;
}

}  // namespace astravex::testing
