#pragma once

#include "ui/core/view.h"

namespace velora::screens {

/// Fills `card`, which is `kMemberCardHeight` high, with the signed-in member's picture and name, a caption above the
/// name and a few lines below it.
void fillMemberCard(ui::View& card, const QString& caption, const QStringList& lines);

inline constexpr double kMemberCardHeight = 87;

}  // namespace velora::screens
