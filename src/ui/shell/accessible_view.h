#pragma once

#include <QAccessibleWidget>

namespace velora::ui {

class View;

/// Presents a view to screen readers: its role; its texts as its name unless it was given one, and a row's parts as
/// the row's; its subviews in reading order; a switch's state, a row's selection, and the press of a control or a row.
class AccessibleView : public QAccessibleWidget {
public:
  /// Has Qt use this class for every view. Calling it again does no harm.
  static void install();

  explicit AccessibleView(View* view);

  QAccessible::Role role() const override;
  QString text(QAccessible::Text kind) const override;
  QAccessible::State state() const override;
  /// In the screen's pixels, where assistive tools look, rather than in points.
  QRect rect() const override;
  QAccessibleInterface* parent() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QStringList actionNames() const override;
  void doAction(const QString& name) override;

private:
  View* view() const;
};

}  // namespace velora::ui
