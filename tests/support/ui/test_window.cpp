/*
 * Drives a window with a simulated finger and reads back what it shows, to the eye and to a screen
 * reader. Most gestures go through `perform`, which lets the virtual clock settle before and after
 * and turns an impossible gesture into a test failure. The fixture at the end joins this to a
 * platform and a window of its own.
 */
#include "support/ui/test_window.h"

#include "support/paths.h"
#include "ui/automation/inspector.h"

namespace velora::test {

void WindowUser::tap(const QString& text) {
  perform([&] { finger.tap(text); });
}

// Does by hand what `perform` does, because a refused tap is an answer here and not a failure.
bool WindowUser::tryTap(const QString& text) {
  settle();
  try {
    finger.tap(text);
  } catch (const ui::GestureError&) {
    return false;
  }
  settle();
  return true;
}

void WindowUser::tapAt(const QPoint& point) {
  perform([&] { finger.tapAt(point); });
}

void WindowUser::back() {
  perform([&] { finger.back(); });
}

void WindowUser::drag(const QPoint& from, const QPoint& to) {
  perform([&] { finger.drag(from, to); });
}

void WindowUser::type(const QString& text) {
  perform([&] { finger.type(text); });
}

void WindowUser::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  perform([&] { finger.pressKey(key, modifiers); });
}

void WindowUser::settle() {
  loop_.settle();
}

void WindowUser::wait(double seconds) {
  loop_.advance(seconds);
}

QStringList WindowUser::texts() const {
  return ui::visibleTexts(window_);
}

bool WindowUser::shows(const QString& text) const {
  return ui::showsText(window_, text);
}

QList<QAccessibleInterface*> WindowUser::readerNodes(QAccessible::Role role) const {
  QList<QAccessibleInterface*> found;
  // A `std::function`, since the lambda has to call itself. It adds a node before visiting its
  // children, which gives the depth-first order.
  const std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* node) {
    if (node->role() == role) {
      found.append(node);
    }
    for (int i = 0; i < node->childCount(); ++i) {
      visit(node->child(i));
    }
  };
  visit(QAccessible::queryAccessibleInterface(&window_));
  return found;
}

QStringList WindowUser::readerNames(QAccessible::Role role) const {
  QStringList names;
  for (const QAccessibleInterface* node : readerNodes(role)) {
    names.append(node->text(QAccessible::Name));
  }
  return names;
}

QAccessibleInterface* WindowUser::readerNode(QAccessible::Role role, const QString& name) const {
  for (QAccessibleInterface* node : readerNodes(role)) {
    if (node->text(QAccessible::Name) == name) {
      return node;
    }
  }
  // Lists the names that do have this role, so that a misspelt one is easy to see. The test goes
  // on after this, so the caller must expect null.
  ADD_FAILURE() << "a screen reader finds no " << name.toStdString() << " among "
                << readerNames(role).join(u", "_s).toStdString();
  return nullptr;
}

QString WindowUser::announcement() const {
  const auto* announcer = find(ui::Window::kAnnouncerName.toString());
  return announcer ? announcer->accessibleName() : QString();
}

QString WindowUser::focusedName() const {
  QWidget* focused = window_.focusWidget();
  // The window itself having the focus counts as nothing having it.
  return focused && focused != &window_ ? QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name)
                                        : QString();
}

void WindowUser::shot(const QString& name) const {
  const QDir folder(toQString(buildPath("shots")));
  // `mkpath(".")` makes the folder itself when it is missing. A picture that cannot be saved fails
  // the test.
  EXPECT_TRUE(folder.mkpath(u"."_s) && window_.grab().save(folder.filePath(name + u".png"_s)));
}

void WindowUser::perform(const std::function<void()>& gesture) {
  settle();
  try {
    gesture();
  } catch (const ui::GestureError& error) {
    ADD_FAILURE() << error.what() << "; the screen shows:\n" << ui::describeScreen(window_).join(u'\n').toStdString();
  }
  settle();
}

TestWindow::TestWindow(platform::Options options) : platform(std::move(options)) {
  window.show();
  window.activateWindow();
  // Runs the loop without moving the virtual time on.
  platform.loop.advance(0);
}

// `TestWindow` stands before `WindowUser` among the bases, so the window and the loop exist when
// the user object takes references to them.
WindowTest::WindowTest(platform::Options options) : TestWindow(std::move(options)), WindowUser(window, platform.loop) {}

void WindowTest::TearDown() {
  window.clear();
}

ui::NavigationStack& WindowTest::showInStack(ui::ScreenPtr screen) {
  return show(std::make_shared<ui::NavigationStack>(std::move(screen)));
}

ui::View& WindowTest::showBlank(const QString& title) {
  return showInStack(std::make_shared<ui::Screen>(title)).rootScreen().view();
}

}  // namespace velora::test
