#include "ui/shell/accessible_view.h"

#include "ui/controls/control.h"
#include "ui/controls/switch.h"
#include "ui/controls/wheel_accessible.h"
#include "ui/controls/wheel_column.h"
#include "ui/core/screen_pixels.h"
#include "ui/shell/checkable_states.h"
#include "ui/shell/window.h"
#include "ui/table/table_view.h"
#include "ui/text/accessible_editor.h"

namespace velora::ui {
namespace {

/// What a row's labels and named pictures say, from the top left. Its controls have names of their own.
void collectPartTexts(const QWidget& parent, QStringList& texts) {
  for (const QWidget* child : childrenInReadingOrder(parent)) {
    const auto* view = dynamic_cast<const View*>(child);
    if (!view || dynamic_cast<const Control*>(view) || view->isHiddenFromReader()) {
      continue;
    }
    texts += view->accessibleName().isEmpty() ? view->shownTexts() : QStringList{view->accessibleName()};
    collectPartTexts(*view, texts);
  }
}

/// A label without text and a picture without a name say nothing, and a screen reader would stop at them all the same.
bool saysSomething(const QWidget* widget) {
  const auto* view = dynamic_cast<const View*>(widget);
  if (view && view->isHiddenFromReader()) {
    return false;
  }
  if (!view || (view->accessibleRole() != QAccessible::StaticText && view->accessibleRole() != QAccessible::Graphic)) {
    return true;
  }
  return !view->accessibleName().isEmpty() || !view->shownTexts().isEmpty() || !view->subviews().isEmpty();
}

bool isFolded(const QWidget* widget) {
  const auto* view = dynamic_cast<const View*>(widget);
  return view && view->isFoldedForReader();
}

/// The children that say something, a folded child's own in its place, each with where it stands in `top`.
void collectReadable(const QWidget& parent, const QWidget& top, std::vector<std::pair<QPoint, QWidget*>>& found) {
  for (QWidget* child : childrenInReadingOrder(parent)) {
    if (!saysSomething(child)) {
      continue;
    }
    if (isFolded(child)) {
      collectReadable(*child, top, found);
    } else {
      found.emplace_back(child->mapTo(&top, QPoint()), child);
    }
  }
}

/// Whether a row is named by what its labels and pictures say, as it is unless it was given a name or a text.
bool isNamedByItsParts(const QWidget* widget) {
  const auto* cell = dynamic_cast<const TableCell*>(widget);
  return cell && cell->accessibleName().isEmpty() && cell->shownTexts().isEmpty();
}

/// The controls among a row's parts, however deep, each with where it stands in `top`: its labels and pictures are
/// already read in the row's name, and a reader that met them again would hear the row twice.
void collectControls(const QWidget& parent, const QWidget& top, std::vector<std::pair<QPoint, QWidget*>>& found) {
  for (QWidget* child : childrenInReadingOrder(parent)) {
    const auto* view = dynamic_cast<const View*>(child);
    if (view && view->isHiddenFromReader()) {
      continue;
    }
    if (dynamic_cast<const Control*>(view)) {
      found.emplace_back(child->mapTo(&top, QPoint()), child);
    } else {
      collectControls(*child, top, found);
    }
  }
}

QWidgetList readableChildren(const QWidget* parent) {
  if (!parent) {
    return {};
  }
  std::vector<std::pair<QPoint, QWidget*>> placed;
  if (isNamedByItsParts(parent)) {
    collectControls(*parent, *parent, placed);
  } else {
    collectReadable(*parent, *parent, placed);
  }
  std::ranges::stable_sort(placed, {}, [](const auto& child) { return std::pair(child.first.y(), child.first.x()); });
  QWidgetList children;
  for (const auto& [place, child] : placed) {
    children.append(child);
  }
  // Behind a dialog nothing can be worked, and a reader who wandered there would take it for what is in front. An
  // announcement is still heard.
  const auto* window = dynamic_cast<const Window*>(parent);
  if (const View* modal = window ? window->modalLayer() : nullptr) {
    children.removeIf([modal](const QWidget* child) {
      const auto* view = dynamic_cast<const View*>(child);
      return child != modal && !(view && view->accessibleRole() == QAccessible::Notification);
    });
  }
  return children;
}

/// Whether a view is drawn over what lies under it, as a bar or a banner is; a clear one only lays out its parts.
bool covers(const QWidget& widget) {
  const auto* view = dynamic_cast<const View*>(&widget);
  return view && !widget.isWindow() && widget.isVisible() && !widget.testAttribute(Qt::WA_TransparentForMouseEvents) &&
         view->alpha() > 0 && view->backgroundColor().alpha() > 0;
}

/// The share of the widget's height that is in sight: what its list and the views around it clip away, and what a
/// view raised over it, such as a tab bar or a banner, covers, is not.
double shownShare(const QWidget& widget) {
  const QWidget* top = widget.window();
  const QRect whole(widget.mapTo(top, QPoint()), widget.size());
  if (whole.isEmpty()) {
    return 1;
  }
  QRegion shown(whole);
  const QWidget* child = &widget;
  for (const QWidget* parent = widget.parentWidget(); parent && !child->isWindow(); parent = parent->parentWidget()) {
    shown &= QRect(parent->mapTo(top, QPoint()), parent->size());
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(child) + 1; i < siblings.size(); ++i) {
      const auto* above = qobject_cast<const QWidget*>(siblings[i]);
      if (above && covers(*above)) {
        shown -= QRect(above->mapTo(top, QPoint()), above->size());
      }
    }
    child = parent;
  }
  double area = 0;
  for (const QRect& part : shown) {
    area += static_cast<double>(part.width()) * part.height();
  }
  return area / (static_cast<double>(whole.width()) * whole.height());
}

/// A text or a picture, which a reader reads out where it meets it.
bool isReadAlone(const View* view) {
  return view && (view->accessibleRole() == QAccessible::StaticText || view->accessibleRole() == QAccessible::Graphic);
}

// A row or a control is read out as what shows of it, and below half its text, which stands in its middle, is cut: a
// screen reader that reported it showing would lead a runner to a row that cannot be read or hit.
constexpr double kLeastShownShare = 0.5;

}  // namespace

