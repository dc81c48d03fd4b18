// Run by CTest with SDL's disk audio driver, which writes everything the mixer plays to
// the file named in SDL_DISKAUDIOFILE: the test reads that file to hear the game.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/system.hpp"
#include "support/shell/game_fixture.hpp"

namespace astravex::testing {
namespace {

constexpr uint32_t SETTLE_MS = 300;  // longer than the device's buffering
constexpr uint32_t LISTEN_MS = 500;  // the 0.2 s shot and the file's write buffer
constexpr int SHOT_FLOOR = 1000;     // the shot at 0.3 peaks near 4900
constexpr int SILENCE_CEILING = 100;

// The loudest 16-bit sample written to the file from byte `from` on.
int loudest_from(const char* file, std::uintmax_t from) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from - from % 4));
    std::vector<int16_t> samples((std::filesystem::file_size(file) - from) / 2 + 2);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    samples.resize(static_cast<size_t>(in.gcount()) / 2);
    int loudest = 0;
    for (int16_t s : samples) loudest = std::max(loudest, std::abs(int{s}));
    return loudest;
}

class DiskOutputTest : public GameFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(DiskOutputTest, TheShipsShotReachesTheOutputAndNothingElseDoes) {
    const bool fire = GetParam();
    const char* file = std::getenv("SDL_DISKAUDIOFILE");
    ASSERT_NE(file, nullptr) << "run through CTest, which selects the disk audio driver";
    ASSERT_TRUE(open_audio());
    ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    ASSERT_EQ(format, AUDIO_S16SYS);

    start_game();
    // Any stage-1 track in the assets would drown the shot; from here on only effects play.
    game().parts().sound_manager.stop_music();
    push_key(SDLK_RETURN);
    game().run_frame();
    ASSERT_EQ(game().state(), ScreenState::Playing);
    SDL_Delay(SETTLE_MS);
    const std::uintmax_t before_shot = std::filesystem::file_size(file);

    if (fire) push_key(SDLK_SPACE);
    for (int frame = 0; frame < 3; ++frame) game().run_frame();
    // The device keeps writing; what is still buffered when the file is read is the
    // silence after the shot.
    SDL_Delay(LISTEN_MS);

    const int loudest = loudest_from(file, before_shot);
    if (fire)
        EXPECT_GT(loudest, SHOT_FLOOR);
    else
        EXPECT_LT(loudest, SILENCE_CEILING);
}

INSTANTIATE_TEST_SUITE_P(FireOrNot, DiskOutputTest, ::testing::Bool());

}  // namespace
}  // namespace astravex::testing
