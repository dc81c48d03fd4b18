#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/sound_log.hpp"
#include "platform/clock.hpp"
#include "screens/shop_entries.hpp"
#include "support/game_fixture.hpp"

namespace astravex::testing {
namespace {

constexpr Color FRAME_GRAY{100, 100, 100};
constexpr int COLUMN_LEFT = 600;
constexpr int COLUMN_RIGHT = 940;

class ShopTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game().go_to(ScreenState::UpgradeShop);
        game().sky().intro_blue_stars.clear();  // pixel probes read the shop alone
    }
    RunState& run() { return game().run_state(); }
    Player& player() { return game().player(); }
    void buy(int option, long long score) {
        player().score = score;
        game().screens().shop.process_shop_selection(option);
    }
    // The rows of the selection frame's outline drawn in the upgrade column.
    std::vector<int> frame_rows() {
        game().screens().shop.draw_upgrade_shop();
        std::vector<int> rows;
        for (int y = 150; y < 680; ++y)
            for (int x = COLUMN_LEFT; x < COLUMN_RIGHT; ++x)
                if (game().canvas().get_at(x, y) == FRAME_GRAY) {
                    rows.push_back(y);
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
    run().missile_upgrade = true;  // the add-ons need it
    const PriceCase cases[] = {{0, 500}, {1, 1500}, {2, 5000}, {4, 8000}, {5, 8000}, {6, 60000}, {7, 100000}};
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.option);
        const RunState before = run();
        buy(c.option, c.price - 1);
        EXPECT_EQ(player().score, c.price - 1);
        EXPECT_EQ(run().max_health_upgrades, before.max_health_upgrades);

        buy(c.option, c.price);
        EXPECT_EQ(player().score, 0);
        const ShopEntry& entry = SHOP_ENTRIES[c.option];
        if (entry.owned_flag) {
            EXPECT_TRUE(run().*entry.owned_flag);
        }
    }
    run().missile_upgrade = false;
    buy(3, 14999);
    EXPECT_FALSE(run().missile_upgrade);
    buy(3, 15000);
    EXPECT_TRUE(run().missile_upgrade);
    EXPECT_EQ(player().score, 0);
}

TEST_F(ShopTest, HealthUpgradesCostMoreEachTimeAndRefillToTheNewMaximum) {
    player().health = 40;
    player().score = 500 + 750 + 1000 + 10;
    for (int i = 0; i < 3; ++i) game().screens().shop.process_shop_selection(0);
    EXPECT_EQ(player().score, 10);
    EXPECT_EQ(run().max_health_upgrades, 3);
    EXPECT_EQ(player().max_health, 175);
    EXPECT_EQ(player().health, 175);
    EXPECT_EQ(shop_price(SHOP_ENTRIES[0], run()), 1250);
}

TEST_F(ShopTest, OwnedUpgradesAndMissileAddOnsWithoutMissilesAreRefusedSilently) {
    take_output();
    buy(4, 50000);
    buy(5, 50000);
    EXPECT_FALSE(run().missile_top_upgrade);
    EXPECT_FALSE(run().missile_bottom_upgrade);
    EXPECT_EQ(player().score, 50000);

    run().auto_fire_upgrade = true;
    buy(1, 50000);
    EXPECT_EQ(player().score, 50000);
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
    game().handle_event(key_down(Key::Up));
    EXPECT_EQ(run().shop_selected_option, 8);
    game().handle_event(key_down(Key::Down));
    EXPECT_EQ(run().shop_selected_option, 0);

    run().shop_selected_option = 3;
    game().handle_event(key_down(Key::Down));
    EXPECT_EQ(run().shop_selected_option, 4);
    EXPECT_TRUE(frame_rows().empty()) << "a hidden row is never highlighted";
    player().score = 50000;
    game().handle_event(key_down(Key::Space));
    EXPECT_EQ(player().score, 50000);
    EXPECT_EQ(game().state(), ScreenState::UpgradeShop);

    game().handle_event(key_down(Key::Down));
    game().handle_event(key_down(Key::Down));
    EXPECT_EQ(run().shop_selected_option, 6);
}

