/*
 * Drives the upgrade shop through its purchase function, its key handler and its frame drawing,
 * then reads the results from the run state, the cursor, the reported outcomes, the printed output
 * and the canvas pixels. Leaving takes two steps: the key handler only reports an outcome, and the
 * tests then call leave_shop themselves, which gives the next state and starts the music. Output,
 * outcomes and heard music pile up as a test goes on, so a test empties them or looks at the last
 * entry before it compares.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "entities/ship_designs.hpp"
#include "platform/clock.hpp"
#include "platform/draw.hpp"
#include "play/shop_entries.hpp"
#include "support/screens/world.hpp"

namespace astravex::testing {
namespace {

// Pixels are matched to this colour exactly, so anything else drawn in it within the scanned
// column would be taken for the selection frame.
constexpr Color FRAME_GRAY{100, 100, 100};
constexpr int COLUMN_LEFT = 600;
constexpr int COLUMN_RIGHT = 940;

class ShopTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        go_to(ScreenState::UpgradeShop);
        parts().context.sky.intro_blue_stars.clear();  // pixel probes read the shop alone
    }
    RunState& run() { return parts().run_state; }
    Player& player() { return parts().context.ship(); }
    // Sets the balance instead of adding to it, and selects the option directly, so neither the
    // cursor nor earlier purchases affect what can be afforded.
    void buy(int option, long long score) {
        run().score = score;
        parts().screens.shop.process_shop_selection(option);
    }
    // The rows of the selection frame's outline drawn in the upgrade column.
    std::vector<int> frame_rows() {
        // Draws a fresh frame first, so the rows reflect the cursor and purchases as they are now.
        parts().screens.shop.shop_frame(true);
        std::vector<int> rows;
        for (int y = 150; y < 680; ++y)
            for (int x = COLUMN_LEFT; x < COLUMN_RIGHT; ++x)
                if (parts().context.screen.get_at(x, y) == FRAME_GRAY) {
                    rows.push_back(y);
                    // One match is enough for a row, so each row is listed once, in ascending
                    // order: front() is the frame's top edge and back() its bottom edge.
                    break;
                }
        return rows;
    }
};

struct PriceCase {
    int option;
    long long price;
};

TEST_F(ShopTest, EachUpgradeSellsAtExactlyItsPriceAndNotOnePointBelow) {
    run().bought.missiles = true;  // the add-ons need it
    // Option 3, the missiles, is left out because it is already owned here; it gets its own check
    // at the end, at 14999 and 15000. The 500 for option 0 is the price of the first health
    // upgrade only.
    const PriceCase cases[] = {{0, 500}, {1, 1500}, {2, 5000}, {4, 8000}, {5, 8000}, {6, 60000}, {7, 100000}};
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.option);
        // A copy, not a reference, so it still holds the old count after the refused purchase.
        const RunState before = run();
        buy(c.option, c.price - 1);
        EXPECT_EQ(run().score, c.price - 1);
        EXPECT_EQ(run().bought.health_upgrades, before.bought.health_upgrades);

        buy(c.option, c.price);
        EXPECT_EQ(run().score, 0);
        const ShopEntry& entry = SHOP_ENTRIES[c.option];
        // The flag is a pointer to a member of the purchases. An entry without one is checked by
        // its score alone.
        if (entry.owned_flag) {
            EXPECT_TRUE(run().bought.*entry.owned_flag);
        }
    }
    run().bought.missiles = false;
    buy(3, 14999);
    EXPECT_FALSE(run().bought.missiles);
    buy(3, 15000);
    EXPECT_TRUE(run().bought.missiles);
    EXPECT_EQ(run().score, 0);
}

TEST_F(ShopTest, HealthUpgradesCostMoreEachTimeAndRefillToTheNewMaximum) {
    player().health = 40;
    // The price rises by 250 with each purchase: 500, 750 and 1000 add up to 2250, which leaves 10
    // of the 2260, and the fourth would cost 1250.
    run().score = 500 + 750 + 1000 + 10;
    for (int i = 0; i < 3; ++i) parts().screens.shop.process_shop_selection(0);
    EXPECT_EQ(run().score, 10);
    EXPECT_EQ(run().bought.health_upgrades, 3);
    EXPECT_EQ(player().max_health, 175);
    EXPECT_EQ(player().health, 175);
    EXPECT_EQ(shop_price(SHOP_ENTRIES[0], run()), 1250);
}

TEST_F(ShopTest, OwnedUpgradesAndMissileAddOnsWithoutMissilesAreRefusedSilently) {
    // Drops whatever was printed before, so the empty output at the end speaks for the refusals
    // alone.
    take_output();
    // 50000 is far above the 8000 an add-on costs, so only the missing missiles can be the reason
    // for the refusal.
    buy(4, 50000);
    buy(5, 50000);
    EXPECT_FALSE(run().bought.top_missile);
    EXPECT_FALSE(run().bought.bottom_missile);
    EXPECT_EQ(run().score, 50000);

    run().bought.auto_fire = true;
    buy(1, 50000);
    EXPECT_EQ(run().score, 50000);
    EXPECT_EQ(take_output(), "");
}

TEST_F(ShopTest, FireBulletsAndStageSixAnnounceTheirPurchase) {
    take_output();
    buy(6, 60000);
    EXPECT_EQ(take_output(), "Fire bullets upgrade purchased! +20% damage and fire effect!\n");
    buy(7, 100000);
    EXPECT_EQ(take_output(), "Stage 6 unlocked! Cosmic Apocalypse is now available!\n");
    buy(2, 5000);
    EXPECT_EQ(take_output(), "");
}

TEST_F(ShopTest, CursorWrapsBothWaysAndPassesThroughTheHiddenMissileRows) {
    // The cursor has nine places: 0 to 7 are the upgrades and 8 is the continue row, so Up from 0
    // lands on 8.
    parts().screens.shop.handle_shop_events(key_down(Key::Up));
    EXPECT_EQ(parts().screens.shop.cursor(), 8);
    parts().screens.shop.handle_shop_events(key_down(Key::Down));
    EXPECT_EQ(parts().screens.shop.cursor(), 0);

    // Rows 3 to 5 are the missiles and their two add-ons. Without the missiles, 4 and 5 are not
    // shown, yet the cursor still stops on each of them, so it takes two more presses to get from
    // 4 to 6.
    point_at(parts().screens.shop, 3);
    parts().screens.shop.handle_shop_events(key_down(Key::Down));
    EXPECT_EQ(parts().screens.shop.cursor(), 4);
    EXPECT_TRUE(frame_rows().empty()) << "a hidden row is never highlighted";
    run().score = 50000;
    parts().screens.shop.handle_shop_events(key_down(Key::Space));
    EXPECT_EQ(run().score, 50000);
    EXPECT_TRUE(outcomes().empty()) << "the shop stays";

    parts().screens.shop.handle_shop_events(key_down(Key::Down));
    parts().screens.shop.handle_shop_events(key_down(Key::Down));
    EXPECT_EQ(parts().screens.shop.cursor(), 6);
}

// Without the missiles the fire-bullets row moves up into the add-ons' place.
TEST_F(ShopTest, SelectionFrameFollowsTheShownRows) {
    point_at(parts().screens.shop, 6);
    const auto without = frame_rows();
    ASSERT_FALSE(without.empty());
    // The outline must straddle y = 430. With the missiles owned the same row straddles 530, as
    // the two add-on rows above it take up 100 pixels.
    EXPECT_LT(without.front(), 430);
    EXPECT_GT(without.back(), 430);
    EXPECT_LT(without.back(), 455);

    run().bought.missiles = true;
    const auto with = frame_rows();
    ASSERT_FALSE(with.empty());
    EXPECT_LT(with.front(), 530);
    EXPECT_GT(with.back(), 530);

    point_at(parts().screens.shop, 8);
    const auto on_continue = frame_rows();
    ASSERT_FALSE(on_continue.empty());
    EXPECT_LT(on_continue.front(), 630);
    EXPECT_GT(on_continue.back(), 630);
}

TEST_F(ShopTest, CursorStaysWhereItWasForTheNextVisit) {
    point_at(parts().screens.shop, 2);
    parts().screens.shop.handle_shop_events(key_down(Key::Down));
    parts().screens.shop.handle_shop_events(key_down(Key::Escape));
    ASSERT_EQ(outcomes(), std::vector{Outcome::ShopLeftByKey});
    // The visit is really ended here, so the cursor at 3 has survived leaving the shop and
    // entering it again.
    ASSERT_EQ(parts().run.leave_shop(true), ScreenState::StageScreen);
    go_to(ScreenState::UpgradeShop);
    EXPECT_EQ(parts().screens.shop.cursor(), 3);
}

// The ship at 2.5 times its size left of the list: the picture look centred on (170, 354);
// a vector look where its drawer puts the enlarged ship centred on (170 - w / 4, 354 - 3h / 4),
// the enlargement keeping the small box's right and bottom edges.
TEST_F(ShopTest, ShipIsDrawnLargeAroundItsPlaceLeftOfTheList) {
    constexpr Rect SHIP_AREA{0, 200, 340, 260};  // clear of the health lines below it
    const double w = player().width, h = player().height;
    // A plain square in a colour of its own lets the drawn ship's edges be found by colour;
    // clearing the design makes the shop use the picture.
    Surface square(10, 10);
    fill(square, MAGENTA);
    player().ship_sprite = std::move(square);
    player().ship_design.reset();
    parts().screens.shop.shop_frame(true);
    // The bounds start inverted so that the first match sets all four. With no match the width
    // comes out as -REF_WIDTH and the size check fails.
    int left = REF_WIDTH, right = -1, top = REF_HEIGHT, bottom = -1;
    for (int y = SHIP_AREA.y; y < SHIP_AREA.y + SHIP_AREA.h; ++y)
        for (int x = SHIP_AREA.x; x < SHIP_AREA.x + SHIP_AREA.w; ++x)
            if (parts().context.screen.get_at(x, y) == MAGENTA) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Both bounds are inclusive, hence the + 1: columns 160 to 179 are 20 wide, with their centre
    // at 170.
    EXPECT_EQ(right + 1 - left, static_cast<int>(2.5 * w));
    EXPECT_EQ(bottom + 1 - top, static_cast<int>(2.5 * h));
    EXPECT_NEAR((left + right + 1) / 2.0, 170, 0.5) << left << ".." << right;
    EXPECT_NEAR((top + bottom + 1) / 2.0, 354, 0.5) << top << ".." << bottom;

    // The magenta sprite is still set, so the comparison also shows that a chosen design is drawn
    // in its place.
    player().ship_design = 0;
    parts().screens.shop.shop_frame(true);
    Surface expected(REF_WIDTH, REF_HEIGHT);
    fill(expected, {5, 5, 15});
    const auto [main, accent] = player().get_ship_colors(parts().time.ms());
    // The right edge falls at 170 - w / 4 + 5w / 4 = 170 + w and the bottom at 354 - 3h / 4 + 5h /
    // 4 = 354 + h / 2. The colours and the drawer both depend on the time, so the clock must not
    // advance between the shop's frame and this one.
    draw_design_0_hexagon(expected, 170 - 0.25 * w, 354 - 0.75 * h, 2.5 * w, 2.5 * h, main, accent,
                          parts().time.ms());
    int differing = 0, drawn = 0;
    for (int y = SHIP_AREA.y; y < SHIP_AREA.y + SHIP_AREA.h; ++y)
        for (int x = SHIP_AREA.x; x < SHIP_AREA.x + SHIP_AREA.w; ++x) {
            differing += parts().context.screen.get_at(x, y) != expected.get_at(x, y);
            // Counts what stands out from the background, since two empty areas would match just
            // as well.
            drawn += expected.get_at(x, y) != Color{5, 5, 15};
        }
    EXPECT_GT(drawn, 500) << "the hexagon fighter lies inside the area compared";
    EXPECT_EQ(differing, 0);
}

// One way out of the shop: the state before it, the key pressed, and what must be reported, played
// and printed. The volume is text because it is compared within the music log's line.
struct LeaveCase {
    bool after_continue;
    Key key;
    int stage;
    Outcome reported;
    ScreenState next;
    const char* volume;
    const char* message;
};

TEST_F(ShopTest, LeavingStartsTheStageMusicAndGoesToPlayOrTheStageScreen) {
    const LeaveCase cases[] = {
        {true, Key::Escape, 3, Outcome::ShopLeftByKey, ScreenState::Playing, "0.3",
         "Returning to game after continue and shop visit (ESC/ENTER)\n"},
        {true, Key::Space, 5, Outcome::ShopLeft, ScreenState::Playing, "0.39",
         "Returning to game after continue and shop visit\n"},
        {false, Key::Return, 5, Outcome::ShopLeftByKey, ScreenState::StageScreen, "0.39", ""},
        {false, Key::Space, 2, Outcome::ShopLeft, ScreenState::StageScreen, "0.3", ""},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.stage);
        // The shop is entered again each round, because leave_shop ended the previous visit.
        go_to(ScreenState::UpgradeShop);
        run().using_continue = c.after_continue;
        run().current_stage = c.stage;
        // Space leaves only from the continue row; on an upgrade's row it tries to buy.
        point_at(parts().screens.shop, 8);
        music().heard.clear();
        parts().screens.shop.handle_shop_events(key_down(c.key));
        ASSERT_EQ(outcomes().back(), c.reported);
        EXPECT_EQ(parts().run.leave_shop(c.reported == Outcome::ShopLeftByKey), c.next);
        // The flag is used up by leaving. Were it kept, the next visit between stages would lead
        // straight back into play.
        EXPECT_FALSE(run().using_continue);
        EXPECT_EQ(music().heard, std::vector<std::string>{"play assets/audio/stage" +
                                                          std::to_string(c.stage) + ".mp3 at " + c.volume});
        const std::string out = take_output();
        EXPECT_NE(out.find(c.message), std::string::npos);
        // Between stages the shell's flow opens the stage screen (a shell test times it).
        if (!c.after_continue) {
            EXPECT_EQ(out.find("Returning"), std::string::npos);
        }
    }
}

// The enlarged ship is kept from frame to frame, yet follows a sprite replaced, repainted in
// place or shown at another size.
TEST_F(ShopTest, EnlargedShipFollowsTheSpriteItWasMadeFrom) {
    // Each call draws a new frame before counting, so two calls in a row compare two successive
    // frames.
    const auto count = [&](Color c) {
        parts().screens.shop.shop_frame(true);
        int n = 0;
        for (int y = 200; y < 460; ++y)
            for (int x = 0; x < 340; ++x) n += parts().context.screen.get_at(x, y) == c ? 1 : 0;
        return n;
    };
    player().ship_design.reset();
    Surface square(10, 10);
    fill(square, MAGENTA);
    player().ship_sprite = std::move(square);
    const int magenta = count(MAGENTA);
    ASSERT_GT(magenta, 0);
    EXPECT_EQ(count(MAGENTA), magenta);

    // The sprite keeps its size and only its pixels change, so an enlarged copy checked by size
    // alone would still show magenta.
    fill(*player().ship_sprite, CYAN);
    EXPECT_EQ(count(MAGENTA), 0) << "repainted in place";
    EXPECT_EQ(count(CYAN), magenta);

    player().ship_sprite.reset();
    // The new sprite is again 10 by 10, so its size does not give the replacement away.
    Surface yellow(10, 10);
    fill(yellow, YELLOW);
    player().ship_sprite = std::move(yellow);
    EXPECT_EQ(count(CYAN), 0) << "replaced";
    EXPECT_EQ(count(YELLOW), magenta);

    // Here the sprite stays untouched and only the ship's width changes, which must also renew the
    // enlarged picture.
    player().width /= 2;
    EXPECT_LT(count(YELLOW), magenta) << "shown smaller";
}

}  // namespace
}  // namespace astravex::testing
