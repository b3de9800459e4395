#pragma once

#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"

namespace velora::model {
class Workout;
}

namespace velora::screens {

class RunSummaryDateTimeLabel;
class VLMultiLabel;

/// The figures at the head of a summary. Its buttons start out hidden, and what they do is the owner's to say.
class SummaryStatsView : public ui::View {
public:
  static constexpr double kHeight = 191;

  SummaryStatsView();

  void showWorkout(const model::Workout& run);
  /// Under a medal the figures do without their glow, and the lower row stands a little further off.
  void makeWayForMedal();

  ui::ImageView& runTypeImageView() const { return *runTypeImageView_; }
  ui::Button& cheerButton() const { return *cheerButton_; }
  ui::Button& praisePlayButton() const { return *praisePlayButton_; }
  ui::Button& praisePauseButton() const { return *praisePauseButton_; }

private:
  ui::Button* addCornerButton(const QString& name, const QString& imageName, const QString& accessibleName);
  ui::Label* addMetric(int column, const QString& name, const QString& iconName);

  ui::ImageView* glow_;
  RunSummaryDateTimeLabel* yourRunOnView_;
  VLMultiLabel* distanceLabel_;
  ui::ImageView* runTypeImageView_;
  ui::View* metricsHeaderRow_;
  ui::Label* durationLabel_;
  ui::Label* paceLabel_;
  ui::Label* caloriesLabel_;
  ui::Label* cheerLabel_;
  ui::Button* cheerButton_;
  ui::Button* praisePlayButton_;
  ui::Button* praisePauseButton_;
};

/// Rounded down, in the user's unit and without it.
QString summaryDistanceText(const model::Workout& run);

}  // namespace velora::screens
