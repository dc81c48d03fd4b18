/*
 * Checks two kinds of floating text at chosen frames of their lives. Two free functions turn a
 * timer into a font size and opacity, so their tests need no platform. The objects' update calls
 * move the text and count the timer up, and draw paints onto a canvas and reports whether the text
 * is still showing. The drawing tests set the timer directly instead of stepping to it.
 */
#include <gtest/gtest.h>

#include "effects/celebration_text.hpp"
#include "effects/collision_combo_text.hpp"
#include "platform/draw.hpp"
#include "platform/system.hpp"

namespace astravex {
namespace {

struct LookCase {
    int timer;
    int font_size;
    int alpha;
};

TEST(CelebrationText, PopsHoldsShrinksAndFades) {
    // At timer 54 the opacity is half of 255 cut to 127, and three frames later a quarter, cut to
    // 63.
    for (const LookCase c : {LookCase{0, 1, 255}, LookCase{9, 48, 255}, LookCase{30, 96, 255},
                             LookCase{54, 31, 127}, LookCase{57, 15, 63}}) {
        SCOPED_TRACE(c.timer);
        const TextLook look = celebration_look(c.timer);
        EXPECT_EQ(look.font_size, c.font_size);
        EXPECT_EQ(look.alpha, c.alpha);
    }
}

TEST(CollisionComboText, GrowsPulsesAndShrinks) {
    // The scale jumps where its pieces meet: down at 24 frames, up again at 72.
    for (const LookCase c : {LookCase{0, 1, 255}, LookCase{12, 70, 255}, LookCase{24, 108, 255},
                             LookCase{72, 140, 255}, LookCase{102, 52, 127}}) {
        SCOPED_TRACE(c.timer);
        const TextLook look = combo_look(c.timer);
        EXPECT_EQ(look.font_size, c.font_size);
        EXPECT_EQ(look.alpha, c.alpha);
    }
    for (int timer = 24; timer < 72; ++timer) {  // the pulse stays within 1.75 and 3.25 times
        const int size = combo_look(timer).font_size;
        // Both bounds scale a base size of 56: 56 * 1.75 = 98 and 56 * 3.25 = 182.
        EXPECT_GE(size, 98);
        EXPECT_LE(size, 182);
    }
}

TEST(CollisionComboText, LabelIsTheCountAndAnX) {
    EXPECT_EQ(combo_label(12), "12X");
    EXPECT_EQ(combo_label(5), "5X");
}

TEST(FloatingTextMotion, CelebrationRisesComboDriftsUpAndRight) {
    CelebrationText cheer(100, 50, "WOW");
    CollisionComboText combo(100, 50, 3);
    for (int i = 0; i < 10; ++i) {
        cheer.update();
        combo.update();
    }
    EXPECT_DOUBLE_EQ(cheer.y, 30);
    EXPECT_DOUBLE_EQ(cheer.x, 100);
    EXPECT_EQ(cheer.timer, 10);
    EXPECT_DOUBLE_EQ(combo.y, 20);
    EXPECT_DOUBLE_EQ(combo.x, 110);
    EXPECT_EQ(combo.timer, 10);
}

// The platform is started once for the whole suite and shut down after its last test.
class FloatingTextDraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(init_platform(true, &error)) << error;
    }
    static void TearDownTestSuite() { shutdown_platform(); }

    static int painted(const Surface &s) {
        int count = 0;
        // Each comparison adds 0 or 1, so the result is a pixel count, valid only for a canvas
        // that began fully black.
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) count += s.get_at(x, y) != Color{0, 0, 0};
        return count;
    }
    static Surface black() {
        Surface s(400, 300);
        fill(s, Color{0, 0, 0});
        return s;
    }
};

TEST_F(FloatingTextDraw, DrawsUntilItsTimerRunsOut) {
    CelebrationText cheer(200, 150, "GREAT");
    cheer.timer = 30;
    Surface canvas = black();
    EXPECT_TRUE(cheer.draw(canvas));
    EXPECT_GT(painted(canvas), 0);

    cheer.timer = 60;
    Surface after = black();
    EXPECT_FALSE(cheer.draw(after));
    EXPECT_EQ(painted(after), 0);
}

TEST_F(FloatingTextDraw, ComboDrawsOrangeOverAWhiteHaloUntilItsTimerRunsOut) {
    CollisionComboText combo(200, 150, 12);
    combo.timer = 72;
    Surface canvas = black();
    EXPECT_TRUE(combo.draw(canvas));
    bool orange = false, halo = false;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Color c = canvas.get_at(x, y);
            orange |= c == Color{255, 100, 0};
            // White blended over black gives equal channels, whatever its opacity. The orange
            // fails that test, and the floor of 100 rules out the black canvas and faint greys.
            halo |= c.r == c.g && c.g == c.b && c.r > 100;
        }
    EXPECT_TRUE(orange);
    EXPECT_TRUE(halo);

    combo.timer = 120;
    Surface after = black();
    EXPECT_FALSE(combo.draw(after));
    EXPECT_EQ(painted(after), 0);
}

}  // namespace
}  // namespace astravex
