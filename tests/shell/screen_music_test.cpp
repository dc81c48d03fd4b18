#include <string>
#include <vector>

#include "audio/sound_log.hpp"
#include "core/assets.hpp"
#include "sound_game_fixture.hpp"

namespace astravex::testing {
namespace {

// The screens' music as the sound manager plays it: the stage-completed switch with the
// dummy audio device open, so the tracks really start, and the switches without a device,
// where they fail.
class StageCompletedMusicTest : public AudioDeviceTest {
protected:
    void complete_stage(int stage) {
        game().parts().run_state.current_stage = stage;
        game().go_to(ScreenState::StageCompleted);
        game().parts().screens.stages.enter(ScreenState::StageCompleted);
    }
};

struct SwitchCase {
    int stage;
    const char* track;
    double volume;
};

TEST_F(StageCompletedMusicTest, FirstFrameSwitchesToTheShopOrFinalTrackStraightOnTheStream) {
    const SwitchCase cases[] = {{1, "assets/audio/shop.mp3", 0.6},
                                {4, "assets/audio/shop.mp3", 0.6},
                                {5, "assets/audio/final.mp3", 0.5},
                                {6, "assets/audio/final.mp3", 0.5}};
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.stage);
        complete_stage(c.stage);
        game().parts().sound_manager.music_loaded = false;
        log.take();
        game().run_frame();
        const std::vector<SoundEntry> expected{{SoundCall::StopMusic, "", 0},
                                               {SoundCall::LoadMusic, resource_path(c.track), 0},
                                               {SoundCall::StartMusic, "", c.volume}};
        EXPECT_EQ(log.take(), expected);
        EXPECT_FALSE(game().parts().sound_manager.music_loaded)
            << "the switch leaves the loaded-track flag alone";

        game().run_frame();
        EXPECT_TRUE(log.take().empty()) << "a second frame of the visit switches nothing";
    }
}

TEST_F(StageCompletedMusicTest, SwitchPrintsItsStepsAndEachVisitStartsAgain) {
    complete_stage(5);
    take_output();
    game().run_frame();
    const std::string path = resource_path("assets/audio/final.mp3");
    EXPECT_EQ(take_output(),
              "STAGE_COMPLETED: Stage 5 completed! Loading final music\n"
              "STAGE_COMPLETED: Loading final music from: " +
                  path +
                  "\n"
                  "STAGE_COMPLETED: Final music loaded and playing successfully\n");
    game().parts().run_state.bought.stage6 = true;
    game().handle_event(key_down(Key::Space));
    ASSERT_EQ(game().state(), ScreenState::UpgradeShop);

    // The next visit, by the stage skip, starts the track again.
    game().go_to(ScreenState::Playing);
    switch_cheats_on(game().parts().run);
    game().handle_event(key_down(Key::Num1));
    ASSERT_EQ(game().state(), ScreenState::StageCompleted);
    take_output();
    game().run_frame();
    EXPECT_NE(take_output().find("STAGE_COMPLETED: Stage 6 completed! Loading final music"),
              std::string::npos);
}

using SilentScreenMusicTest = SilentGameTest;

// Without an audio device the switch fails: it says so once and the screen goes on.
TEST_F(SilentScreenMusicTest, FailedSwitchIsReportedOnceAndNotRetried) {
    game().parts().run_state.current_stage = 2;
    game().go_to(ScreenState::StageCompleted);
    take_output();
    ::testing::internal::CaptureStderr();
    game().run_frame();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::string out = take_output();
    EXPECT_NE(out.find("STAGE_COMPLETED ERROR: Could not load music: no audio device is open\n"),
              std::string::npos);
    EXPECT_NE(errors.find("std::runtime_error: no audio device is open\n"), std::string::npos) << errors;
    EXPECT_EQ(out.find("playing successfully"), std::string::npos);
    EXPECT_TRUE(game().parts().screens.stages.completed_music_started());
    game().run_frame();
    EXPECT_EQ(take_output().find("STAGE_COMPLETED"), std::string::npos);
}

// The shop track takes over once per game over, and again after the restart's next game
// over. Without an audio device the track cannot play: that is reported, and not tried
// again every frame.
TEST_F(SilentScreenMusicTest, GameOverTriesTheShopMusicOncePerGameOver) {
    log.take();  // the start-up's calls
    const std::vector<SoundEntry> switch_calls{
        {SoundCall::StopMusic, "", 0}, {SoundCall::LoadMusic, resource_path("assets/audio/shop.mp3"), 0}};
    game().go_to(ScreenState::GameOver);
    game().parts().screens.continues.game_over_frame(true);
    EXPECT_EQ(log.take(), switch_calls);
    EXPECT_NE(take_output().find("GAME_OVER: Stopping background music and loading shop music\n"
                                 "GAME_OVER: Loading shop music from: " +
                                 resource_path("assets/audio/shop.mp3") +
                                 "\n"
                                 "GAME_OVER ERROR: Could not load shop music: "),
              std::string::npos);
    game().parts().screens.continues.game_over_frame(true);
    EXPECT_TRUE(log.take().empty());

    game().handle_event(key_down(Key::Space));  // the restart
    game().go_to(ScreenState::ContinueScreen);
    game().handle_event(key_down(Key::A));  // the next offer declined
    ASSERT_EQ(game().state(), ScreenState::GameOver);
    log.take();
    game().parts().screens.continues.game_over_frame(true);
    EXPECT_EQ(log.take(), switch_calls);
}

}  // namespace
}  // namespace astravex::testing
