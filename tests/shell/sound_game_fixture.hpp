#pragma once
#include <vector>

#include "audio/sound_log.hpp"
#include "platform/system.hpp"
#include "support/shell/game_fixture.hpp"

namespace astravex::testing {

// A real game whose sound calls are recorded from its construction on. The log exists
// before SetUp, so the start-up calls are in it too.
class SoundGameFixture : public GameFixture {
protected:
    // The entries of one kind of call, in order.
    std::vector<SoundEntry> calls_of(SoundCall call) const {
        std::vector<SoundEntry> out;
        for (const SoundEntry& entry : log.entries())
            if (entry.call == call) out.push_back(entry);
        return out;
    }

    SoundLog log;
};

// The game with the dummy audio device open, so effects and tracks really reach the mixer.
class AudioDeviceTest : public SoundGameFixture {
protected:
    void SetUp() override {
        SoundGameFixture::SetUp();
        ASSERT_TRUE(open_audio());
        start_game();
    }
};

// The game as the other fixtures build it: no audio device.
class SilentGameTest : public SoundGameFixture {
protected:
    void SetUp() override {
        SoundGameFixture::SetUp();
        start_game();
    }
};

}  // namespace astravex::testing
