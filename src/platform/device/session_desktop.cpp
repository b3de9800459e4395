#include <deque>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "platform/device/desktop.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

constexpr QLatin1String kApplicationName("Velora");
constexpr QLatin1String kDesktopEntry("velora");
// The desktop decides how long a notification stays.
constexpr int kDefaultTimeout = -1;
// Each button that can still be pressed costs a rule on the bus, and nobody goes back further than this.
constexpr size_t kMaxLiveButtons = 8;

struct BusService {
  QLatin1String name;
  QLatin1String path;

  QDBusPendingCall call(const QString& method, const QVariantList& arguments) const {
    QDBusMessage message = QDBusMessage::createMethodCall(name, path, name, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().asyncCall(message);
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
  ~SessionDesktop() override { releaseScreenSaver(); }

  void showNotification(const QString& body, const QString& action, std::function<void()> onChosen) override {
    const QStringList buttons = action.isEmpty() ? QStringList() : QStringList{addButton(std::move(onChosen)), action};
    const QVariantMap hints{{u"desktop-entry"_s, kDesktopEntry}, {u"suppress-sound"_s, true}};
    kNotifications.call(u"Notify"_s, {kApplicationName, /*replaces*/ 0U, /*icon*/ kDesktopEntry, kApplicationName,
                                      body.toHtmlEscaped(), buttons, hints, kDefaultTimeout});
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

private:
  /// Answers the button's key. Qt delivers a bus signal only to a named slot, so the bus picks out this key's signal
  /// and a timer's slot relays it.
  QString addButton(std::function<void()> onPressed) {
    const QString key = u"velora-%1-%2"_s.arg(QCoreApplication::applicationPid()).arg(++buttonCount_);
    if (buttons_.size() == kMaxLiveButtons) {
      buttons_.pop_front();
    }
    QTimer& relay = buttons_.emplace_back();
    relay.setSingleShot(true);
    relay.callOnTimeout(std::move(onPressed));
    QDBusConnection::sessionBus().connect({}, kNotifications.path, kNotifications.name, u"ActionInvoked"_s,
                                          {QString(), key}, {}, &relay, SLOT(start()));
    return key;
  }

  void inhibitScreenSaver() {
    inhibitCall_ = std::make_unique<QDBusPendingCallWatcher>(
        kScreenSaver.call(u"Inhibit"_s, {kApplicationName, u"A run is in progress"_s}));
    QObject::connect(inhibitCall_.get(), &QDBusPendingCallWatcher::finished, [this] {
      const QDBusPendingReply<uint> reply = *inhibitCall_;
      inhibitCall_.release()->deleteLater();
      if (reply.isValid()) {
        cookie_ = reply.value();
      }
      if (!wantsInhibition_) {
        releaseScreenSaver();
      }
    });
  }

  void releaseScreenSaver() {
    if (const auto cookie = std::exchange(cookie_, std::nullopt)) {
      kScreenSaver.call(u"UnInhibit"_s, {*cookie});
    }
  }

  std::deque<QTimer> buttons_;
  int buttonCount_ = 0;
  bool wantsInhibition_ = false;
  std::unique_ptr<QDBusPendingCallWatcher> inhibitCall_;
  std::optional<uint> cookie_;
};

}  // namespace

std::unique_ptr<Desktop> makeSessionDesktop() {
  return std::make_unique<SessionDesktop>();
}

}  // namespace velora::platform
