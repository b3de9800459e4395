#pragma once

#include "ui/core/view.h"

namespace velora::model {
class Workout;
}
namespace velora::ui {
class ImageView;
class Label;
}  // namespace velora::ui

namespace velora::screens {

struct PersonalRecord;

/// The strip above a run, with its day, its kind and whether it is uploaded; or above a record, with its name.
class HistoryTableHeaderView : public ui::View {
public:
  static constexpr double kHeight = 24;

  HistoryTableHeaderView();

  void setWorkout(const model::Workout& run);
  void setRecord(const PersonalRecord& record);

  /// What the strip says, which a screen reader reads with the row under it rather than alone.
  static QString spokenText(const model::Workout& run);
  static QString spokenText(const PersonalRecord& record);

private:
  ui::Label* titleLabel_;
  ui::Label* subtitleLabel_;
  ui::ImageView* statusImageView_;
};

}  // namespace velora::screens
