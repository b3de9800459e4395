#include "ui/shell/window.h"

#include <QApplication>

#include "ui/controls/control.h"
#include "ui/core/release_later.h"
#include "ui/shell/accessible_view.h"
#include "ui/shell/stage.h"
#include "ui/shell/status_bar.h"

namespace velora::ui {
namespace {

Window* currentWindow = nullptr;

constexpr double kAnnouncementShownSec = 2;

Transition transitionFor(const Screen& screen, bool arriving) {
  switch (screen.modalTransition()) {
    case ModalTransition::Slide:
      return arriving ? Transition::Cover : Transition::Uncover;
    case ModalTransition::Flip:
      return arriving ? Transition::Flip : Transition::FlipBack;
    case ModalTransition::Dissolve:
      break;
  }
  return Transition::Dissolve;
}

bool takesTab(const QWidget& widget) {
  return (widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy();
}

/// The descendants that take the keyboard, in reading order. A group of them, such as the buttons of a panel as
/// large as the screen, comes where its first one stands, not where the group's own frame begins. What a screen reader
/// is not to meet, as the pages made beside a tour's page out of sight, the keys do not reach either.
QList<QWidget*> collectFocusable(const QWidget& parent) {
  struct Group {
    QPoint start;
    QList<QWidget*> members;
  };
  std::vector<Group> groups;
  for (QWidget* child : childrenInReadingOrder(parent)) {
    const auto* view = dynamic_cast<const View*>(child);
    if (!child->isVisible() || !child->isEnabled() || child->testAttribute(Qt::WA_TransparentForMouseEvents) ||
        (view && view->isHiddenFromReader())) {
      continue;
    }
    Group group{child->pos(), takesTab(*child) ? QList<QWidget*>{child} : QList<QWidget*>()};
    group.members += collectFocusable(*child);
    if (!group.members.isEmpty()) {
      // A row scrolled half out of its list counts from where the list shows it.
      const QRect area = child->geometry();
      const QPoint first = group.members.front()->mapTo(&parent, QPoint());
      group.start = {std::clamp(first.x(), area.left(), area.right()),
                     std::clamp(first.y(), area.top(), area.bottom())};
      groups.push_back(std::move(group));
    }
  }
  std::ranges::stable_sort(groups, {}, [](const Group& group) { return std::pair(group.start.y(), group.start.x()); });
  QList<QWidget*> found;
  for (const Group& group : groups) {
    found += group.members;
  }
  return found;
}

/// Shows nothing and takes no touch. A screen reader hears of it when it is shown, and says its name.
class Announcer : public View {
public:
  Announcer() {
    setTouchTransparent(true);
    // Showing it is what speaks, so it starts out hidden.
    hide();
  }
  QAccessible::Role accessibleRole() const override { return QAccessible::Notification; }
};

QList<QWidget*> focusableIn(const View& layer) {
  return collectFocusable(layer);
}

bool isInNavigationBar(const QWidget* widget) {
  for (const QWidget* above = widget->parentWidget(); above; above = above->parentWidget()) {
    if (dynamic_cast<const NavigationBar*>(above)) {
      return true;
    }
  }
  return false;
}

}  // namespace

Window::Window() : statusBar_(add<StatusBar>({})) {
  // A view starts at its parent's corner, but a window placed there by the program tells the window manager to put
  // its own corner there, and so its title bar above the screen: the window manager places it.
  setAttribute(Qt::WA_Moved, false);
  AccessibleView::install();
  // Whether a key or a touch came last decides whether a screen that opens shows where its focus is.
  qApp->installEventFilter(this);
  setBackgroundColor(Qt::black);
  resize(displaySize(orientation_));
  clear();
}

Window::~Window() {
  dropContent();
}

Window* Window::current() {
  return currentWindow;
}

void Window::clear() {
  dropContent();
  stage_ = add<Stage>({});
  stage_->onArrange = [this](Screen& next) { turn(next.orientation()); };
  turn(Orientation::Portrait);
  setFocus();
  currentWindow = this;
}

void Window::dropContent() {
  // A screen that is being destroyed finds no window to present on.
  currentWindow = nullptr;
  stage_ = nullptr;
  screens_.clear();
  for (View* layer : subviews()) {
    if (layer != statusBar_) {
      delete layer;
    }
  }
  releasePendingNow();
}

void Window::setRootScreen(ScreenPtr screen) {
  for (ScreenPtr& former : std::exchange(screens_, {screen})) {
    releaseLater(std::move(former));
  }
  stage_->showScreen(screen, Transition::None);
}

Screen* Window::rootScreen() const {
  return screens_.empty() ? nullptr : screens_.front().get();
}

Screen* Window::frontScreen() const {
  return screens_.empty() ? nullptr : screens_.back().get();
}

void Window::present(ScreenPtr screen, bool animated) {
  if (screen && levelOf(*screen) == screens_.size()) {
    screens_.push_back(screen);
    stage_->showScreen(screen, animated ? transitionFor(*screen, true) : Transition::None);
  }
}

void Window::dismiss(const Screen& screen, bool animated, std::function<void()> done) {
  const size_t level = levelOf(screen);
  if (level == 0 || level == screens_.size()) {
    return;
  }
  const Transition transition = animated ? transitionFor(*screens_.back(), false) : Transition::None;
  while (screens_.size() > level) {
    releaseLater(std::move(screens_.back()));
    screens_.pop_back();
  }
  stage_->showScreen(screens_.back(), transition, std::move(done));
}

Screen* Window::screenAbove(const Screen& screen) const {
  const size_t level = levelOf(screen) + 1;
  return level < screens_.size() ? screens_[level].get() : nullptr;
}

Screen* Window::screenBelow(const Screen& screen) const {
  const size_t level = levelOf(screen);
  return level > 0 && level < screens_.size() ? screens_[level - 1].get() : nullptr;
}

void Window::addOverlay(View* overlay) {
  // It covers the phone, not the margins of a larger window, and follows the phone in `layoutSubviews`.
  withoutAnimation([&] { overlay->setFrame(phoneFrame()); });
  overlay->setAutoresizing({});
  endEditing();
  addSubview(overlay);
  // What was behind it leaves a screen reader's tree.
  QAccessibleEvent event(this, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&event);
}

void Window::announce(const QString& text) {
  if (!announcer_) {
    announcer_ = add<Announcer>({});
    announcer_->setObjectName(kAnnouncerName.toString());
  }
  announcer_->hide();
  announcer_->setAccessibleName(text);
  announcer_->show();
  // Left shown, it would stay in the tree on every screen after, a notice of no size that a reader walks into. It is
  // heard as it shows, and a reader that asks for its name a moment later still finds it.
  announcementEnd_.startOnce(kAnnouncementShownSec, [announcer = announcer_] {
    if (announcer) {
      announcer->hide();
    }
  });
}

View& Window::frontLayer() const {
  const QList<View*> layers = subviews();
  const auto front = std::find_if(layers.rbegin(), layers.rend(), [](const View* layer) {
    return !layer->isHidden() && !layer->testAttribute(Qt::WA_TransparentForMouseEvents);
  });
  return **front;
}

View* Window::modalLayer() const {
  View* const front = stage_ ? &frontLayer() : nullptr;
  return front != stage_ && front != statusBar_ ? front : nullptr;
}

void Window::childEvent(QChildEvent* event) {
  View::childEvent(event);
  // A dialog that has gone gives the screens back to a screen reader.
  if (event->removed() && event->child()->isWidgetType()) {
    QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
  }
}

void Window::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // What no control wanted of the arrows walks the controls as Tab does.
  if (key == Qt::Key_Down || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Left) {
    focusNextPrevChild(key == Qt::Key_Down || key == Qt::Key_Right);
    return;
  }
  if ((key != Qt::Key_Escape && key != Qt::Key_Back) || event->isAutoRepeat()) {
    event->ignore();
    return;
  }
  const QList<QWidget*> candidates = focusableIn(frontLayer());
  for (QWidget* widget : QList(candidates.rbegin(), candidates.rend())) {
    if (auto* control = dynamic_cast<Control*>(widget); control && control->answersEscape()) {
      control->activate();
      return;
    }
  }
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::TouchBegin) {
    keysInUse_ = type == QEvent::KeyPress;
    lostFocus_ = nullptr;
  }
  return View::eventFilter(watched, event);
}

