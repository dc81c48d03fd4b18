#include <algorithm>
#include <string>

#include "support/game_fixture.hpp"

namespace astravex::testing {
namespace {

class CreditsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game().enter_credits();
        take_output();
    }
    CreditsState& credits() { return game().screens().credits.state(); }
};

TEST_F(CreditsTest, ShipPictureIsLoadedOnceOnTheFirstFrame) {
    game().screens().credits.draw_credits();
    EXPECT_EQ(take_output(), "Credits: Ship sprite loaded successfully: 76x44\n");
    game().screens().credits.draw_credits();
    EXPECT_EQ(take_output(), "");
}

TEST_F(CreditsTest, ShipDriftsSpinsAndComesBackFromTheLeftAtANewHeightAndSpeed) {
    game().screens().credits.draw_credits();
    EXPECT_DOUBLE_EQ(credits().credits_ship_x, -298.5);
    EXPECT_DOUBLE_EQ(credits().credits_ship_angle, 0.5);

    for (int round = 0; round < 20; ++round) {
        credits().credits_ship_x = 1324;  // any speed takes it past the edge
        game().screens().credits.draw_credits();
        ASSERT_DOUBLE_EQ(credits().credits_ship_x, -300);
        EXPECT_GE(credits().credits_ship_y, 100);
        EXPECT_LE(credits().credits_ship_y, 668);
        EXPECT_GE(credits().credits_ship_speed, 1.0);
        EXPECT_LT(credits().credits_ship_speed, 2.5);
    }
}

TEST_F(CreditsTest, RollAdvancesPerFrameAndSpaceJumpsIt) {
    game().screens().credits.draw_credits();
    EXPECT_NEAR(credits().credits_offset, 50.0 / 60, 1e-9);
    game().handle_event(key_down(Key::Space));
    game().handle_event(key_down(Key::Space));
    EXPECT_NEAR(credits().credits_offset, 1000 + 50.0 / 60, 1e-9);
    EXPECT_EQ(game().state(), ScreenState::Credits);
}

// The score line is drawn in place of its placeholder: the placeholder's text box and
// the score's differ in width, so the lit extent of that row tells them apart.
TEST_F(CreditsTest, ScoreLineCarriesTheScoreWithSeparators) {
    game().sky().stars.clear();
    credits().credits_ship_speed = 0;  // parked off the left edge
    credits().credits_ship_rotation_speed = 0;
    // The score line's centre is 2100 below the roll's top; put it at the canvas centre.
    credits().credits_offset = 768 + 2100 - 384 - 50.0 / 60;
    auto lit_width = [&](long long score) {
        game().player().score = score;
        const double offset = credits().credits_offset;
        game().screens().credits.draw_credits();
        credits().credits_offset = offset;
        int left = REF_WIDTH, right = -1;
        for (int x = 0; x < REF_WIDTH; ++x) {
            const Color c = game().canvas().get_at(x, 384);
            if (c.r > 150 && c.g > 150 && c.b > 150) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        return right - left;
    };
    const int short_score = lit_width(0);
    const int long_score = lit_width(1234567);
    EXPECT_GT(short_score, 50);
    EXPECT_GT(long_score, short_score + 80);
}

}  // namespace
}  // namespace astravex::testing