void AccessibleView::install() {
  QAccessible::installFactory([](const QString& /*className*/, QObject* object) -> QAccessibleInterface* {
    // Objects of the web engine have no type information, and a cast of one would crash.
    auto* view = object->isWidgetType() ? dynamic_cast<View*>(object) : nullptr;
    if (QAccessibleInterface* editor = view ? nullptr : AccessibleEditor::make(object)) {
      return editor;
    }
    if (auto* column = dynamic_cast<WheelColumn*>(view)) {
      return new AccessibleWheelColumn(column);
    }
    return view ? new AccessibleView(view) : nullptr;
  });
  reportCheckableStates();
}

AccessibleView::AccessibleView(View* view) : QAccessibleWidget(view) {}

View* AccessibleView::view() const {
  return dynamic_cast<View*>(object());
}

QAccessible::Role AccessibleView::role() const {
  const View* view = this->view();
  return view ? view->accessibleRole() : QAccessible::NoRole;
}

QString AccessibleView::text(QAccessible::Text kind) const {
  const QString given = QAccessibleWidget::text(kind);
  const View* view = this->view();
  if (!view || kind != QAccessible::Name || !given.isEmpty()) {
    return given;
  }
  QStringList texts = view->shownTexts();
  if (texts.isEmpty() && dynamic_cast<const TableCell*>(view)) {
    collectPartTexts(*view, texts);
  }
  texts.removeAll(QString());
  return texts.join(u' ');
}

QAccessible::State AccessibleView::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  const View* view = this->view();
  if (const auto* control = dynamic_cast<const Control*>(view)) {
    state.selected = control->isSelected();
    state.pressed = control->isPressed();
  }
  if (const auto* toggle = dynamic_cast<const Switch*>(view)) {
    // A switch is on or off; being selected is for one of several choices.
    state.selected = false;
    state.checkable = true;
    state.checked = toggle->isOn();
  }
  if (const auto* cell = dynamic_cast<const TableCell*>(view)) {
    TableView* table = cell->tableView();
    const std::optional<IndexPath> path = table ? table->pathOf(cell) : std::nullopt;
    state.selectable = table && table->allowsSelection();
    state.selected = cell->isMarked() || (path && table->selectedRow() == path);
    // A row turns its own switch and takes the focus for it, so a screen reader hears from the row whether it is on.
    if (const auto* toggle = dynamic_cast<const Switch*>(cell->accessoryView())) {
      state.checkable = true;
      state.checked = toggle->isOn();
    }
  }
  // A row or a control, which a reader goes to and presses, and a text or a picture, which it reads out, as a
  // summary's headline scrolled under the bar; a view that holds others may show only a part of itself.
  if (dynamic_cast<const TableCell*>(view) || dynamic_cast<const Control*>(view) || isReadAlone(view)) {
    state.offscreen = !state.invisible && shownShare(*view) < kLeastShownShare;
  }
  if (view && view->accessibleRole() == QAccessible::PageTab) {
    state.selectable = true;
  }
  if (const auto* window = view ? dynamic_cast<const Window*>(view->parentWidget()) : nullptr) {
    state.modal = window->modalLayer() == view;
  }
  return state;
}

QRect AccessibleView::rect() const {
  const QWidget* shown = widget();
  return shown->isVisible() ? toScreenPixels(*shown, shown->rect()) : QRect();
}

QAccessibleInterface* AccessibleView::parent() const {
  QWidget* parent = widget()->parentWidget();
  // A control deep in a row that is named by its parts stands straight below the row, as the row lists it.
  for (QWidget* above = parent; above && dynamic_cast<Control*>(widget()); above = above->parentWidget()) {
    if (isNamedByItsParts(above)) {
      return QAccessible::queryAccessibleInterface(above);
    }
    if (dynamic_cast<Control*>(above) || dynamic_cast<TableCell*>(above)) {
      break;
    }
  }
  if (!isFolded(parent)) {
    return QAccessibleWidget::parent();
  }
  while (isFolded(parent)) {
    parent = parent->parentWidget();
  }
  return QAccessible::queryAccessibleInterface(parent);
}

int AccessibleView::childCount() const {
  return static_cast<int>(readableChildren(widget()).size());
}

QAccessibleInterface* AccessibleView::child(int index) const {
  const QWidgetList children = readableChildren(widget());
  return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
}

int AccessibleView::indexOfChild(const QAccessibleInterface* child) const {
  return child ? static_cast<int>(readableChildren(widget()).indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
}

QStringList AccessibleView::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  if (const View* view = this->view(); view && view->isPressable()) {
    names.prepend(pressAction());
  }
  return names;
}

void AccessibleView::doAction(const QString& name) {
  if (View* view = this->view(); view && name == pressAction()) {
    view->press();
  } else {
    QAccessibleWidget::doAction(name);
  }
}

}  // namespace velora::ui
