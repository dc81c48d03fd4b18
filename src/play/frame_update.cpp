#include "platform/keyboard.hpp"
#include "shell/game.hpp"

namespace astravex {

// For now a stage is the ship alone: it flies from the held keys and its shots fly on.
void Game::update_game() {
    player->move(read_keys());
    player->update();
}

}  // namespace astravex
