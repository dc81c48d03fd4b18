#include <string>
#include <vector>

#include "audio/sound_log.hpp"
#include "core/assets.hpp"
#include "platform/clock.hpp"
#include "platform/draw.hpp"
#include "platform/font.hpp"
#include "platform/system.hpp"
#include "support/play/world.hpp"

namespace astravex::testing {
namespace {

// The dummy audio device is open, so the tracks really start.
class StageCompletedTest : public WorldTest {
protected:
    StageCompletedTest() { with_audio_device = true; }
    void complete_stage(int stage) {
        parts().context.run_state.current_stage = stage;
        go_to(ScreenState::StageCompleted);
        parts().context.run_state.shop_music_loaded = false;
    }
    SoundLog sounds;
};

struct SwitchCase {
    int stage;
    const char* track;
    double volume;
};

TEST_F(StageCompletedTest, FirstFrameSwitchesToTheShopOrFinalTrackStraightOnTheStream) {
    const SwitchCase cases[] = {{1, "assets/audio/shop.mp3", 0.6},
                                {4, "assets/audio/shop.mp3", 0.6},
                                {5, "assets/audio/final.mp3", 0.5},
                                {6, "assets/audio/final.mp3", 0.5}};
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.stage);
        complete_stage(c.stage);
        parts().context.sound_manager.music_loaded = false;
        sounds.take();
        parts().screens.stages.draw_stage_completed();
        const std::vector<SoundEntry> expected{{SoundCall::StopMusic, "", 0},
                                               {SoundCall::LoadMusic, resource_path(c.track), 0},
                                               {SoundCall::StartMusic, "", c.volume}};
        EXPECT_EQ(sounds.take(), expected);
        EXPECT_FALSE(parts().context.sound_manager.music_loaded)
            << "the switch leaves the loaded-track flag alone";

        parts().screens.stages.draw_stage_completed();
        EXPECT_TRUE(sounds.take().empty()) << "a second frame of the visit switches nothing";
    }
}

TEST_F(StageCompletedTest, SwitchPrintsItsStepsAndEachVisitStartsAgain) {
    complete_stage(5);
    take_output();
    parts().screens.stages.draw_stage_completed();
    const std::string path = resource_path("assets/audio/final.mp3");
    EXPECT_EQ(take_output(),
              "STAGE_COMPLETED: Stage 5 completed! Loading final music\n"
              "STAGE_COMPLETED: Loading final music from: " +
                  path +
                  "\n"
                  "STAGE_COMPLETED: Final music loaded and playing successfully\n");
    parts().context.run_state.stage6_unlocked = true;
    parts().screens.stages.handle_stage_completed_events(key_down(Key::Space));
    ASSERT_EQ(outcomes(), std::vector{Outcome::AdvanceChosen});
    ASSERT_EQ(parts().run.advance_stage(false), ScreenState::UpgradeShop);
    EXPECT_FALSE(parts().context.run_state.shop_music_loaded);
}

TEST_F(StageCompletedTest, TitleLinesAreBlueAboveAndBelowTheCentre) {
    complete_stage(3);
    parts().context.sky.intro_blue_stars.clear();
    parts().screens.stages.draw_stage_completed();
    auto blue_rows = [&](int from, int to) {
        int count = 0;
        for (int y = from; y < to; ++y)
            for (int x = 300; x < 724; ++x) {
                const Color c = parts().context.screen.get_at(x, y);
                if (c.b > 200 && c.r < c.b) {
                    ++count;
                    break;
                }
            }
        return count;
    };
    EXPECT_GT(blue_rows(290, 360), 30);
    EXPECT_GT(blue_rows(410, 480), 30);
    EXPECT_EQ(blue_rows(100, 220), 0);
    EXPECT_EQ(blue_rows(540, 700), 0);
}

// The first title line names the stage just won: of the lines "STAGE 1" to "STAGE 6" drawn
// alone at its place, only that one has every solid pixel in the title's blue on the screen.
TEST_F(StageCompletedTest, TitleNamesTheStageJustWon) {
    constexpr Color TITLE_BLUE{100, 150, 255};
    for (const int won : {2, 5}) {
        SCOPED_TRACE(won);
        complete_stage(won);
        Surface screen(REF_WIDTH, REF_HEIGHT);
        fill(screen, {0, 5, 15});
        parts().screens.stages.draw_stage_completed_text(screen);
        auto missed_under = [&](int stage) {
            Surface alone(REF_WIDTH, REF_HEIGHT);
            const std::string title = "STAGE " + std::to_string(stage);
            draw_text_centered(alone, get_font("Verdana", 120, true), title, WHITE, 512, 324);
            int missed = 0;
            for (int y = 250; y < 400; ++y)
                for (int x = 0; x < REF_WIDTH; ++x)
                    missed += alone.get_at(x, y).a == 255 && screen.get_at(x, y) != TITLE_BLUE;
            return missed;
        };
        for (int stage = 1; stage <= 6; ++stage) {
            if (stage == won)
                EXPECT_EQ(missed_under(stage), 0);
            else
                EXPECT_GT(missed_under(stage), 50) << "STAGE " << stage;
        }
    }
}

using SilentStageCompletedTest = WorldTest;

// Without an audio device the switch fails: it says so once and the screen goes on.
TEST_F(SilentStageCompletedTest, FailedSwitchIsReportedOnceAndNotRetried) {
    parts().context.run_state.current_stage = 2;
    go_to(ScreenState::StageCompleted);
    take_output();
    ::testing::internal::CaptureStderr();
    parts().screens.stages.draw_stage_completed();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::string out = take_output();
    EXPECT_NE(out.find("STAGE_COMPLETED ERROR: Could not load music: no audio device is open\n"),
              std::string::npos);
    EXPECT_NE(errors.find("std::runtime_error: no audio device is open\n"), std::string::npos) << errors;
    EXPECT_EQ(out.find("playing successfully"), std::string::npos);
    EXPECT_TRUE(parts().context.run_state.shop_music_loaded);
    parts().screens.stages.draw_stage_completed();
    EXPECT_EQ(take_output().find("STAGE_COMPLETED"), std::string::npos);
}

class StageScreenTest : public WorldTest {
protected:
    // Pixels of a row near the top that are not black, after one drawn frame.
    int tinted_on_top_row(int stage) {
        parts().context.run_state.current_stage = stage;
        go_to(ScreenState::StageScreen);
        parts().context.run_state.stage_screen_start_time = now_seconds();
        parts().screens.stages.draw_stage_screen();
        int tinted = 0;
        for (int x = 0; x < REF_WIDTH; ++x) tinted += parts().context.screen.get_at(x, 10) != Color{0, 0, 0};
        return tinted;
    }
};

TEST_F(StageScreenTest, StageTwoIsPlainBlackTheOthersHaveTheGradient) {
    EXPECT_EQ(tinted_on_top_row(2), 0);
    EXPECT_GT(tinted_on_top_row(3), REF_WIDTH / 2);
    EXPECT_GT(tinted_on_top_row(6), REF_WIDTH / 2);
}

}  // namespace
}  // namespace astravex::testing
