#pragma once

#include "model/records/challenge.h"
#include "ui/controls/label.h"
#include "ui/core/image.h"

namespace velora::screens {

// What the screens of a game show alike. A game of which only the id is known has empty texts and no picture.

using GameRef = model::Ref<model::Challenge>;

double gameLengthSec();
platform::Date endOfFullLength(const model::Challenge& game);
/// A Last to Run game before its random start.
bool isStartPending(const model::Challenge& game);

/// Empty for nobody.
QString nameOf(const model::Ref<model::Person>& person);
/// The default picture until the person's own has been downloaded.
ui::Image avatarOf(const model::Ref<model::Person>& person);
QString createdByText(const model::Challenge& game);
ui::Image iconOfGame(const model::Challenge& game);

/// An empty label that shrinks a long text before it cuts it.
ui::Label* addGameLabel(ui::View& parent, const QString& name, const QRectF& frame, const QFont& font,
                        const QColor& color = ui::theme::kText);
/// A section's title, at the left.
std::unique_ptr<ui::View> makeGameSectionHeader(const QString& title, double height);

}  // namespace velora::screens