QWidget* Window::opener() const {
  QWidget* const focused = focusWidget();
  if (focused && focused != this) {
    return focused;
  }
  return lostFocus_;
}

bool Window::focusNextPrevChild(bool next) {
  QWidget* const focused = focusWidget();
  // Qt also asks when the focused widget goes away, and then no other should light up unasked.
  const bool gone = focused && (!focused->isVisible() || !focused->isEnabled());
  if (gone && focused != this) {
    lostFocus_ = focused;
  }
  // The focus that a screen took quietly as it opened is where the first key shows it, not a step before.
  if (View* quiet = std::exchange(quietFocus_, nullptr); quiet && quiet == focused && !gone) {
    if (!quiet->isFocusRingShown()) {
      quiet->setFocusRingShown(true);
      scrollIntoView(*quiet);
      return true;
    }
  }
  QList<QWidget*> order = gone || !stage_ ? QList<QWidget*>() : focusableIn(frontLayer());
  if (order.isEmpty()) {
    setFocus();
    return true;
  }
  const auto step = [&](const QList<QWidget*>& among) {
    const qsizetype index = among.indexOf(focused);
    return among[(next ? index + 1 : std::max<qsizetype>(index, 0) + among.size() - 1) % among.size()];
  };
  QWidget* target = step(order);
  for (QWidget* ancestor = focused ? focused->parentWidget() : nullptr; ancestor; ancestor = ancestor->parentWidget()) {
    if (auto* view = dynamic_cast<View*>(ancestor); view && view->revealFocusTarget(*focused, target, next)) {
      order = focusableIn(frontLayer());
      target = order.isEmpty() ? this : step(order);
      break;
    }
  }
  target = entryPoint(target, focused, next);
  target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  scrollIntoView(*target);
  return true;
}

