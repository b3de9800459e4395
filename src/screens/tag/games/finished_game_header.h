#pragma once

#include <functional>

#include "ui/core/view.h"

namespace velora::model {
class Challenge;
}

namespace velora::screens {

/// Tells how a game has ended, and offers a new one to the player who lost it or was left alone in it.
class FinishedGameHeader : public ui::View {
public:
  FinishedGameHeader(const model::Challenge& game, std::function<void()> startNewGame);
};

}  // namespace velora::screens
