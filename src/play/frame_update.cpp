#include <algorithm>

#include "platform/keyboard.hpp"
#include "shell/game.hpp"

namespace astravex {

// For now a stage is the ship alone: it flies from the held keys, its shots fly on, and
// the names of the looks chosen with the function keys float away.
void Game::update_game() {
    player->move(read_keys());
    player->update();
    for (CelebrationText& text : field.celebration_texts) text.update();
    std::erase_if(field.celebration_texts,
                  [](const CelebrationText& text) { return text.timer >= text.max_timer; });
}

}  // namespace astravex
