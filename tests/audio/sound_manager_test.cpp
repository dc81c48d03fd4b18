#include "audio/sound_manager.hpp"

#include <SDL_mixer.h>

#include "audio_fixture.hpp"

namespace astravex::testing {
namespace {

TEST_F(AudioDeviceTest, AnEffectPlaysOnAFreeChannelAtItsOwnVolume) {
    SoundManager& manager = sound();
    manager.play_sound(SoundId::Hit, 0.4);
    ASSERT_EQ(Mix_Playing(-1), 1);
    Mix_Chunk* hit = Mix_GetChunk(0);
    EXPECT_EQ(Mix_VolumeChunk(hit, -1), 51);
    // The volume belongs to the sound: the copy still playing follows the newer call.
    manager.play_sound(SoundId::Hit, 0.8);
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_VolumeChunk(hit, -1), 102);
}

}  // namespace
}  // namespace astravex::testing
