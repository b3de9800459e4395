#include <algorithm>
#include <deque>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "platform/device/desktop.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

constexpr QLatin1String kApplicationName("Velora");
constexpr QLatin1String kDesktopEntry("velora");
// The desktop decides how long a notification stays.
constexpr int kDefaultTimeout = -1;
// Each notification that can still be clicked costs rules on the bus, and nobody goes back further than this.
constexpr size_t kMaxLiveNotifications = 8;
// The action of a click on the notification rather than on one of its buttons.
constexpr QLatin1String kDefaultAction("default");

struct BusService {
  QLatin1String name;
  QLatin1String path;

  QDBusPendingCall call(const QString& method, const QVariantList& arguments) const {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Qt's call on no bus at all never finishes, where one that no service takes fails.
    if (!bus.isConnected()) {
      return QDBusPendingCall::fromError(bus.lastError().isValid() ? bus.lastError()
                                                                   : QDBusError(QDBusError::Disconnected, u"no bus"_s));
    }
    QDBusMessage message = QDBusMessage::createMethodCall(name, path, name, method);
    message.setArguments(arguments);
    return bus.asyncCall(message);
  }
};

constexpr BusService kNotifications{QLatin1String("org.freedesktop.Notifications"),
                                    QLatin1String("/org/freedesktop/Notifications")};
constexpr BusService kScreenSaver{QLatin1String("org.freedesktop.ScreenSaver"),
                                  QLatin1String("/org/freedesktop/ScreenSaver")};

bool hasWindows() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

class SessionDesktop : public Desktop {
public:
  SessionDesktop() {
    // A screen saver that starts again has forgotten us.
    QObject::connect(&screenSaverWatcher_, &QDBusServiceWatcher::serviceOwnerChanged,
                     [this](const QString& /*name*/, const QString& /*oldOwner*/, const QString& newOwner) {
                       screenSaverChanged(newOwner);
                     });
    // The bus matches on text alone, not on a notification's number: this brings every click to us, and each
    // notification's relay then takes its own.
    listenForAction(clicks_, kDefaultAction);
  }

  ~SessionDesktop() override { releaseScreenSaver(); }

  void showNotification(const QString& body, const QString& action, std::function<void()> onChosen) override {
    QTimer& relay = addRelay(std::move(onChosen));
    // A click on the notification itself does what its button does, as on a phone.
    QStringList actions{kDefaultAction, action.isEmpty() ? kApplicationName : action};
    if (!action.isEmpty()) {
      actions << listenForAction(relay,
                                 u"velora-%1-%2"_s.arg(QCoreApplication::applicationPid()).arg(notificationCount_))
              << action;
    }
    const QVariantMap hints{{u"desktop-entry"_s, kDesktopEntry}, {u"suppress-sound"_s, true}};
    auto* watcher = new QDBusPendingCallWatcher(
        kNotifications.call(u"Notify"_s, {kApplicationName, /*replaces*/ 0U, /*icon*/ kDesktopEntry, kApplicationName,
                                          body.toHtmlEscaped(), actions, hints, kDefaultTimeout}),
        &context_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_, [this, watcher, relay = &relay] {
      watcher->deleteLater();
      const QDBusPendingReply<uint> reply = *watcher;
      if (reply.isValid() && std::ranges::any_of(relays_, [&](const QTimer& live) { return &live == relay; })) {
        // Every notification's click has the same key, so only the notification's number tells ours apart.
        listenForAction(*relay, kDefaultAction, QString::number(reply.value()));
      } else if (watcher->isError() && !std::exchange(toldOfNotifications_, true)) {
        tellOfProblem(localized(u"Notifications"_s),
                      localized(u"Velora cannot show notifications, since the desktop's notification service did not "
                                u"take one. Start one, or keep Velora's window in sight during a run."_s),
                      watcher->error().message());
      }
    });
  }

  void setScreenSaverInhibited(bool inhibited) override {
    wantsInhibition_ = inhibited;
    if (!inhibited) {
      releaseScreenSaver();
    } else if (!cookie_ && !inhibitCall_) {
      inhibitScreenSaver();
    }
  }

  void setBadge(int count) override {
    QDBusMessage message =
        QDBusMessage::createSignal(u"/velora"_s, u"com.canonical.Unity.LauncherEntry"_s, u"Update"_s);
    message << u"application://%1.desktop"_s.arg(kDesktopEntry)
            << QVariantMap{{u"count"_s, qint64{count}}, {u"count-visible"_s, count > 0}};
    QDBusConnection::sessionBus().send(message);
  }

  void raiseApplication() override {
    for (QWindow* window : hasWindows() ? QGuiApplication::topLevelWindows() : QWindowList()) {
      if (window->isVisible()) {
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->raise();
        window->requestActivate();
      }
    }
  }

  bool openUrl(const QUrl& url) override { return hasWindows() && QDesktopServices::openUrl(url); }

