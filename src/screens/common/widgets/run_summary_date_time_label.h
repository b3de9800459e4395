#pragma once

#include "platform/date.h"
#include "ui/core/view.h"

namespace velora::screens {

/// The caption of a summary: "Your Run on 5/1/12 at 2:30 PM", with the date and the time in bold.
class RunSummaryDateTimeLabel : public ui::View {
public:
  RunSummaryDateTimeLabel() { setTouchTransparent(true); }

  /// When the run took place; without that the caption is empty.
  void setWorkoutDate(std::optional<platform::Date> date);

  QStringList shownTexts() const override { return text_.isEmpty() ? QStringList() : QStringList{text_}; }
  QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

protected:
  void draw(QPainter& painter) override;

private:
  QString text_;
  QStringList boldParts_;
};

}  // namespace velora::screens
