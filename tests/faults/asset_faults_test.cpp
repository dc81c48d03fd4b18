// Broken installs: every picture and track the game opens may be missing or damaged. The
// player gets one clear line and a drawn or silent stand-in, and the game plays on.
#include <SDL_mixer.h>

#include "entities/boss/boss.hpp"
#include "faults/fault_fixture.hpp"
#include "platform/system.hpp"

namespace astravex::testing {
namespace {

constexpr FileFault PICTURE_FAULTS[] = {FileFault::Missing,     FileFault::Empty,
                                        FileFault::Truncated,   FileFault::NotItsFormat,
                                        FileFault::EnormousPng, FileFault::FolderInstead};
constexpr FileFault MUSIC_FAULTS[] = {FileFault::Missing, FileFault::Empty, FileFault::Truncated,
                                      FileFault::NotItsFormat};

std::string param_name(const ::testing::TestParamInfo<FileFault>& info) { return fault_name(info.param); }

class PictureFaultTest : public FaultFixture, public ::testing::WithParamInterface<FileFault> {};

// The ship is drawn as a vector form instead, and play goes on.
TEST_P(PictureFaultTest, ShipFlysDrawnWhenItsPictureIsBroken) {
    break_asset("assets/ship_sprite.png", GetParam());
    start_game();
    EXPECT_NE(take_output().find("Could not load ship sprite: "), std::string::npos);
    EXPECT_FALSE(game().parts().context.ship().ship_sprite.has_value());
    play_frames(120);
    EXPECT_EQ(game().state(), ScreenState::Playing);
    EXPECT_GT(game().parts().context.ship().width, 0);
}

// The stage's own picture falls back to the shared one (shipped by no install here, so
// the test lays one down), and without either the boss is drawn and fires from its left
// edge.
TEST_P(PictureFaultTest, BossFallsBackWhenItsPicturesAreBroken) {
    start_game();
    break_asset("assets/boss_stage2.png", GetParam());
    std::filesystem::copy_file(scratch_ / "assets/boss_stage1.png", scratch_ / "assets/boss.png");
    {
        Boss boss(900, 200, game().parts().sound_manager, 2);
        const std::string out = take_output();
        EXPECT_NE(out.find("Failed to load boss sprite for stage 2: "), std::string::npos) << out;
        EXPECT_NE(out.find("assets/boss.png (fallback)"), std::string::npos) << out;
        EXPECT_TRUE(boss.boss_image.has_value());
    }
    break_asset("assets/boss.png", GetParam());
    Boss boss(900, 200, game().parts().sound_manager, 2);
    EXPECT_FALSE(boss.boss_image.has_value());
    EXPECT_FALSE(boss.bullet_spawn_points.empty());
    for (int frame = 0; frame < 120; ++frame) {
        boss.update();
        boss.draw(game().parts().context.screen);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPictureFault, PictureFaultTest, ::testing::ValuesIn(PICTURE_FAULTS),
                         param_name);

class MusicFaultTest : public FaultFixture, public ::testing::WithParamInterface<FileFault> {};

// A broken track is either refused with a line (silence) or played for what it holds;
// either way the game starts and plays.
TEST_P(MusicFaultTest, BrokenStageTrackLeavesSilenceAndThePlayGoesOn) {
    ASSERT_TRUE(open_audio());
    break_asset("assets/audio/stage1.mp3", GetParam());
    start_game();
    const std::string out = take_output();
    const bool refused = out.find("Could not load stage 1 music: ") != std::string::npos;
    const bool played = out.find("Background music started!") != std::string::npos;
    EXPECT_NE(refused, played) << out;
    EXPECT_EQ(game().parts().sound_manager.music_loaded, played);
    if (GetParam() != FileFault::Truncated) {
        EXPECT_TRUE(refused) << out;
    }
    play_frames(120);
    EXPECT_EQ(game().state(), ScreenState::Playing);
}

INSTANTIATE_TEST_SUITE_P(EveryMusicFault, MusicFaultTest, ::testing::ValuesIn(MUSIC_FAULTS), param_name);

// Started from a folder without the game's files: every picture and track is reported
// missing, and the game still plays. From the game folder nothing is reported.
TEST_F(FaultFixture, AssetsAreFoundFromTheWorkingFolderAndMissedClearlyElsewhere) {
    ASSERT_TRUE(open_audio());
    start_game();
    const std::string found = take_output();
    EXPECT_NE(found.find("Ship sprite loaded successfully"), std::string::npos) << found;
    EXPECT_NE(found.find("Stage 1 music loaded successfully"), std::string::npos) << found;
    play_frames(30);

    std::filesystem::current_path(scratch_ / "assets");  // a folder with no assets/ in it
    Player elsewhere(0, 0, game().parts().sound_manager);
    game().parts().sound_manager.play_music(MusicCue::Stage, 2);
    const std::string missed = take_output();
    EXPECT_NE(missed.find("Could not load ship sprite: "), std::string::npos) << missed;
    EXPECT_NE(missed.find("Could not load stage 2 music: "), std::string::npos) << missed;
    std::filesystem::current_path(scratch_);
}

}  // namespace
}  // namespace astravex::testing