QWidget* Window::entryPoint(QWidget* target, const QWidget* focused, bool next) const {
  for (QWidget* ancestor = target->parentWidget(); ancestor && ancestor != this; ancestor = ancestor->parentWidget()) {
    auto* view = dynamic_cast<View*>(ancestor);
    if (!view || (focused && view->isAncestorOf(focused)) || !view->revealFocusEntry(next)) {
      continue;
    }
    QList<QWidget*> inside = focusableIn(frontLayer());
    inside.removeIf([view](const QWidget* widget) { return !view->isAncestorOf(widget); });
    return inside.isEmpty() ? target : next ? inside.front() : inside.back();
  }
  return target;
}

void Window::restoreFocus(QWidget& control) {
  quietFocus_ = nullptr;
  // A ring that came after a touch would be a change that the runner did not ask for.
  if (!keysInUse_) {
    control.setFocus(Qt::OtherFocusReason);
    quietFocus_ = dynamic_cast<View*>(&control);
    return;
  }
  control.setFocus(Qt::TabFocusReason);
  scrollIntoView(control);
}

void Window::focusFirstControl(const View* part) {
  const QList<QWidget*> order = stage_ ? focusableIn(frontLayer()) : QList<QWidget*>();
  const auto first = [&](const std::function<bool(const QWidget*)>& wanted) {
    const auto found = std::ranges::find_if(order, wanted);
    return found == order.end() ? nullptr : *found;
  };
  // The bar's buttons lead away, and Shift+Tab or Escape reaches them; the screen itself begins below it.
  QWidget* control =
      part ? first([&](const QWidget* widget) { return part->isAncestorOf(widget) && !isInNavigationBar(widget); })
           : nullptr;
  if (!control && part) {
    control = first([&](const QWidget* widget) { return part->isAncestorOf(widget); });
  }
  if (!control) {
    control = order.value(0);
  }
  quietFocus_ = nullptr;
  if (!control) {
    setFocus();
    return;
  }
  if (!keysInUse_ && control->testAttribute(Qt::WA_InputMethodEnabled)) {
    return;
  }
  // Quietly nothing moves for it: the runner sees the screen as it opened.
  restoreFocus(*control);
}

void announce(const QString& text) {
  if (Window* window = Window::current()) {
    window->announce(text);
  }
}

void Window::turn(Orientation orientation) {
  // The window asks to take the phone's shape; a window manager that gives it another size has the phone centred.
  if (std::exchange(orientation_, orientation) != orientation) {
    if (onTurn) {
      onTurn(orientation);
    }
    resize(displaySize(orientation));
  }
  layOutPhone();
}

QRect Window::phoneFrame() const {
  const QSize phone = displaySize(orientation_);
  return {QPoint((width() - phone.width()) / 2, (height() - phone.height()) / 2), phone};
}

void Window::layoutSubviews() {
  withoutAnimation([this] { layOutPhone(); });
}

void Window::layOutPhone() {
  const QRect phone = phoneFrame();
  statusBar_->setFrame(phone.x(), phone.y(), phone.width(), theme::kStatusBarHeight);
  if (stage_) {
    stage_->setFrame(phone.adjusted(0, theme::kStatusBarHeight, 0, 0));
  }
  for (View* layer : subviews()) {
    if (layer != statusBar_ && layer != stage_ && layer != announcer_) {
      layer->setFrame(phone);
    }
  }
}

/// The number of screens when it is none of them.
size_t Window::levelOf(const Screen& screen) const {
  return std::ranges::find(screens_, &screen, &ScreenPtr::get) - screens_.begin();
}

}  // namespace velora::ui
