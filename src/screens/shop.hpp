#pragma once
#include <optional>
#include <string>

#include "platform/events.hpp"
#include "play/context.hpp"
#include "play/run.hpp"

namespace astravex {

// The upgrade shop: the ship and its health, the money, the upgrades with their prices
// and a cursor that asks the run to buy them, and the run's ramming record.
class ShopScreen {
public:
    ShopScreen(Context& context, Run& run) : ctx_(context), run_(run) {}

    void handle_shop_events(const Event& event);
    void move_shop_cursor(int step);
    void process_shop_selection(int option);
    void shop_frame(bool drawn);  // `drawn` false takes the frame's steps without its picture
    int cursor() const { return cursor_; }
    void new_game() { cursor_ = 0; }  // the cursor back on the first entry

private:
    void draw_upgrade_shop() const;
    void render_shop_option(int option_number, const std::string& text, long long cost, bool owned, int y_pos,
                            int upgrade_center_x,
                            const std::optional<std::string>& owned_text = std::nullopt) const;

    void draw_shop_ship(Surface& screen) const;
    const Surface& enlarged_ship(const Surface& sprite, int width, int height) const;

    Context& ctx_;
    Run& run_;  // its one way to the run: the cheat mode read, the purchases asked for
    // It stays where it was from one visit to the next, until the game begins anew.
    int cursor_ = 0;
    // A cache of the picture, kept by the draw: it changes nothing the game shows.
    mutable struct EnlargedShip {
        Surface source;  // the sprite it was scaled from
        Surface picture;
    } enlarged_ship_;
};

}  // namespace astravex
