/*
 * Runs the upgrade shop in two halves, input and picture, joined by the cursor: the same index
 * picks the entry to buy and the row to frame. Purchases go to the run and leaving goes to the
 * shell as an outcome, so nothing here changes the screen itself. A frame moves the stars and
 * then, if asked, paints everything from the run's current state, so a purchase shows in the next
 * picture. Of the shop's own members, drawing changes only the cached picture of the enlarged
 * ship.
 */
#include "screens/shop.hpp"

#include "core/constants.hpp"
#include "platform/blit.hpp"
#include "platform/draw.hpp"
#include "platform/transform.hpp"
#include "play/shop_entries.hpp"
#include "screens/screen_text.hpp"

namespace astravex {

namespace {

constexpr Color SHOP_BACKGROUND{5, 5, 15};
constexpr double STAR_SPEED = 50;

// The ship sits left of centre, enlarged, with its health below it.
constexpr int SHIP_CENTER_X = REF_WIDTH / 6;
constexpr int SHIP_CENTER_Y = REF_HEIGHT / 2 - 30;
constexpr double SHIP_SCALE = 2.5;
constexpr int HEALTH_TEXT_Y = SHIP_CENTER_Y + 120;
constexpr int MAX_HEALTH_TEXT_Y = SHIP_CENTER_Y + 145;
// The bar starts 75 left of the ship's centre, half its width of 150; change both together to keep
// it centred.
constexpr Rect HEALTH_BAR{SHIP_CENTER_X - 75, SHIP_CENTER_Y + 170, 150, 8};
constexpr Color HEALTH_BAR_BACK{100, 0, 0};
// Absolute health points for the text, shares of the maximum for the bar.
constexpr int HEALTH_TEXT_GOOD = 50;
// The limits themselves fall to the lower colour: 50 points read yellow and 25 read red. Text and
// bar may differ, as 80 points of 200 give green text but a yellow bar at 0.4.
constexpr int HEALTH_TEXT_LOW = 25;
constexpr double HEALTH_BAR_GOOD = 0.7;
constexpr double HEALTH_BAR_LOW = 0.3;

constexpr int MONEY_Y = 60;
constexpr Color MONEY_GLOW{100, 100, 0};
constexpr int MONEY_GLOW_COPIES = 3;

constexpr int COLUMN_X = REF_WIDTH * 3 / 4;
constexpr int COLUMN_TITLE_Y = 170;
constexpr int FIRST_ROW_Y = 230;
constexpr int ROW_SPACING = 50;
// Must stay well below ROW_SPACING: at 20 of 50, a price keeps 30 clear before the next row's
// label.
constexpr int PRICE_BELOW_LABEL = 20;
constexpr Color FRAME_COLOR{100, 100, 100};
constexpr int FRAME_PAD_X = 10;
constexpr int FRAME_PAD_Y = 5;
constexpr int FRAME_WIDTH = 2;

constexpr int RAMMING_KILLS_Y = REF_HEIGHT - 80;
constexpr int RAMMING_BONUS_Y = REF_HEIGHT - 55;
constexpr Color RAMMING_KILLS_COLOR{255, 100, 0};
constexpr Color RAMMING_BONUS_COLOR{255, 215, 0};

Color health_text_color(int health) {
    if (health > HEALTH_TEXT_GOOD) return GREEN;
    return health > HEALTH_TEXT_LOW ? YELLOW : RED;
}

Color health_bar_color(double ratio) {
    if (ratio > HEALTH_BAR_GOOD) return GREEN;
    return ratio > HEALTH_BAR_LOW ? YELLOW : RED;
}

}  // namespace

// A vector design wins over a sprite, and a ship with neither draws nothing. The sprite is placed
// by its top left corner, so half the enlarged size is taken off the centre: a width of 40 becomes
// 100 and starts 50 to the left.
void ShopScreen::draw_shop_ship(Surface& screen) const {
    const Player& player = ctx_.ship();
    const double w = player.width;
    const double h = player.height;
    if (player.ship_design) {
        player.draw_vectorial_ship(screen, SHIP_CENTER_X, SHIP_CENTER_Y - 0.5 * h, w, h, ctx_.time.ms(),
                                   SHIP_SCALE);
    } else if (player.ship_sprite) {
        blit(screen,
             enlarged_ship(*player.ship_sprite, static_cast<int>(SHIP_SCALE * w),
                           static_cast<int>(SHIP_SCALE * h)),
             static_cast<int>(SHIP_CENTER_X - SHIP_SCALE / 2 * w),
             static_cast<int>(SHIP_CENTER_Y - SHIP_SCALE / 2 * h));
    }
}

// The shop shows the same ship frame after frame: it is scaled again only when the sprite's
// pixels or the size changed. Comparing a small sprite costs far less than scaling it.
const Surface& ShopScreen::enlarged_ship(const Surface& sprite, int width, int height) const {
    // The cache holds a clone of the sprite rather than a reference, so pixels changed in place
    // are still noticed here.
    if (!same_pixels(enlarged_ship_.source, sprite) || enlarged_ship_.picture.width() != width ||
        enlarged_ship_.picture.height() != height)
        enlarged_ship_ = {sprite.clone(), scale(sprite, width, height)};
    // The reference points into the cache, so the picture behind it is replaced by the next call
    // that has to scale again.
    return enlarged_ship_.picture;
}

namespace {

void draw_health(Surface& screen, const Font& font, const Player& player) {
    draw_text_centered(screen, font, "HEALTH: " + std::to_string(player.health),
                       health_text_color(player.health), SHIP_CENTER_X, HEALTH_TEXT_Y);
    draw_text_centered(screen, font, "MAX HEALTH: " + std::to_string(player.max_health), CYAN, SHIP_CENTER_X,
                       MAX_HEALTH_TEXT_Y);
    // The cast comes before the division to keep the fraction: 45 of 60 gives 0.75, not 0. A
    // maximum of zero or less gives an empty bar instead of a division by zero.
    const double ratio = player.max_health > 0 ? static_cast<double>(player.health) / player.max_health : 0.0;
    fill_rect(screen, HEALTH_BAR, HEALTH_BAR_BACK);
    // The width is cut to whole pixels, so a ratio of 0.75 fills 112 of the 150; the dark back
    // painted first shows through as the missing health.
    fill_rect(screen, {HEALTH_BAR.x, HEALTH_BAR.y, static_cast<int>(HEALTH_BAR.w * ratio), HEALTH_BAR.h},
              health_bar_color(ratio));
    rect(screen, HEALTH_BAR, WHITE, FRAME_WIDTH);
}

void draw_money(Surface& screen, const Font& font, long long score) {
    const std::string money = std::to_string(score);
    // The copies step 1, 2 and 3 pixels down and right while the last argument falls through 70,
    // 40 and 10. A fourth copy would get -20, so the count and this formula belong together. The
    // yellow text comes last to lie on top.
    for (int i = 1; i <= MONEY_GLOW_COPIES; ++i)
        draw_text_centered(screen, font, money, MONEY_GLOW, REF_WIDTH / 2 + i, MONEY_Y + i, 100 - 30 * i);
    draw_text_centered(screen, font, money, YELLOW, REF_WIDTH / 2, MONEY_Y);
}

// Measures the text itself, so the caller must pass the same string, font and centre it draws
// with. A text of 100 by 16 gets a frame of 120 by 26.
void draw_selection_frame(Surface& screen, const Font& font, const std::string& text, int cx, int cy) {
    const auto [w, h] = font.text_size(text);
    rect(screen,
         {cx - w / 2 - FRAME_PAD_X, cy - h / 2 - FRAME_PAD_Y, w + 2 * FRAME_PAD_X, h + 2 * FRAME_PAD_Y},
         FRAME_COLOR, FRAME_WIDTH);
}

}  // namespace

// Handles the key event first and then asks the pad, whatever the event's type, so one call can
// act on both.
void ShopScreen::handle_shop_events(const Event& event) {
    if (event.type == EventType::KeyDown) {
        const Key key = event.key;
        if (key == Key::Up) {
            move_shop_cursor(-1);
        } else if (key == Key::Down) {
            move_shop_cursor(1);
        } else if (key == Key::Space) {
            process_shop_selection(cursor_);
        } else if (const int index = design_key_index(key); index >= 0) {
            // A negative index means the key chooses no design. This test comes before Num9, so a
            // key that has a design never reaches the cheat.
            choose_ship_design(ctx_.ship(), index, "PNG");
        } else if (key == Key::Num9 && run_.cheat_mode()) {
            run_.add_cheat_points();
        } else if (key == Key::Escape || key == Key::Return) {
            // Reported apart from ShopLeft because the flow table passes leave_shop true for a key
            // and false for the CONTINUE entry.
            ctx_.shell.report(Outcome::ShopLeftByKey);
        }
    }
    if (!ctx_.controls.gamepad) return;
    const Controls::Navigation nav = ctx_.controls.handle_gamepad_navigation();
    if (nav.up) move_shop_cursor(-1);
    if (nav.down) move_shop_cursor(1);
    // Comes after the navigation, so the button acts on the entry the cursor has just reached.
    if (ctx_.controls.check_gamepad_button_pressed()) process_shop_selection(cursor_);
}

// The cursor wraps around the entries in both directions.
void ShopScreen::move_shop_cursor(int step) {
    // The count is added because C++ keeps the sign in a remainder: with 8 entries, a step of -1
    // from 0 gives -1, then 7. The cursor thus stays a valid option index.
    cursor_ = ((cursor_ + step) % SHOP_OPTION_COUNT + SHOP_OPTION_COUNT) % SHOP_OPTION_COUNT;
}

// The leave entry is caught before the table is read, and an option out of range does nothing.
// Price and ownership are not checked here; that is left to the run's buy.
void ShopScreen::process_shop_selection(int option) {
    if (option == SHOP_LEAVE_ENTRY)
        ctx_.shell.report(Outcome::ShopLeft);
    else if (option >= 0 && option < SHOP_LEAVE_ENTRY)
        run_.buy(SHOP_ENTRIES[option]);
}

// The stars move on undrawn steps too, so the sky keeps its pace when several steps share one
// picture.
void ShopScreen::shop_frame(bool drawn) {
    move_demo_stars(ctx_.sky.intro_blue_stars, STAR_SPEED);
    if (drawn) draw_upgrade_shop();
}

void ShopScreen::draw_upgrade_shop() const {
    Surface& screen = ctx_.screen;
    const Font& tiny = *ctx_.fonts.demo_font_tiny;
    fill(screen, SHOP_BACKGROUND);
    draw_demo_stars(screen, ctx_.sky.intro_blue_stars);
    draw_shop_ship(screen);
    draw_health(screen, tiny, ctx_.ship());
    draw_money(screen, *ctx_.fonts.demo_font_large, ctx_.run_state.score);
    draw_text_centered(screen, *ctx_.fonts.demo_font_medium, "UPGRADES", WHITE, COLUMN_X, COLUMN_TITLE_Y);

    // The missile add-ons take no room until the missiles are bought.
    int y = FIRST_ROW_Y;
    // The index i stays the entry's own number, to match the cursor, while y moves on only for
    // rows shown. With entry 2 hidden, entry 3 is drawn at 330, right after entry 1 at 280.
    for (int i = 0; i < SHOP_LEAVE_ENTRY; ++i) {
        const ShopEntry& entry = SHOP_ENTRIES[i];
        if (!shop_shown(entry, ctx_.run_state)) continue;
        render_shop_option(i, entry.label, shop_price(entry, ctx_.run_state),
                           shop_owned(entry, ctx_.run_state), y, COLUMN_X,
                           entry.owned_label ? std::optional<std::string>(entry.owned_label) : std::nullopt);
        y += ROW_SPACING;
    }

    // CONTINUE takes the first free row, so it moves down as more entries are shown.
    const bool on_continue = cursor_ == SHOP_LEAVE_ENTRY;
    if (on_continue) draw_selection_frame(screen, tiny, "CONTINUE", COLUMN_X, y);
    draw_text_centered(screen, tiny, "CONTINUE", on_continue ? YELLOW : WHITE, COLUMN_X, y);

    const long long kills = ctx_.run_state.total_invincible_kills;
    draw_text_centered(screen, tiny, "RAMMING KILLS: " + std::to_string(kills), RAMMING_KILLS_COLOR,
                       REF_WIDTH / 2, RAMMING_KILLS_Y);
    draw_text_centered(screen, tiny, "RAMMING BONUS: +" + ramming_bonus_percent(kills) + "% POINTS",
                       RAMMING_BONUS_COLOR, REF_WIDTH / 2, RAMMING_BONUS_Y);
}

void ShopScreen::render_shop_option(int option_number, const std::string& text, long long cost, bool owned,
                                    int y_pos, int upgrade_center_x,
                                    const std::optional<std::string>& owned_text) const {
    Surface& screen = ctx_.screen;
    const Font& font = *ctx_.fonts.demo_font_tiny;
    const bool selected = cursor_ == option_number;
    // Settled before the frame is drawn, since the frame is sized to the label. An owned entry
    // without a text of its own reads its name followed by " - OWNED".
    const std::string label = owned ? owned_text.value_or(text + " - OWNED") : text;
    if (selected) draw_selection_frame(screen, font, label, upgrade_center_x, y_pos);

    if (owned) {
        draw_text_centered(screen, font, label, selected ? YELLOW : GREEN, upgrade_center_x, y_pos);
        return;
    }
    // A score equal to the cost counts as enough. Selection hides this colour, as the chosen row
    // is yellow either way.
    const Color affordable = ctx_.run_state.score >= cost ? GREEN : RED;
    draw_text_centered(screen, font, label, selected ? YELLOW : affordable, upgrade_center_x, y_pos);
    draw_text_centered(screen, font, std::to_string(cost), YELLOW, upgrade_center_x,
                       y_pos + PRICE_BELOW_LABEL);
}

}  // namespace astravex
