#pragma once

#include <QStringList>

#include "ui/core/view.h"

namespace velora::ui {

class Button;

/// A row of choices of which one is selected, at first the first. It suits the navigation bar and dark grounds alike.
/// A screen reader finds a tab list; Left and Right choose the segment beside the focused one, round at the ends.
class SegmentedControl : public View {
public:
  explicit SegmentedControl(const QStringList& titles, std::function<void(int index)> action = {});

  /// The runner chose another segment.
  std::function<void(int index)> onChange;

  int count() const { return static_cast<int>(segments_.size()); }
  int selectedIndex() const { return selected_; }
  /// Does not call `onChange`. An index that names no segment selects none.
  void setSelectedIndex(int index);
  QString title(int index) const;
  void setTitle(int index, const QString& title);

  QSize sizeHint() const override;
  QAccessible::Role accessibleRole() const override { return QAccessible::PageTabList; }

protected:
  void layoutSubviews() override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void fitTitles();
  void choose(int index);

  View* thumb_;
  QList<Button*> segments_;
  int selected_ = 0;
};

}  // namespace velora::ui
