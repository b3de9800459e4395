#include "ui/shell/accessible_view.h"

#include "ui/controls/control.h"

namespace velora::ui {

void AccessibleView::install() {
  QAccessible::installFactory([](const QString& /*className*/, QObject* object) -> QAccessibleInterface* {
    // Objects of the web engine have no type information, and a cast of one would crash.
    auto* view = object->isWidgetType() ? dynamic_cast<View*>(object) : nullptr;
    return view ? new AccessibleView(view) : nullptr;
  });
}

AccessibleView::AccessibleView(View* view) : QAccessibleWidget(view) {}

QAccessible::Role AccessibleView::role() const {
  const auto* view = dynamic_cast<const View*>(object());
  return view ? view->accessibleRole() : QAccessible::NoRole;
}

QString AccessibleView::text(QAccessible::Text kind) const {
  const QString given = QAccessibleWidget::text(kind);
  const auto* view = dynamic_cast<const View*>(object());
  return view && kind == QAccessible::Name && given.isEmpty() ? view->shownTexts().join(u' ') : given;
}

QAccessible::State AccessibleView::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  if (const auto* control = dynamic_cast<const Control*>(object())) {
    state.selected = control->isSelected();
    state.pressed = control->isPressed();
  }
  return state;
}

QStringList AccessibleView::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  if (dynamic_cast<const Control*>(object())) {
    names.prepend(pressAction());
  }
  return names;
}

void AccessibleView::doAction(const QString& name) {
  if (auto* control = dynamic_cast<Control*>(object()); control && name == pressAction()) {
    control->activate();
  } else {
    QAccessibleWidget::doAction(name);
  }
}

}  // namespace velora::ui
