/*
 * Checks the text helpers behind the screens: digit grouping, the ramming bonus as a percentage,
 * and which credits lines are in view at a given offset. The functions are called with plain
 * values, so offsets and times are passed in instead of being played through. The roll's checks
 * depend on the default text, so adding or removing an entry there shifts the indices and offsets
 * expected here.
 */
#include "screens/screen_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "screens/credits_roll.hpp"
#include "screens/credits_state.hpp"

namespace astravex {
namespace {

TEST(ScreenText, ThousandsSeparators) {
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},          {999, "999"},           {1000, "1,000"},
        {20500, "20,500"}, {1234567, "1,234,567"}, {-1000, "-1,000"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(with_thousands_separators(value), text) << value;
}

TEST(ScreenText, RammingBonusHasExactlyOneDecimal) {
    // Each kill is worth a tenth of a percent, so 25 kills read 2.5, and whole values keep their
    // ".0".
    const std::pair<long long, const char*> cases[] = {
        {0, "0.0"}, {3, "0.3"}, {25, "2.5"}, {35, "3.5"}, {1000, "100.0"}};
    for (const auto& [kills, text] : cases) EXPECT_EQ(ramming_bonus_percent(kills), text) << kills;
}

class CreditsRoll : public ::testing::Test {
protected:
    std::vector<std::string> lines = default_credits_text();
};

TEST_F(CreditsRoll, HoldsFiftyTwoEntriesHalfOfThemBlank) {
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string()), 26);
    EXPECT_EQ(lines[2], "ASTRAVEX");
    EXPECT_EQ(lines[41], "COMING SOON...");
    EXPECT_EQ(lines[46], "ASTRAVEX will return...");
}

// At offset 30 the first line's centre is at 848 - 30 = 818, exactly 50 below the canvas, and that
// limit itself is already out of view.
TEST_F(CreditsRoll, FirstLineEntersFromBelowAndTheLastLeavesAtItsOffset) {
    // "ASTRAVEX" starts 80 pixels below the canvas and is drawn once its centre is within 50 of it.
    EXPECT_TRUE(visible_roll_lines(lines, 30).empty());
    auto first_visible = visible_roll_lines(lines, 80);
    ASSERT_FALSE(first_visible.empty());
    EXPECT_EQ(first_visible.front().index, 2u);
    EXPECT_DOUBLE_EQ(first_visible.front().y, 768);

    // The last text line's centre is 3108 below the roll's top: drawn until it is 50 above the canvas.
    auto last = visible_roll_lines(lines, 3157.5);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back().index, 46u);
    EXPECT_TRUE(visible_roll_lines(lines, 3158).empty());
}

TEST_F(CreditsRoll, ExitPromptBlinksOnlyOnceTheRollIsOver) {
    EXPECT_DOUBLE_EQ(roll_end_offset(lines), 3888);
    // The end offset itself does not count as over. Past it the prompt follows the fraction of the
    // second: on at .2, off at .7, on again at .0.
    EXPECT_FALSE(exit_prompt_visible(lines, 3888, 100.2));
    EXPECT_TRUE(exit_prompt_visible(lines, 3888.5, 100.2));
    EXPECT_FALSE(exit_prompt_visible(lines, 3888.5, 100.7));
    EXPECT_TRUE(exit_prompt_visible(lines, 3888.5, 101.0));
}

}  // namespace
}  // namespace astravex
