#pragma once

#include <QAccessibleWidget>

namespace velora::ui {

class View;

/// Presents a view to screen readers: its role, its texts as its name unless it was given one, and a control's tap.
class AccessibleView : public QAccessibleWidget {
public:
  /// Has Qt use this class for every view. Calling it again does no harm.
  static void install();

  explicit AccessibleView(View* view);

  QAccessible::Role role() const override;
  QString text(QAccessible::Text kind) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& name) override;
};

}  // namespace velora::ui
