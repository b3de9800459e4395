#pragma once

#include "engine/hub/activity_snapshot.h"
#include "ui/core/view.h"

namespace velora::screens {

class VLMultiLabel;

/// Distance, time and pace. The distance is the large one, unless the stored goal is a time.
class RunFigures : public ui::View {
public:
  /// Takes its own size; give it an origin.
  explicit RunFigures(bool landscape);

  /// Takes up the user's unit.
  void updateSuffixes();
  void showTotals(const engine::ActivitySummary& summary);
  void showSpeed(double metersPerSecond);
  /// Greys the figures, so that a glance tells that they stand still.
  void setDimmed(bool dimmed);

  /// The large figure as text.
  QString mainMetricString() const;
  /// The same with what it is, as a screen reader reads it.
  QString mainMetricSpokenName() const;

private:
  VLMultiLabel* addSmallFigure(const QRectF& frame, const QString& caption);
  /// Tells screen readers of the figures as they change.
  void nameFigures();

  const bool timeLeads_;
  VLMultiLabel* distanceLabel_;
  VLMultiLabel* timeLabel_;
  VLMultiLabel* paceLabel_;
};

}  // namespace velora::screens
