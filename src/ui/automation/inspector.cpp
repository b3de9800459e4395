/*
 * Answers what a user could see and tap in a tree of views. `collectVisible` walks from front to
 * back with one shared region of covered area, yet returns its views in reading order; the visible
 * texts and the screen description are built on that list. `shownViewsFromFront` ignores clipping
 * and covering, so it also finds what must first be scrolled to.
 */
#include "ui/automation/inspector.h"

#include "platform/text.h"
#include "ui/controls/control.h"

namespace velora::ui {
namespace {

bool isShown(const View& view) {
  return view.isVisible() && view.alpha() > 0;
}

/// Walks from the front to the back, so that `covered` holds what opaque views in front have taken.
QList<View*> collectVisible(View& view, QPoint origin, QRect clip, bool solid, QRegion& covered) {
  const QRect area = QRect(origin, view.size()) & clip;
  // A view outside `clip` has an empty area, so it drops out with all its subviews, as a hidden
  // one does.
  if (!isShown(view) || QRegion(area).subtracted(covered).isEmpty()) {
    return {};
  }
  // Handed down to the subviews: under a translucent or transformed ancestor, no view counts as
  // covering what lies behind it.
  solid = solid && view.alpha() == 1 && view.transform() == Transform{};
  std::vector<QList<View*>> branches;
  const QList<View*> subviews = view.subviews();
  for (View* subview : QList(subviews.rbegin(), subviews.rend())) {
    if (auto branch = collectVisible(*subview, origin + subview->pos(), area, solid, covered); !branch.isEmpty()) {
      branches.insert(branches.begin(), std::move(branch));
    }
  }
  // Comes after the subviews, which lie in front of this view; any earlier, its own ground would
  // count as covering them.
  if (solid && view.backgroundColor().alpha() == 255) {
    covered += area;
  }
  // Each branch starts with the subview itself, so siblings sort by y, then x: those at (0, 40),
  // (90, 0) and (10, 0) come out as (10, 0), (90, 0), (0, 40).
  std::ranges::stable_sort(branches, {}, [](const auto& branch) { return std::pair(branch[0]->y(), branch[0]->x()); });
  QList<View*> views{&view};
  for (const QList<View*>& branch : branches) {
    views += branch;
  }
  return views;
}

bool hasAnyText(View& view) {
  return std::ranges::any_of(shownViewsFromFront(view), [](View* part) { return !part->shownTexts().isEmpty(); });
}

QString describeControl(const View& control, const QString& text) {
  const auto* asControl = dynamic_cast<const Control*>(&control);
  const QString selected = asControl && asControl->isSelected() ? u" selected"_s : QString();
  return u"[%1]%2%3"_s.arg(text, selected, control.isEnabled() ? QString() : u" disabled"_s);
}

}  // namespace

View* tappableAround(View* view) {
  while (view && !view->isTappable()) {
    view = view->superview();
  }
  return view;
}

QList<View*> visibleViews(View& root) {
  QRegion covered;
  return collectVisible(root, {}, root.rect(), true, covered);
}

QList<View*> shownViewsFromFront(View& root) {
  if (!isShown(root)) {
    return {};
  }
  QList<View*> views{&root};
  for (View* subview : root.subviews()) {
    // Later subviews are drawn over earlier ones, so each goes in front: subviews A and B give B,
    // A, root.
    views = shownViewsFromFront(*subview) + views;
  }
  return views;
}

QStringList visibleTexts(View& root) {
  QStringList texts;
  for (const View* view : visibleViews(root)) {
    texts += view->shownTexts();
  }
  return texts;
}

bool showsText(View& root, const QString& text) {
  const QString wanted = text.simplified();
  // An empty `text` matches as soon as there is a visible text.
  return std::ranges::any_of(visibleTexts(root),
                             [&](const QString& shown) { return shown.simplified().contains(wanted); });
}

QStringList describeScreen(View& root) {
  QStringList lines;
  for (View* view : visibleViews(root)) {
    QStringList texts = view->shownTexts();
    // Gives a control without any text, such as an icon button, a line under its name. One with
    // text inside is already listed by that text.
    if (view->isTappable() && !hasAnyText(*view)) {
      texts.append(view->accessibleName().isEmpty() ? view->objectName() : view->accessibleName());
    }
    const View* control = tappableAround(view);
    for (const QString& text : texts) {
      lines.append(control ? describeControl(*control, text.simplified()) : text.simplified());
    }
  }
  return lines;
}

}  // namespace velora::ui
