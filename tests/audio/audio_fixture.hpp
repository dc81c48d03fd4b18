#pragma once
#include <optional>
#include <string>

#include "audio/sound_log.hpp"
#include "audio/sound_manager.hpp"
#include "support/headless.hpp"

namespace astravex::testing {

// A sound manager made after the dummy audio device opened, so effects and tracks really
// reach the mixer, with its calls recorded.
class AudioDeviceTest : public HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    SoundManager& sound() { return *sound_; }
    SoundLog log;

private:
    std::optional<SoundManager> sound_;
};

// A short mono WAV tone the mixer can stream as music, written to the test's temp folder.
std::string write_test_track(const std::string& file_name);

}  // namespace astravex::testing
