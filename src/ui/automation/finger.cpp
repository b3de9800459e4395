/*
 * Turns gestures into QTest mouse and key events sent to the window's native handle. A tap by name
 * searches the inspector's list of shown views and ends in an `Aim`, which carries either a point
 * or an obstacle; `tap` and `back` throw the obstacle as a `GestureError`. Gestures by point skip
 * that search. `slide` advances the virtual run loop before each move, so a drag or a flick takes
 * simulated time, and it leaves the button down for its caller to release.
 */
#include "ui/automation/finger.h"

#include <QTest>

#include "platform/simulation/virtual_run_loop.h"
#include "platform/text.h"
#include "ui/automation/inspector.h"
#include "ui/core/frame_ticker.h"
#include "ui/shell/window.h"

namespace velora::ui {
namespace {

constexpr int kDragFrames = 15;
constexpr int kFlickFrames = 6;
// Long enough for a scrolling view to forget the finger's speed.
constexpr double kRestSec = 0.2;
constexpr QStringView kNotFound = u"is not on the screen";

// `childAt` may find a plain Qt widget inside a view, so this climbs to the nearest enclosing
// `View`. Null stays null.
View* viewAround(QWidget* widget) {
  while (widget && !dynamic_cast<View*>(widget)) {
    widget = widget->parentWidget();
  }
  return static_cast<View*>(widget);
}

bool takesText(QWidget& widget) {
  // A web page turns input methods off for a password.
  QInputMethodQueryEvent query(Qt::ImHints);
  // `sendEvent` is synchronous, so the widget's answer is already in `query` on the next line.
  QCoreApplication::sendEvent(&widget, &query);
  return widget.testAttribute(Qt::WA_InputMethodEnabled) || (query.value(Qt::ImHints).toInt() & Qt::ImhHiddenText);
}

}  // namespace

void Finger::tap(const QString& text) {
  const QString name = text.simplified();
  if (name.isEmpty()) {
    throw GestureError(u"there is no text to look for"_s);
  }
  Aim aim = aimAtNamed(name);
  if (!aim.obstacle.isEmpty()) {
    // The search by part wins when it succeeds, or when the first search found nothing. Otherwise
    // the first obstacle stands, so a disabled button is still reported as disabled.
    if (const Aim part = aimAtPart(name); part.obstacle.isEmpty() || aim.obstacle == kNotFound) {
      aim = part;
    }
  }
  if (!aim.obstacle.isEmpty()) {
    throw GestureError(u"\"%1\" %2"_s.arg(name, aim.obstacle));
  }
  tapAt(aim.point);
}

/// `point` is in `view`, which is `target` or shows its text.
Finger::Aim Finger::aimAt(View& view, const View& target, const QPoint& point) const {
  const QPoint inWindow = view.mapTo(&window_, point);
  View* const hit = viewAround(window_.childAt(inWindow));
  const View* const taker = tappableAround(hit);
  // A view that locates its own parts may answer through a subview, as a table does through a row.
  const bool throughSubview =
      &view == &target && target.isAncestorOf(hit) && (!target.isTappable() || taker == &target);
  // Checked before reach, so a target that is both disabled and covered is reported as disabled.
  if (!target.isEnabled() || (throughSubview && !hit->isEnabled())) {
    return {{}, u"is disabled"_s};
  }
  return {inWindow, taker == &target || throughSubview ? QString() : u"is covered or out of reach"_s};
}

Finger::Aim Finger::aimAtNamed(const QString& text) {
  Aim failed{{}, kNotFound.toString()};
  QList<View*> views = shownViewsFromFront(window_);
  // What is in sight comes before its namesake on a neighbouring page.
  std::stable_partition(views.begin(), views.end(), [](const View* view) { return !view->visibleRegion().isEmpty(); });
  // Scrolling to one candidate may delete others, so the list holds `QPointer`s, which then read
  // as null.
  for (const QPointer<View>& view : QList<QPointer<View>>(views.begin(), views.end())) {
    if (!view || !view->answersTo(text) || !tappableAround(view)) {
      continue;
    }
    if (window_.frontLayer().isAncestorOf(view)) {
      scrollIntoView(*view);
    }
    // Scrolling can hand a row's cell to another row.
    if (!view || !view->answersTo(text) || !tappableAround(view)) {
      continue;
    }
    const Aim aim = aimAt(*view, *tappableAround(view), view->locate(text).value_or(view->rect().center()));
    if (aim.obstacle.isEmpty()) {
      return aim;
    }
    // Keeps the obstacle of the first candidate that failed, which ranks highest in the order
    // above, not that of the last one tried.
    failed = failed.obstacle == kNotFound ? aim : failed;
  }
  return failed;
}

Finger::Aim Finger::aimAtPart(const QString& text) {
  const QList<View*> views = shownViewsFromFront(window_.frontLayer());
  for (const QPointer<View>& view : QList<QPointer<View>>(views.begin(), views.end())) {
    if (const auto point = view ? view->locate(text) : std::nullopt) {
      const Aim named = aimAtNamed(text);
      // The search by name has just run again and its outcome counts unless it found nothing. It
      // may have scrolled, so `view` is checked once more before use.
      return named.obstacle == kNotFound && view ? aimAt(*view, *view, *point) : named;
    }
  }
  return {{}, kNotFound.toString()};
}

void Finger::tapAt(const QPoint& point) {
  press(point);
  release(point);
}

void Finger::doubleTapAt(const QPoint& point) {
  QTest::mouseDClick(window_.windowHandle(), Qt::LeftButton, {}, point);
}

void Finger::back() {
  const Aim aim = aimAtNamed(NavigationBar::kBackButtonName.toString());
  if (!aim.obstacle.isEmpty()) {
    throw GestureError(u"the back button "_s + aim.obstacle);
  }
  tapAt(aim.point);
}

void Finger::drag(const QPoint& from, const QPoint& to) {
  slide(from, to, kDragFrames);
  loop_.advance(kRestSec);
  release(to);
}

void Finger::flick(const QPoint& from, const QPoint& to) {
  slide(from, to, kFlickFrames);
  // No time passes between the last move and the release, so the finger has not come to rest.
  release(to);
}

void Finger::slide(const QPoint& from, const QPoint& to, int frames) {
  press(from);
  for (int frame = 1; frame <= frames; ++frame) {
    loop_.advance(FrameTicker::kFrameSec);
    // Multiplying before dividing keeps rounding errors from adding up: from x = 0 to 100 in 6
    // frames, the stops are 17, 33, 50, 67, 83 and 100.
    moveTo(from + (to - from) * frame / frames);
  }
}

void Finger::press(const QPoint& point) {
  // Only the start of a gesture is checked; moves and the release may leave the window.
  if (!window_.rect().contains(point)) {
    throw GestureError(u"%1, %2 is outside the window"_s.arg(point.x()).arg(point.y()));
  }
  QTest::mousePress(window_.windowHandle(), Qt::LeftButton, {}, point);
}

void Finger::moveTo(const QPoint& point) {
  QTest::mouseMove(window_.windowHandle(), point);
}

void Finger::release(const QPoint& point) {
  QTest::mouseRelease(window_.windowHandle(), Qt::LeftButton, {}, point);
}

void Finger::type(const QString& text) {
  QWidget* field = window_.focusWidget();
  if (!field || !takesText(*field)) {
    throw GestureError(u"no text field has the focus"_s);
  }
  // Goes by code points, so a character outside the basic plane, such as an emoji, is one key
  // event and not two surrogate halves.
  for (const char32_t character : text.toUcs4()) {
    if (character == U'\n') {
      pressKey(Qt::Key_Return);
    } else {
      // Qt's letter keys have the codes of the capitals: "a" is sent as `Key_A` with the text "a".
      const auto key = static_cast<Qt::Key>(QChar::toUpper(character));
      QTest::sendKeyEvent(QTest::Click, window_.windowHandle(), key, QString::fromUcs4(&character, 1), {});
    }
  }
}

void Finger::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(window_.windowHandle(), key, modifiers);
}

}  // namespace velora::ui