  void setProblemListener(std::function<void(const QString& title, const QString& problem)> listener) override {
    problemListener_ = std::move(listener);
    tellProblems();
  }

private:
  struct Problem {
    QString title;
    QString text;
  };

  /// The runner is spared the bus's own words, which only the log keeps.
  void tellOfProblem(const QString& title, const QString& text, const QString& detail) {
    logWarning(u"%1 (%2)"_s.arg(text, detail));
    untoldProblems_.push_back({title, text});
    tellProblems();
  }

  void tellProblems() {
    while (problemListener_ && !untoldProblems_.empty()) {
      const Problem problem = std::move(untoldProblems_.front());
      untoldProblems_.pop_front();
      const auto listener = problemListener_;
      listener(problem.title, problem.text);
    }
  }

  /// A timer whose slot runs `onChosen`: Qt delivers a bus signal only to a named slot, so the bus picks out the
  /// signals of each notification's actions, and the timer relays them.
  QTimer& addRelay(std::function<void()> onChosen) {
    ++notificationCount_;
    if (relays_.size() == kMaxLiveNotifications) {
      relays_.pop_front();
    }
    QTimer& relay = relays_.emplace_back();
    relay.setSingleShot(true);
    relay.callOnTimeout(std::move(onChosen));
    return relay;
  }

  /// Answers the key. Only the notification service may invoke it.
  static QString listenForAction(QTimer& relay, const QString& key, const QString& notification = {}) {
    QDBusConnection::sessionBus().connect(kNotifications.name, kNotifications.path, kNotifications.name,
                                          u"ActionInvoked"_s, {notification, key}, {}, &relay, SLOT(start()));
    return key;
  }

  void inhibitScreenSaver() {
    inhibitCall_ = std::make_unique<QDBusPendingCallWatcher>(
        kScreenSaver.call(u"Inhibit"_s, {kApplicationName, u"A run is in progress"_s}));
    QObject::connect(inhibitCall_.get(), &QDBusPendingCallWatcher::finished, [this] {
      const QDBusPendingReply<uint> reply = *inhibitCall_;
      inhibitCall_.release()->deleteLater();
      // The bus itself answers when nobody has the name.
      const QString sender = reply.reply().service();
      const bool ownerChanged = ownerSeen_ && sender != *ownerSeen_;
      if (reply.isValid() && !ownerChanged) {
        cookie_ = reply.value();
        cookieOwner_ = sender;
      } else if (ownerChanged && !ownerSeen_->isEmpty()) {
        // Asked of a screen saver that has gone, while another has come.
        if (wantsInhibition_) {
          inhibitScreenSaver();
        }
        return;
      } else if (!reply.isValid() && !std::exchange(toldOfScreenSaver_, true)) {
        tellOfProblem(localized(u"Screen Saver"_s),
                      localized(u"Velora cannot keep the screen on during a run, since the desktop's screen saver did "
                                u"not answer. Turn off screen blanking while you run, or the screen may lock."_s),
                      reply.error().message());
      }
      if (!wantsInhibition_) {
        releaseScreenSaver();
      }
    });
  }

  /// The news may come late: after the screen saver that it tells of has answered, or while it is being asked.
  void screenSaverChanged(const QString& owner) {
    ownerSeen_ = owner;
    if (inhibitCall_ || (cookie_ && owner == cookieOwner_)) {
      return;
    }
    cookie_.reset();
    if (!owner.isEmpty() && wantsInhibition_) {
      inhibitScreenSaver();
    }
  }

  void releaseScreenSaver() {
    if (const auto cookie = std::exchange(cookie_, std::nullopt)) {
      kScreenSaver.call(u"UnInhibit"_s, {*cookie});
    }
  }

  QObject context_;
  /// Started by every click on a notification, for nothing: its rule on the bus is what brings the clicks to us.
  QTimer clicks_;
  std::deque<QTimer> relays_;
  int notificationCount_ = 0;
  bool toldOfNotifications_ = false;
  bool wantsInhibition_ = false;
  std::unique_ptr<QDBusPendingCallWatcher> inhibitCall_;
  /// The unique name that has the screen saver's name now, once the bus has told of a change.
  std::optional<QString> ownerSeen_;
  std::optional<uint> cookie_;
  /// The unique name of the screen saver that gave the cookie.
  QString cookieOwner_;
  bool toldOfScreenSaver_ = false;
  std::function<void(const QString& title, const QString& problem)> problemListener_;
  std::deque<Problem> untoldProblems_;
  QDBusServiceWatcher screenSaverWatcher_{kScreenSaver.name, QDBusConnection::sessionBus(),
                                          QDBusServiceWatcher::WatchForOwnerChange};
};

}  // namespace

std::unique_ptr<Desktop> makeSessionDesktop() {
  return std::make_unique<SessionDesktop>();
}

}  // namespace velora::platform
