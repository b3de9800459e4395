#pragma once

#include <gmock/gmock.h>

#include "support/platform/test_platform.h"
#include "ui/automation/finger.h"
#include "ui/shell/navigation_stack.h"
#include "ui/shell/window.h"

namespace velora::test {

/// Works a window as a user would. Every action waits until animations have ended, and one that a user could not have
/// done fails the test. To look at something in mid-movement, use `finger` and move the clock by hand.
class WindowUser {
public:
  WindowUser(ui::Window& window, platform::VirtualRunLoop& loop) : finger(window, loop), window_(window), loop_(loop) {}

  /// See `ui::Finger::tap`.
  void tap(const QString& text);
  /// Answers whether it could, without failing the test.
  [[nodiscard]] bool tryTap(const QString& text);
  void tapAt(const QPoint& point);
  void back();
  void drag(const QPoint& from, const QPoint& to);
  void type(const QString& text);
  void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
  void settle();
  void wait(double seconds);

  /// The visible texts in reading order.
  QStringList texts() const;
  /// Whether a visible text contains this one.
  bool shows(const QString& text) const;
  /// The view with this object name in the window, or null.
  template <typename T = ui::View>
  T* find(const QString& name) const {
    return dynamic_cast<T*>(window_.findChild<QWidget*>(name));
  }
  /// What a screen reader finds in the window, depth first in its order: the nodes of this role, or their names.
  QList<QAccessibleInterface*> readerNodes(QAccessible::Role role) const;
  QStringList readerNames(QAccessible::Role role) const;
  /// The node of this role and name; fails the test and answers null when there is none.
  QAccessibleInterface* readerNode(QAccessible::Role role, const QString& name) const;
  /// The name of what has the keyboard's focus, as a screen reader reads it; empty when nothing has.
  QString focusedName() const;
  /// What a screen reader was last told to say, wherever its focus was, though it has left the tree since.
  QString announcement() const;
  /// Writes build/shots/<name>.png. Run the test with QT_SCALE_FACTOR=2 for a closer look.
  void shot(const QString& name) const;

  ui::Finger finger;

private:
  void perform(const std::function<void()>& gesture);

  ui::Window& window_;
  platform::VirtualRunLoop& loop_;
};

/// What `WindowTest` needs before its `WindowUser` can be made.
struct TestWindow {
  explicit TestWindow(platform::Options options = {});

  TestPlatform platform;
  ui::Window window;
};

/// A fixture with the core services and a window on the virtual clock.
class WindowTest : public testing::Test, public TestWindow, public WindowUser {
protected:
  explicit WindowTest(platform::Options options = {});

  /// Empties the window while the services that a derived fixture holds are still there.
  void TearDown() override;

  /// Makes the screen the window's root.
  template <typename T>
  T& show(std::shared_ptr<T> screen) {
    window.setRootScreen(screen);
    settle();
    return *screen;
  }
  /// Shows a navigation stack with the screen as its root.
  ui::NavigationStack& showInStack(ui::ScreenPtr screen);
  /// Shows an empty screen under a navigation bar, and answers its view.
  ui::View& showBlank(const QString& title = {});
};

}  // namespace velora::test
