#include "screens/continue_game_over.hpp"

#include <cstdlib>
#include <vector>

#include "platform/clock.hpp"
#include "support/screens/world.hpp"

namespace astravex::testing {
namespace {

TEST(ContinueCountdown, ReadsTenDuringTheFirstSecondAndOneDuringTheLast) {
    struct Case {
        double time_left;
        int shown;
    };
    // The very first instant, with the whole ten seconds left, still reads 11.
    for (const Case& c : {Case{10.0, 11}, Case{9.999, 10}, Case{9.0, 10}, Case{8.999, 9}, Case{1.0, 2},
                          Case{0.999, 1}, Case{0.001, 1}})
        EXPECT_EQ(continue_countdown_number(c.time_left), c.shown) << c.time_left;
}

// Pixels in a band of rows across the middle of the canvas that pass a test.
template <class Test>
int pixels_where(const Surface& s, int top, int bottom, Test test) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = 200; x < 824; ++x)
            if (test(s.get_at(x, y))) ++n;
    return n;
}

int pixels_of(const Surface& s, Color color, int top, int bottom) {
    return pixels_where(s, top, bottom, [color](Color c) { return c == color; });
}

using ScreensTest = WorldTest;

// The fixture's clock starts on a whole second: both blinks are on, and a third of a
// second later both are off.
TEST_F(ScreensTest, TheContinuePromptsAndTheGlowBlink) {
    constexpr Color glow{255, 200, 0};
    go_to(ScreenState::ContinueScreen);
    parts().screens.continues.enter(ScreenState::ContinueScreen);
    parts().screens.continues.continue_frame(true);
    EXPECT_GT(pixels_of(parts().context.screen, WHITE, 455, 485), 0);
    EXPECT_GT(pixels_of(parts().context.screen, glow, 240, 320), 0);

    advance(0.34);
    parts().screens.continues.continue_frame(true);
    EXPECT_EQ(pixels_of(parts().context.screen, WHITE, 455, 485), 0);
    EXPECT_EQ(pixels_of(parts().context.screen, glow, 240, 320), 0);
    EXPECT_GT(pixels_of(parts().context.screen, Color{255, 255, 0}, 240, 320), 0);
    EXPECT_TRUE(outcomes().empty()) << "the offer is still open";
}

TEST_F(ScreensTest, GameOverSaysNoContinuesRemainWhicheverWayItCame) {
    go_to(ScreenState::GameOver);
    parts().run_state.continues_remaining = 3;  // the offer was declined or ran out
    parts().screens.continues.game_over_frame(true);
    // The screen's own camera pass darkens every colour by some factor, keeping its hue:
    // the line's (200, 100, 100) keeps red at twice green, the title's pure red no green.
    const auto line_pink = [](Color c) { return c.g > 40 && c.g == c.b && std::abs(c.r - 2 * c.g) <= 2; };
    const auto title_red = [](Color c) { return c.r > 150 && c.g == 0 && c.b == 0; };
    EXPECT_GT(pixels_where(parts().context.screen, 305, 335, line_pink), 0);
    // Far more than the few red stars that cross the band.
    EXPECT_GT(pixels_where(parts().context.screen, 340, 430, title_red), 3000);
}

}  // namespace
}  // namespace astravex::testing
