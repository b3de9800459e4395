/*
 * Follows modem calls over the system bus and reduces them to one state for the call centre. A
 * signal of a change starts a timer, whose timeout reads the tree of ModemManager's objects, then
 * the properties of each call found, and reports the highest ranked state. The bus calls are
 * asynchronous, so a generation number ties replies to the reading that asked for them, and a
 * newer reading supersedes an older one.
 */
#include "platform/device/modem_calls.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

#include "platform/device/call_center.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

const QString kService = u"org.freedesktop.ModemManager1"_s;
const QString kManagerPath = u"/org/freedesktop/ModemManager1"_s;
const QString kVoiceInterface = u"org.freedesktop.ModemManager1.Modem.Voice"_s;
const QString kCallInterface = u"org.freedesktop.ModemManager1.Call"_s;
const QString kObjectManager = u"org.freedesktop.DBus.ObjectManager"_s;
const QString kProperties = u"org.freedesktop.DBus.Properties"_s;

using Interfaces = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, Interfaces>;

// ModemManager's MMCallState and MMCallDirection.
enum ModemCallState { Unknown = 0, Dialing = 1, RingingOut = 2, RingingIn = 3, Active = 4, Held = 5, Waiting = 6 };
enum ModemCallDirection { Incoming = 1, Outgoing = 2 };

/// Of several calls, the one that the runner is in, else the one that rings, else the one being dialled.
int rank(CallState state) {
  switch (state) {
    case CallState::Disconnected:
      return 0;
    case CallState::Dialing:
      return 1;
    case CallState::Incoming:
      return 2;
    case CallState::Connected:
      return 3;
  }
  return 0;
}

CallState stateOf(const QVariantMap& call) {
  // A missing property reads as 0, which is `Unknown`, so the direction decides then.
  switch (call.value(u"State"_s).toInt()) {
    case Dialing:
    case RingingOut:
      return CallState::Dialing;
    case RingingIn:
    case Waiting:
      return CallState::Incoming;
    case Active:
    case Held:
      return CallState::Connected;
    case Unknown:
      // A call that has just been made may not know yet; its direction tells.
      switch (call.value(u"Direction"_s).toInt()) {
        case Incoming:
          return CallState::Incoming;
        case Outgoing:
          return CallState::Dialing;
        default:
          return CallState::Disconnected;
      }
    // Calls that ModemManager reports as terminated end up here.
    default:
      return CallState::Disconnected;
  }
}

QDBusPendingCall callModemManager(const QString& path, const QString& interface, const QString& method,
                                  const QVariantList& arguments = {}) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
  message.setArguments(arguments);
  // Asking would start an installed ModemManager that nobody runs, and a program has no business starting it.
  message.setAutoStartService(false);
  return QDBusConnection::systemBus().asyncCall(message);
}

}  // namespace

ModemCalls::ModemCalls(CallCenter& center) : center_(center), reported_(CallState::Disconnected) {
  // Qt must know these nested types before it can unpack the reply to GetManagedObjects.
  qDBusRegisterMetaType<Interfaces>();
  qDBusRegisterMetaType<ManagedObjects>();
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) {
    return;
  }
  // Several signals at once make one reading.
  changed_.setSingleShot(true);
  changed_.callOnTimeout([this] { readCalls(); });
  const std::pair<QString, QString> kSignals[] = {
      {kObjectManager, u"InterfacesAdded"_s}, {kObjectManager, u"InterfacesRemoved"_s},
      {kVoiceInterface, u"CallAdded"_s},      {kVoiceInterface, u"CallDeleted"_s},
      {kCallInterface, u"StateChanged"_s},
  };
  // The empty path matches every object, so modems and calls that appear later are heard too.
  // Starting a timer that is already running restarts it, which folds a burst of signals into one
  // timeout.
  for (const auto& [interface, name] : kSignals) {
    bus.connect(kService, {}, interface, name, &changed_, SLOT(start()));
  }
  // The list matches the signal's first argument, the interface whose properties changed; without
  // it, changes to a modem's other properties would cause readings too.
  bus.connect(kService, {}, kProperties, u"PropertiesChanged"_s, {kCallInterface}, {}, &changed_, SLOT(start()));
  bus.connect(kService, {}, kProperties, u"PropertiesChanged"_s, {kVoiceInterface}, {}, &changed_, SLOT(start()));
  // Covers ModemManager starting, stopping or being replaced.
  watcher_ = std::make_unique<QDBusServiceWatcher>(kService, bus, QDBusServiceWatcher::WatchForOwnerChange);
  QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceOwnerChanged, &changed_, qOverload<>(&QTimer::start));
  // Calls already under way may send no signal for a while, so they are read at once.
  readCalls();
}

