#include <string>

#include "platform/draw.hpp"
#include "platform/font.hpp"
#include "support/screens/world.hpp"

namespace astravex::testing {
namespace {

class CreditsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        go_to(ScreenState::Credits);
        take_output();  // the session's start-up
        parts().screens.credits.enter();
        first_visit_output = take_output();
    }
    CreditsState& credits() { return parts().screens.credits.state(); }

    std::string first_visit_output;
};

TEST_F(CreditsTest, ShipPictureIsLoadedOnceOnTheFirstVisit) {
    EXPECT_EQ(first_visit_output, "Credits: Ship sprite loaded successfully: 76x44\n");
    parts().screens.credits.credits_frame(true);
    parts().screens.credits.enter();  // a later roll keeps the picture
    parts().screens.credits.credits_frame(true);
    EXPECT_EQ(take_output(), "");
    EXPECT_TRUE(credits().credits_ship_sprite.has_value());
}

TEST_F(CreditsTest, ShipDriftsSpinsAndComesBackFromTheLeftAtANewHeightAndSpeed) {
    parts().screens.credits.credits_frame(true);
    EXPECT_DOUBLE_EQ(credits().credits_ship_x, -298.5);
    EXPECT_DOUBLE_EQ(credits().credits_ship_angle, 0.5);

    for (int round = 0; round < 20; ++round) {
        credits().credits_ship_x = 1324;  // any speed takes it past the edge
        parts().screens.credits.credits_frame(true);
        ASSERT_DOUBLE_EQ(credits().credits_ship_x, -300);
        EXPECT_GE(credits().credits_ship_y, 100);
        EXPECT_LE(credits().credits_ship_y, 668);
        EXPECT_GE(credits().credits_ship_speed, 1.0);
        EXPECT_LT(credits().credits_ship_speed, 2.5);
    }
}

TEST_F(CreditsTest, RollAdvancesPerFrameAndSpaceJumpsIt) {
    parts().screens.credits.credits_frame(true);
    EXPECT_NEAR(credits().credits_offset, 50.0 / 60, 1e-9);
    parts().screens.credits.handle_credits_events(key_down(Key::Space));
    parts().screens.credits.handle_credits_events(key_down(Key::Space));
    EXPECT_NEAR(credits().credits_offset, 1000 + 50.0 / 60, 1e-9);
    EXPECT_TRUE(outcomes().empty()) << "Space leaves the credits running";
}

// The score line is drawn in place of its placeholder, with separators: the band where it
// lands matches the expected text drawn alone on the credits' background, pixel for pixel.
TEST_F(CreditsTest, ScoreLineCarriesTheScoreWithSeparators) {
    parts().context.sky.stars.clear();
    credits().credits_ship_speed = 0;  // parked off the left edge
    credits().credits_ship_rotation_speed = 0;
    struct Case {
        long long score;
        const char* line;
    };
    for (const Case& c :
         {Case{0, "0 POINTS"}, Case{1000, "1,000 POINTS"}, Case{1234567, "1,234,567 POINTS"}}) {
        SCOPED_TRACE(c.line);
        parts().run_state.score = c.score;
        // The score line's centre is 2100 below the roll's top: after this frame's advance
        // it lies at y = 384.5, drawn on row 384, with its neighbours 60 or more away.
        credits().credits_offset = 768 + 2100 - 384.5 - 50.0 / 60;
        parts().screens.credits.credits_frame(true);
        Surface expected(REF_WIDTH, REF_HEIGHT);
        fill(expected, {10, 10, 30});
        draw_text_centered(expected, get_font("Arial", 28), c.line, WHITE, REF_WIDTH / 2, 384);
        int differing = 0;
        for (int y = 384 - 30; y < 384 + 30; ++y)
            for (int x = 0; x < REF_WIDTH; ++x)
                differing += parts().context.screen.get_at(x, y) != expected.get_at(x, y);
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace astravex::testing
