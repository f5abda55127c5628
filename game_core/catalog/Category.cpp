/*
 * Decides by exclusion and exact spelling, so an unknown name, "coin" or an empty text counts as a
 * prize.
 */
#include "game_core/catalog/Category.h"

namespace Tollgrove::Entity {

bool Category::IsPrize(std::string_view category) {
    return category != Coin && category != Gold && category != SecretBox && category != PuzzlePiece &&
           category != MagicPotion;
}

}  // namespace Tollgrove::Entity