// Defined here because the header only declares QDBusServiceWatcher, and the `unique_ptr` needs
// the full type to delete it.
ModemCalls::~ModemCalls() = default;

void ModemCalls::readCalls() {
  const int generation = ++generation_;
  auto* watcher =
      new QDBusPendingCallWatcher(callModemManager(kManagerPath, kObjectManager, u"GetManagedObjects"_s), &context_);
  // With `context_` as the receiver, the connection ends with this object, so a late reply does
  // not reach a dangling `this`.
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_, [this, watcher, generation] {
    watcher->deleteLater();
    const QDBusPendingReply<ManagedObjects> reply = *watcher;
    QStringList calls;
    // Without ModemManager there are no calls.
    for (const Interfaces& interfaces : reply.isValid() ? reply.value() : ManagedObjects()) {
      const QVariant paths = interfaces.value(kVoiceInterface).value(u"Calls"_s);
      for (const QDBusObjectPath& path : qdbus_cast<QList<QDBusObjectPath>>(paths)) {
        calls.append(path.path());
      }
    }
    readEachCall(calls, generation);
  });
}

void ModemCalls::readEachCall(const QStringList& paths, int generation) {
  if (generation != generation_) {
    return;
  }
  struct Reading {
    qsizetype waiting;
    CallState state = CallState::Disconnected;
  };
  // Shared by the handlers below, which run after this function has returned; it is freed with the
  // last of them.
  auto reading = std::make_shared<Reading>(Reading{.waiting = paths.size()});
  if (paths.isEmpty()) {
    report(CallState::Disconnected);
    return;
  }
  for (const QString& path : paths) {
    auto* watcher =
        new QDBusPendingCallWatcher(callModemManager(path, kProperties, u"GetAll"_s, {kCallInterface}), &context_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_, [this, watcher, generation, reading] {
      watcher->deleteLater();
      const QDBusPendingReply<QVariantMap> reply = *watcher;
      // A call that has gone in the meantime has ended.
      const CallState state = reply.isValid() ? stateOf(reply.value()) : CallState::Disconnected;
      // Replies may arrive in any order: a held call and a waiting one give `Connected` either
      // way, as rank 3 beats 2.
      if (rank(state) > rank(reading->state)) {
        reading->state = state;
      }
      // Failed replies are counted as well, or one vanished call would hold up the report of the
      // others.
      if (--reading->waiting == 0 && generation == generation_) {
        report(reading->state);
      }
    });
  }
}

void ModemCalls::report(CallState state) {
  // Compares with the last modem reading and not with the centre's state, so repeated readings
  // without calls do not end a call that a test or the driver made.
  if (std::exchange(reported_, state) == state) {
    return;
  }
  if (state == CallState::Disconnected) {
    center_.endCall();
  } else if (state == CallState::Incoming && center_.state() == CallState::Disconnected) {
    center_.ring();
  } else if (state == CallState::Dialing && center_.state() == CallState::Disconnected) {
    // The phone's call screen is in front while the call is dialled, as while one rings, and the run that it paused
    // goes on when it ends.
    center_.dial();
  } else {
    // Reached, for example, when a ringing call is answered: the state moves on, and whether the
    // application is covered stays as it was.
    center_.setState(state);
  }
}

}  // namespace velora::platform
