#pragma once

#include "screens/tag/games/standings.h"

namespace velora::screens {

class VLCellView;

/// Fills a row of the standings: the player's picture, name and, unless the game hides it, result.
void showPlayer(VLCellView& cell, double rowHeight, const model::Participant& player, const model::Challenge& game,
                GameState state);

}  // namespace velora::screens
