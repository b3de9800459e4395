#pragma once

#include "model/settings/setting_types.h"
#include "ui/core/view.h"

namespace velora::screens {

/// Both are localized, and empty for a mode that is none of the four. The subtitle is picked at random.
QString victoryTitleStringForMode(model::VLDoMoreMode mode);
QString victorySubtitleStringForMode(model::VLDoMoreMode mode);

/// The reward for a challenge that was met.
class SummaryMedalView : public ui::View {
public:
  /// How far it pushes the figures down. Its rays reach further, behind them.
  static constexpr double kRoom = 230;

  explicit SummaryMedalView(model::VLDoMoreMode mode);

private:
  ui::View* addLine(const QRectF& frame, const QString& text, const QFont& font);
};

}  // namespace velora::screens