// Without the missiles the fire-bullets row moves up into the add-ons' place.
TEST_F(ShopTest, SelectionFrameFollowsTheShownRows) {
    run().shop_selected_option = 6;
    const auto without = frame_rows();
    ASSERT_FALSE(without.empty());
    EXPECT_LT(without.front(), 430);
    EXPECT_GT(without.back(), 430);
    EXPECT_LT(without.back(), 455);

    run().missile_upgrade = true;
    const auto with = frame_rows();
    ASSERT_FALSE(with.empty());
    EXPECT_LT(with.front(), 530);
    EXPECT_GT(with.back(), 530);

    run().shop_selected_option = 8;
    const auto on_continue = frame_rows();
    ASSERT_FALSE(on_continue.empty());
    EXPECT_LT(on_continue.front(), 630);
    EXPECT_GT(on_continue.back(), 630);
}

TEST_F(ShopTest, CursorStaysWhereItWasForTheNextVisit) {
    run().shop_selected_option = 2;
    game().handle_event(key_down(Key::Down));
    game().handle_event(key_down(Key::Escape));
    ASSERT_EQ(game().state(), ScreenState::StageScreen);
    game().go_to(ScreenState::UpgradeShop);
    EXPECT_EQ(run().shop_selected_option, 3);
}

TEST_F(ShopTest, ShipIsDrawnLargeAroundItsPlaceLeftOfTheList) {
    player().ship_design = 0;
    game().screens().shop.draw_upgrade_shop();
    auto lit = [&](int x, int y) {
        const Color c = game().canvas().get_at(x, y);
        return c.r + c.g + c.b > 200;
    };
    // A 50-pixel ship at 2.5 times reaches well beyond 40 pixels from its centre.
    int widest = 0;
    for (int x = 0; x < 340; ++x)
        if (lit(x, 354)) widest = std::max(widest, std::abs(x - 170));
    EXPECT_GT(widest, 40);
    EXPECT_LT(widest, 120);
}

struct LeaveCase {
    bool after_continue;
    Key key;
    int stage;
    ScreenState next;
    double volume;
    const char* message;
};

TEST_F(ShopTest, LeavingStartsTheStageMusicAndGoesToPlayOrTheStageScreen) {
    const LeaveCase cases[] = {
        {true, Key::Escape, 3, ScreenState::Playing, 0.3,
         "Returning to game after continue and shop visit (ESC/ENTER)\n"},
        {true, Key::Space, 5, ScreenState::Playing, 0.39, "Returning to game after continue and shop visit\n"},
        {false, Key::Return, 5, ScreenState::StageScreen, 0.39, ""},
        {false, Key::Space, 2, ScreenState::StageScreen, 0.3, ""},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.stage);
        game().go_to(ScreenState::UpgradeShop);
        run().using_continue = c.after_continue;
        run().current_stage = c.stage;
        run().shop_selected_option = 8;
        SoundLog sounds;
        game().handle_event(key_down(c.key));
        EXPECT_EQ(game().state(), c.next);
        EXPECT_FALSE(run().using_continue);
        const auto calls = sounds.take();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls.front().call, SoundCall::LoadMusic);
        EXPECT_NE(calls.front().name.find("stage" + std::to_string(c.stage)), std::string::npos);
        EXPECT_EQ(calls.back(), (SoundEntry{SoundCall::StartMusic, "", c.volume}));
        const std::string out = take_output();
        EXPECT_NE(out.find(c.message), std::string::npos);
        if (!c.after_continue) {
            EXPECT_EQ(out.find("Returning"), std::string::npos);
            EXPECT_DOUBLE_EQ(*run().stage_screen_start_time, now_seconds());
        }
    }
}

}  // namespace
}  // namespace astravex::testing
