#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/draw.hpp"
#include "platform/font.hpp"
#include "platform/system.hpp"
#include "support/screens/world.hpp"

namespace astravex::testing {
namespace {

// The stage-completed screen on a world of its own, its music recorded.
class StageCompletedTest : public WorldTest {
protected:
    void complete_stage(int stage) {
        parts().run_state.current_stage = stage;
        go_to(ScreenState::StageCompleted);
        parts().screens.stages.enter(ScreenState::StageCompleted);
    }
};

// The shop's track between stages, the finale's from stage 5 on; once per visit.
TEST_F(StageCompletedTest, TheScreenSwitchesTheMusicOncePerVisit) {
    complete_stage(4);
    music().heard.clear();
    parts().screens.stages.stage_completed_frame(true);
    parts().screens.stages.stage_completed_frame(true);
    complete_stage(5);
    parts().screens.stages.stage_completed_frame(true);
    EXPECT_EQ(music().heard, (std::vector<std::string>{"play assets/audio/shop.mp3 at 0.6",
                                                       "play assets/audio/final.mp3 at 0.5"}));
}

TEST_F(StageCompletedTest, TitleLinesAreBlueAboveAndBelowTheCentre) {
    complete_stage(3);
    parts().context.sky.intro_blue_stars.clear();
    parts().screens.stages.stage_completed_frame(true);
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

class StageScreenTest : public WorldTest {
protected:
    // Pixels of a row near the top that are not black, after one drawn frame.
    int tinted_on_top_row(int stage) {
        parts().run_state.current_stage = stage;
        go_to(ScreenState::StageScreen);
        parts().screens.stages.enter(ScreenState::StageScreen);
        parts().screens.stages.stage_screen_frame(true);
        int tinted = 0;
        for (int x = 0; x < REF_WIDTH; ++x) tinted += parts().context.screen.get_at(x, 10) != Color{0, 0, 0};
        return tinted;
    }
};

// The screen's two seconds run on the time the session's owner sets, not on the platform
// clock: a frame that runs late still sees the moment its owner gave it.
TEST_F(StageScreenTest, ItsTwoSecondsRunOnTheSessionsTime) {
    go_to(ScreenState::StageScreen);
    parts().screens.stages.enter(ScreenState::StageScreen);
    HeadlessTest::advance(5.0);  // the platform clock alone
    parts().screens.stages.update_stage_screen();
    EXPECT_TRUE(outcomes().empty());
    parts().time.set_ms(parts().time.ms() + 2000);
    parts().screens.stages.update_stage_screen();
    EXPECT_EQ(outcomes(), (std::vector<Outcome>{Outcome::StageScreenOver}));
}

TEST_F(StageScreenTest, StageTwoIsPlainBlackTheOthersHaveTheGradient) {
    EXPECT_EQ(tinted_on_top_row(2), 0);
    EXPECT_GT(tinted_on_top_row(3), REF_WIDTH / 2);
    EXPECT_GT(tinted_on_top_row(6), REF_WIDTH / 2);
}

}  // namespace
}  // namespace astravex::testing
