/*
 * Runs the application in a process of its own and prints timed marks on standard output. An event
 * filter on the whole QApplication sees the main thread's events before their receivers do: the
 * first paint on Home leads to the first mark, a settling timer to the second, and timer events
 * are then counted by receiver until the last. Nothing here ends the event loop after that mark.
 */
#include "tools/bench/home_child.h"

#include <iostream>
#include <map>

#include <QApplication>
#include <QTimer>

#include "app/application.h"
#include "app/display.h"
#include "platform/options.h"
#include "platform/system_run_loop.h"
#include "platform/text.h"
#include "screens/routes.h"
#include "ui/shell/navigation_stack.h"
#include "ui/shell/tab_screen.h"
#include "ui/shell/window.h"

namespace velora::bench {
namespace {

// Home rolls its figures up for about three seconds after its first frame, drawing with Qt's pool of threads; idle is
// what follows.
constexpr double kSettleSec = 5;

/// Tells when Home is first drawn, then counts the timers that fire on the main thread while it sits idle.
class HomeWatcher : public QObject {
public:
  explicit HomeWatcher(ui::Window& window) : window_(window) {
    idleEnd_.setSingleShot(true);
    idleEnd_.callOnTimeout([this] { endIdle(); });
  }

  bool eventFilter(QObject* receiver, QEvent* event) override {
    // This runs for each event, so the cheap tests come before the search for Home, and drawn_
    // lets a single paint start the sequence.
    if (event->type() == QEvent::Paint && !drawn_ && isOnHome(*receiver)) {
      drawn_ = true;
      // The frame is drawn once the paint pass that this event belongs to has ended.
      QTimer::singleShot(0, this, [this] {
        std::cout << "drawn " << steadyNanoseconds() << std::endl;
        QTimer::singleShot(static_cast<int>(kSettleSec * 1000), this, [this] { startIdle(); });
      });
    } else if (event->type() == QEvent::Timer && counting_ && receiver != &idleEnd_) {
      // The timer that ends the idle time is left out, and the settling one fires while counting_
      // is still false, so neither adds to the figures.
      ++fires_[describe(*receiver)];
    }
    return false;
  }

private:
  bool isOnHome(const QObject& receiver) const {
    const auto* painted = qobject_cast<const QWidget*>(&receiver);
    // Paint events may come before the routes and the root screen are there; nothing counts as
    // Home until then.
    if (painted == nullptr || screens::Routes::sharedOrNull() == nullptr || window_.rootScreen() == nullptr) {
      return false;
    }
    const auto* stack =
        dynamic_cast<ui::NavigationStack*>(&*screens::Routes::shared().tabBarController().tab(0).screen);
    if (stack == nullptr || !stack->rootScreen().isViewLoaded()) {
      return false;
    }
    const QWidget& home = stack->rootScreen().view();
    return painted == &home || home.isAncestorOf(painted);
  }

  // A QTimer named "blink" in a QWidget gives "QTimer blink in QWidget"; receivers with the same
  // description share one count.
  static std::string describe(const QObject& receiver) {
    std::string name = receiver.metaObject()->className();
    if (!receiver.objectName().isEmpty()) {
      name += " " + receiver.objectName().toStdString();
    }
    if (const QObject* parent = receiver.parent()) {
      name += std::string(" in ") + parent->metaObject()->className();
    }
    return name;
  }

  void startIdle() {
    counting_ = true;
    std::cout << "idle " << steadyNanoseconds() << std::endl;
    idleEnd_.start(static_cast<int>(kIdleSec * 1000));
  }

  void endIdle() {
    counting_ = false;
    for (const auto& [name, count] : fires_) {
      std::cout << "timer " << count << ' ' << name << '\n';
    }
    // The flush of std::endl also sends the timer lines above, which could otherwise stay in the
    // buffer while the process runs on.
    std::cout << "end " << steadyNanoseconds() << std::endl;
  }

  ui::Window& window_;
  QTimer idleEnd_;
  bool drawn_ = false;
  bool counting_ = false;
  std::map<std::string, int> fires_;
};

}  // namespace

bool isHomeChild(int argc, char** argv) {
  return argc == 3 && std::string_view(argv[1]) == kHomeChildFlag;
}

// Call it once isHomeChild() has returned true, since argv[2] is read here without another look at
// argc.
int runHomeChild(int argc, char** argv) {
  const QString folder = QString::fromLocal8Bit(argv[2]);
  const platform::Options options =
      platform::Options::parse({u"--data-dir"_s, folder, u"--music-dir"_s, folder + u"/Music"_s, u"--lang"_s, u"en"_s},
                               platform::Options::Program::Application);
  app::prepareDisplay(options.scale);
  const QApplication qt(argc, argv);
  app::zoomDisplay(options.scale);
  platform::SystemRunLoop loop;
  app::Application application(options);
  HomeWatcher watcher(application.window());
  // Installed before the launch, so that Home's first paint can't go by unseen.
  QApplication::instance()->installEventFilter(&watcher);
  application.launch();
  return QApplication::exec();
}

}  // namespace velora::bench
