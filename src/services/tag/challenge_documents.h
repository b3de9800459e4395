#pragma once

#include "model/records/challenge.h"

namespace velora::tag {

/// The body that creates the game; a copy stays in the caches folder. It also sets the game's start: now or, for Last
/// to Run, a random time 12 to 72 hours ahead.
QByteArray generateXMLForPostingTagChallenge(model::Challenge& game);
/// The body that adds a comment; a copy stays there too.
QByteArray generateXMLForUpdatingTagChallenge(const model::Challenge& game, const QString& text);

/// The game's start, in the device's time zone and with its offset.
QString utcStringForDate(const model::Challenge& game);

}  // namespace velora::tag
