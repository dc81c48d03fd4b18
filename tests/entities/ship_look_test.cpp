/*
 * Paints ships onto black surfaces and reads the pixels back. Health, invulnerability and the tick
 * count select a main and an accent colour, which then show up as the sprite's outline, the dart's
 * fill or the vector design's hull. Ticks are passed in by hand, so flashing and swelling do not
 * depend on a running clock. Where exact pixels cannot be predicted, the tests compare the
 * bounding boxes of what was painted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "entities/player.hpp"
#include "entity_fixture.hpp"
#include "platform/draw.hpp"
#include "support/picture.hpp"

namespace astravex {
namespace {

using testing::painted_box;

// Supplies quiet ship construction and a black canvas, against which painted pixels stand out.
class ShipLookTest : public EntityTest {
protected:
    Player make_player(int x, int y) {
        ::testing::internal::CaptureStdout();
        Player p(x, y, sound);
        ::testing::internal::GetCapturedStdout();
        return p;
    }
    static Surface black_canvas(int w = 300, int h = 200) {
        Surface s(w, h);
        fill(s, BLACK);
        return s;
    }
};

// An invulnerable ship flashes whatever its health, so health 5 still gives white and yellow.
TEST_F(ShipLookTest, ColoursFollowHealthOutOf100AndFlashWhileInvulnerable) {
    struct Case {
        int health, max_health;
        bool invulnerable;
        uint64_t ticks;
        Color main, accent;
    };
    // The steps are above 70, 41 to 70, and 40 or less, taken from the plain health value: 71 of
    // 150 is under half but still cyan. The flash swaps its two colours every 100 ms, so ticks 99
    // and 200 look alike and 100 is the reverse.
    const std::vector<Case> cases{
        {100, 100, false, 0, {0, 255, 255}, {255, 0, 255}},
        {71, 150, false, 0, {0, 255, 255}, {255, 0, 255}},
        {70, 100, false, 0, YELLOW, ORANGE},
        {69, 150, false, 0, YELLOW, ORANGE},
        {41, 100, false, 0, YELLOW, ORANGE},
        {40, 100, false, 0, RED, ORANGE},
        {5, 100, false, 0, RED, ORANGE},
        {5, 100, true, 0, WHITE, YELLOW},
        {100, 100, true, 99, WHITE, YELLOW},
        {100, 100, true, 100, YELLOW, WHITE},
        {100, 100, true, 200, WHITE, YELLOW},
    };
    Player p = make_player(0, 0);
    for (const Case& c : cases) {
        p.health = c.health;
        p.max_health = c.max_health;
        p.invulnerable = c.invulnerable;
        const auto [main, accent] = p.get_ship_colors(c.ticks);
        EXPECT_EQ(main, c.main) << "health " << c.health << " ticks " << c.ticks;
        EXPECT_EQ(accent, c.accent) << "health " << c.health << " ticks " << c.ticks;
    }
}

// Pixels just outside the sprite's shape (clear in the mask, with a set neighbour among
// the eight around them) are where the outline must show.
std::vector<std::pair<int, int>> rim_pixels(const Mask& mask) {
    // The scan starts at -1 and ends at width and height because the rim of a shape that touches
    // the mask's border lies outside it. Neighbour reads reach one pixel further still, so the
    // mask has to answer "clear" for coordinates beyond its bounds.
    std::vector<std::pair<int, int>> rim;
    for (int y = -1; y <= mask.height(); ++y)
        for (int x = -1; x <= mask.width(); ++x) {
            if (mask.get(x, y)) continue;
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) touches = touches || mask.get(x + dx, y + dy);
            if (touches) rim.emplace_back(x, y);
        }
    return rim;
}

// A hard-edged diamond stands in for the picture, so every pixel is either the ship's or
// clear and the rim's colour is exact.
void give_diamond_sprite(Player& p) {
    Surface sprite(40, 24);
    // The tips touch columns 0 and 39 and rows 0 and 23, so the outline has to reach outside the
    // sprite's own box on all four sides.
    const std::vector<Vec2> diamond{{39, 12}, {20, 0}, {0, 12}, {20, 23}};
    fill_polygon(sprite, diamond, GREEN);
    // Mask and size are read from the local surface first; the move at the end leaves it unusable.
    // All four fields must change together, or the outline and the centre would be worked out for
    // the old sprite.
    p.ship_mask = Mask::from_surface(sprite);
    p.width = sprite.width();
    p.height = sprite.height();
    p.ship_sprite = std::move(sprite);
}

TEST_F(ShipLookTest, SpriteGetsAOnePixelOutlineOnceDamaged) {
    struct Case {
        int health;
        bool invulnerable;
        uint64_t ticks;
        Color rim;
    };
    // A rim of BLACK means none is drawn, because the canvas itself is black. That holds at 71,
    // and the outline starts at 70.
    const std::vector<Case> cases{
        {71, false, 0, BLACK},
        {70, false, 0, YELLOW},
        {40, false, 0, RED},
        {100, true, 100, YELLOW},
    };
    for (const Case& c : cases) {
        Player p = make_player(100, 80);
        give_diamond_sprite(p);
        p.health = c.health;
        p.invulnerable = c.invulnerable;
        // At 100 ms the pulse is mid-swell, so the sprite is drawn enlarged about its centre.
        Surface canvas = black_canvas();
        p.draw(canvas, c.ticks);
        if (c.invulnerable) {
            // Swollen about its centre: wider and taller than the plain outlined sprite, same middle.
            Player plain = make_player(100, 80);
            give_diamond_sprite(plain);
            // Health 70 gives the comparison ship a yellow outline too, so a difference in size
            // comes from the swelling alone and not from one ship lacking a rim.
            plain.health = 70;
            Surface plain_canvas = black_canvas();
            plain.draw(plain_canvas, c.ticks);
            const Rect box = painted_box(canvas), plain_box = painted_box(plain_canvas);
            EXPECT_GE(box.w, plain_box.w + 2);
            EXPECT_GE(box.h, plain_box.h + 1);
            EXPECT_NEAR(box.x + box.w / 2.0, plain_box.x + plain_box.w / 2.0, 1.0);
            EXPECT_NEAR(box.y + box.h / 2.0, plain_box.y + plain_box.h / 2.0, 1.0);
            // Scaling shifts the pixels, so the mask no longer tells where the rim falls. One
            // pixel of the rim colour in the leftmost painted column is enough here.
            bool rim_on_left = false;
            for (int y = box.y; y < box.y + box.h; ++y)
                rim_on_left = rim_on_left || canvas.get_at(box.x, y) == c.rim;
            EXPECT_TRUE(rim_on_left);
            continue;
        }
        const auto rim = rim_pixels(*p.ship_mask);
        ASSERT_FALSE(rim.empty());
        int matching = 0;
        // Mask coordinates become canvas coordinates by adding the ship's position; a rim x of -1
        // lands just left of the box.
        for (auto [x, y] : rim) matching += canvas.get_at(p.x + x, p.y + y) == c.rim ? 1 : 0;
        EXPECT_EQ(matching, static_cast<int>(rim.size())) << "health " << c.health;
        EXPECT_EQ(canvas.get_at(p.x + 20, p.y + 12), GREEN) << "the sprite lies on top of its rim";
        // Two pixels out, beyond the rim, the canvas is untouched.
        EXPECT_EQ(canvas.get_at(p.x - 2, p.y + 12), BLACK);
    }
}

TEST_F(ShipLookTest, InvisibleShipShowsItsTrailButNotItselfNorItsBullets) {
    for (bool visible : {true, false}) {
        Player p = make_player(100, 80);
        // The first trail point is laid at the centre, x = 100 + 38 = 138, and the next at 178.
        // Moving the ship back leaves that segment sticking out past its nose at 176, where only
        // the trail can colour a pixel.
        p.update();
        p.x += 40;  // a second trail point, 40 pixels on
        p.update();
        p.x -= 40;
        // Added after the last update, so it is still at (20, 20) when drawn, far from ship and
        // trail. The probe at (26, 23) falls within its 12-pixel width.
        Bullet& b = p.bullets.emplace_back(20, 20, 15, YELLOW);
        b.velocity_x = 0;
        p.visible = visible;
        Surface canvas = black_canvas();
        p.draw(canvas, 0);
        const auto [cx, cy] = p.center();
        // The trail segment runs right of the ship's centre, past the sprite's nose.
        const bool trail_drawn = canvas.get_at(cx + 39, cy - 1) != BLACK ||
                                 canvas.get_at(cx + 39, cy) != BLACK ||
                                 canvas.get_at(cx + 39, cy + 1) != BLACK;
        EXPECT_TRUE(trail_drawn) << "trail, visible " << visible;
        EXPECT_EQ(canvas.get_at(26, 23) == BLACK, !visible) << "bullet, visible " << visible;
        // Sampled left of the centre, since the trail covers only the right side and would hide a
        // missing ship.
        EXPECT_EQ(canvas.get_at(cx - 20, cy) == BLACK, !visible) << "ship body, visible " << visible;
    }
}

TEST_F(ShipLookTest, WithoutSpriteOrDesignTheShipIsADartInTheHealthColour) {
    struct Case {
        int health;
        Color fill;
    };
    for (const Case& c : {Case{100, CYAN}, Case{60, YELLOW}, Case{30, RED}}) {
        Player p = make_player(100, 80);
        // With the sprite gone and no design chosen, draw falls back to the dart. The box is set
        // to 50 by hand to match what a failed picture load gives.
        p.ship_sprite.reset();
        p.ship_mask.reset();
        p.width = p.height = 50;
        p.health = c.health;
        Surface canvas = black_canvas();
        p.draw(canvas, 0);
        const int cy = p.y + p.height / 2;
        EXPECT_EQ(canvas.get_at(p.x + 20, cy), c.fill) << c.health;
        // This point is still inside the 50-pixel box, so it shows that the dart narrows and does
        // not fill its box.
        EXPECT_EQ(canvas.get_at(p.x + 20, cy - 20), BLACK) << "outside the dart";
        bool white_edge = false;
        // The last seven columns are searched so that the check does not depend on the exact
        // column where the edge line ends.
        for (int x = p.x + p.width - 6; x <= p.x + p.width; ++x)
            white_edge = white_edge || canvas.get_at(x, cy) == WHITE;
        EXPECT_TRUE(white_edge) << "white edge at the nose";
    }
}

// The player stands at (0, 0) while the drawing is asked for at (100, 100), so place and size must
// come from the arguments and only the look from the player. The tolerances leave room for designs
// that are not symmetrical.
TEST_F(ShipLookTest, EveryDesignIsDrawnAroundTheBoxCentreInTheMainColour) {
    for (int design = 0; design < SHIP_DESIGN_COUNT; ++design) {
        Player p = make_player(0, 0);
        p.ship_design = design;
        Surface canvas = black_canvas(400, 300);
        p.draw_vectorial_ship(canvas, 100, 100, 100, 50, 0);
        const Rect box = painted_box(canvas);
        ASSERT_GT(box.w, 0) << "design " << design;
        // Centred near (150, 125), pointing right: the nose reaches to the box's right side.
        EXPECT_NEAR(box.x + box.w / 2.0, 150, 12) << "design " << design;
        EXPECT_NEAR(box.y + box.h / 2.0, 125, 6) << "design " << design;
        EXPECT_GE(box.x + box.w, 145 + 40) << "design " << design;
        bool has_main = false;
        for (int y = box.y; y < box.y + box.h && !has_main; ++y)
            for (int x = box.x; x < box.x + box.w && !has_main; ++x) has_main = canvas.get_at(x, y) == CYAN;
        EXPECT_TRUE(has_main) << "design " << design;
    }
}

// The bottom-right corner stays put: a 100 x 50 box at (200, 150) ends at (300, 200), and doubled
// it covers (100, 100) to (300, 200). Callers wanting growth about the centre must shift the
// position themselves.
TEST_F(ShipLookTest, EnlargedDesignGrowsUpAndLeftFromTheBox) {
    Player p = make_player(0, 0);
    p.ship_design = 3;
    Surface normal = black_canvas(400, 300), doubled = black_canvas(400, 300);
    p.draw_vectorial_ship(normal, 200, 150, 100, 50, 0);
    p.draw_vectorial_ship(doubled, 200, 150, 100, 50, 0, 2.0);
    const Rect a = painted_box(normal), b = painted_box(doubled);
    // Twice the size, with its centre moved by half the growth: 50 left and 25 up.
    EXPECT_NEAR(b.w, 2 * a.w, 6);
    EXPECT_NEAR(b.x + b.w / 2.0, a.x + a.w / 2.0 - 50, 3);
    EXPECT_NEAR(b.y + b.h / 2.0, a.y + a.h / 2.0 - 25, 3);
}

// An empty design must paint nothing at all, even with a scale given; a zero-width box means the
// canvas is untouched.
TEST_F(ShipLookTest, NoDesignMeansNoVectorDrawing) {
    Player p = make_player(0, 0);
    Surface canvas = black_canvas();
    p.draw_vectorial_ship(canvas, 50, 50, 76, 44, 0, 2.0);
    EXPECT_EQ(painted_box(canvas).w, 0);
}

}  // namespace
}  // namespace astravex
