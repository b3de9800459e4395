#include "app/application.h"

#include <QFontDatabase>
#include <QIcon>

#include "app/app_delegate.h"
#include "app/display.h"
#include "app/services.h"
#include "app/storage.h"
#include "model/format/date_text.h"
#include "platform/device/desktop.h"
#include "platform/device/url_gateway.h"
#include "platform/log.h"
#include "platform/run_loop.h"
#include "platform/secret_store.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/work_queue.h"
#include "ui/dialogs/alert.h"

namespace velora::app {
namespace {

using platform::localized;

constexpr double kIconPixelsPerPoint = 4;
// The first frame has long been seen by then, and the network is seldom lost meanwhile.
constexpr double kAfterFirstFrameSec = 0.5;

/// The alert, if one is shown.
ui::Dialog* tellOfProblem(const QString& title, const QString& problem) {
  if (problem.isEmpty()) {
    return nullptr;
  }
  // As the application ends, its window has gone, and there is no one to show it to.
  if (ui::Window::current() == nullptr) {
    platform::logWarning(title + u": "_s + problem);
    return nullptr;
  }
  return ui::showAlert({title, problem, localized(u"OK"_s)});
}

/// The runs that the runner ended while nothing could be stored, saved now; the run taken up and the finished runs, if
/// their disk lost part of them; and those of which nothing was stored.
QString endedOrLostRuns(const VeloraAppDelegate& delegate) {
  QStringList told;
  if (const size_t ended = delegate.endedRunsSaved(); ended == 1) {
    told << localized(
        u"One run that ended while it could not be saved has been saved from its recording, without "
        "its notes and tags."_s);
  } else if (ended > 1) {
    told << platform::stringWithFormat(localized(u"%d runs that ended while they could not be saved have been saved "
                                                 "from their recordings, without their notes and tags."_s),
                                       static_cast<int>(ended));
  }
  if (delegate.takenUpWithLostRecords()) {
    told << localized(
        u"Part of the run under way did not reach the disk before Velora stopped. It goes on from its figures as they "
        "were last stored, but its route and splits may have gaps."_s);
  }
  for (const model::Workout::RunWithLostRecords& run : delegate.runsWithLostRecords()) {
    const QString message =
        run.keptNone
            ? u"The route and splits of the run begun on %@ at %@ did not reach the disk. It keeps its figures."_s
            : u"Part of the run begun on %@ at %@ did not reach the disk. It keeps its figures, but its route "
              "and splits may have gaps."_s;
    told << platform::stringWithFormat(localized(message), model::shortDate(run.start), model::shortTime(run.start));
  }
  for (const platform::Date& start : delegate.lostRuns()) {
    told << platform::stringWithFormat(
        localized(u"The run begun on %@ at %@ could not be brought back, as its recording never reached the disk."_s),
        model::shortDate(start), model::shortTime(start));
  }
  return told.join(u' ');
}

/// What became of the runs when they could not be read, or when some had not been stored.
QString historyProblem(const QString& loadProblem, size_t broughtBack, const QString& endedOrLost) {
  QString outcome;
  if (broughtBack == 1) {
    outcome = localized(u"One run has been brought back from its recording, without its notes, tags and goal."_s);
  } else if (broughtBack > 1) {
    outcome = platform::stringWithFormat(
        localized(u"%d runs have been brought back from their recordings, without their notes, tags and goals."_s),
        static_cast<int>(broughtBack));
  } else if (!loadProblem.isEmpty()) {
    outcome = localized(u"The history starts anew."_s);
  }
  QStringList told{loadProblem, outcome, endedOrLost};
  told.removeAll(QString());
  return told.join(u' ');
}

/// Reads the system's fonts, which the first line of text would otherwise wait for, while the runs are read. Qt's font
/// database may be filled from any thread and locks itself meanwhile. Under the virtual clock it would only move the
/// same work to a later turn.
void readFontsAside() {
  if (!platform::RunLoop::main().isVirtual()) {
    platform::GlobalQueue::shared().run([] { QFontDatabase::families(); });
  }
}

}  // namespace

/// Calls back a moment after the window's first frame, so that what the frame does without waits until it is seen.
class Application::FirstFrame : public QObject {
public:
  FirstFrame(QWidget& window, platform::Callback then) : then_(std::move(then)) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      wait_.startOnce(kAfterFirstFrameSec, std::move(then_));
    }
    return false;
  }

private:
  platform::Callback then_;
  platform::Timer wait_;
};

Application::Application(const platform::Options& options, std::optional<platform::Date> traceStart)
    : core_(options), hardware_(options, traceStart) {
  readFontsAside();
  storage_ = std::make_unique<Storage>();
}

Application::~Application() {
  // The accelerometer's last words would find the window gone.
  platform::MotionService& motion = platform::MotionService::shared();
  motion.setProblemListener({});
  motion.setRecoveryListener({});
  motion.setSourceListener({});
  platform::LifeCycle::shared().terminate();
  // The screens go first, while everything that they use is still there.
  if (delegate_) {
    delegate_->dropScreens();
  }
  window_.clear();
}

void Application::launch(LaunchOptions launchOptions) {
  core_.whenReady([this, launchOptions = std::move(launchOptions)] {
    services_ = std::make_unique<Services>();
    delegate_ = std::make_unique<VeloraAppDelegate>(window_);
    openWindow();
    delegate_->didFinishLaunching(launchOptions);
    for (const QString& link : core_.options().links) {
      platform::UrlGateway::shared().receive(QUrl(link));
    }
    tellOfProblem(localized(u"Settings"_s), platform::UserDefaults::standard().loadProblem());
    tellOfProblem(localized(u"History"_s), historyProblem(model::RunDatabase::shared().loadProblem(),
                                                          delegate_->broughtBackRuns(), endedOrLostRuns(*delegate_)));
    watchAccelerometer();
    platform::SecretStore::shared().setProblemListener(
        [](const QString& problem) { tellOfProblem(localized(u"Sign-ins"_s), problem); });
    hardware_.desktop().setProblemListener(tellOfProblem);
  });
}

void Application::watchAccelerometer() {
  platform::MotionService& motion = platform::MotionService::shared();
  motion.setProblemListener(
      [this](const QString& problem) { accelerometerAlert_ = tellOfProblem(localized(u"Accelerometer"_s), problem); });
  // Its cause gone, the alert would only stand between the runner and the run's controls.
  motion.setRecoveryListener([this] {
    if (accelerometerAlert_) {
      accelerometerAlert_->dismiss(
          [] { ui::announce(localized(u"The accelerometer reads again, so steps are counted again."_s)); });
    }
  });
  // An accelerometer found after the start makes the title's word for the sensors true again.
  motion.setSourceListener([this] { window_.setWindowTitle(hardware_.windowTitle()); });
}

void Application::openWindow() {
  window_.setWindowTitle(hardware_.windowTitle());
  firstFrame_ = std::make_unique<FirstFrame>(window_, [this] {
    // Drawing the icon takes a frame's worth of time, and the desktop shows the one installed with the program
    // meanwhile.
    window_.setWindowIcon(QPixmap::fromImage(ui::Image::named(u"app_icon"_s).toPixels(kIconPixelsPerPoint)));
    hardware_.startDeferred();
  });
  fitZoomToWindow(window_);
  window_.show();
  window_.activateWindow();
}

}  // namespace velora::app
