#include "ui/shell/checkable_states.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>

#include "platform/text.h"

namespace velora::ui {
namespace {

// Where Qt's bridge answers for every object of the application, on the connection that it names so.
const QString kConnectionName = u"a11y"_s;
const QString kObjectsPath = u"/org/a11y/atspi/accessible"_s;
const QString kAccessibleInterface = u"org.a11y.atspi.Accessible"_s;

// The numbers of the states on the accessibility bus.
enum BusState : unsigned {
  kActive = 1,
  kChecked = 4,
  kEnabled = 8,
  kFocusable = 11,
  kFocused = 12,
  kModal = 16,
  kPressed = 20,
  kSelectable = 22,
  kSelected = 23,
  kSensitive = 24,
  kShowing = 25,
  kVisible = 30,
  kCheckable = 41,
  kReadOnly = 43,
};

/// The states of a checkable control as the bridge reports them, with the one that it leaves out.
QList<unsigned> busStates(const QAccessible::State& state) {
  quint64 bits = 0;
  const auto set = [&bits](bool on, BusState bit) {
    if (on) {
      bits |= quint64{1} << bit;
    }
  };
  set(state.active, kActive);
  set(state.checked, kChecked);
  set(!state.disabled, kEnabled);
  set(!state.disabled, kSensitive);
  set(state.focusable, kFocusable);
  set(state.focused, kFocused);
  set(state.modal, kModal);
  set(state.pressed, kPressed);
  set(state.selectable, kSelectable);
  set(state.selected, kSelected);
  set(!state.invisible, kVisible);
  set(!state.invisible && !state.offscreen, kShowing);
  set(state.checkable, kCheckable);
  set(state.readOnly, kReadOnly);
  return {static_cast<unsigned>(bits), static_cast<unsigned>(bits >> 32)};
}

QAccessibleInterface* interfaceAt(const QString& path) {
  bool isNumber = false;
  const QAccessible::Id id = path.section(u'/', -1).toUInt(&isNumber);
  return isNumber ? QAccessible::accessibleInterface(id) : nullptr;
}

/// Stands where the bridge's own object stood and passes everything on to it, but for the state of a checkable
/// control, which it answers itself.
class CheckableStates : public QDBusVirtualObject {
public:
  explicit CheckableStates(QDBusVirtualObject* bridge) : bridge_(bridge) {}

  QString introspect(const QString& path) const override { return bridge_ ? bridge_->introspect(path) : QString(); }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() == QDBusMessage::MethodCallMessage && message.interface() == kAccessibleInterface &&
        message.member() == u"GetState"_s) {
      const QAccessibleInterface* node = interfaceAt(message.path());
      if (node && node->isValid() && node->state().checkable) {
        connection.send(message.createReply(QVariant::fromValue(busStates(node->state()))));
        return true;
      }
    }
    return bridge_ && bridge_->handleMessage(message, connection);
  }

private:
  QPointer<QDBusVirtualObject> bridge_;
};

/// Answers whether the bridge's object was found and stood in for.
bool standIn() {
  QDBusConnection connection(kConnectionName);
  auto* bridge = connection.isConnected()
                     ? qobject_cast<QDBusVirtualObject*>(connection.objectRegisteredAt(kObjectsPath))
                     : nullptr;
  if (!bridge) {
    return false;
  }
  if (dynamic_cast<CheckableStates*>(bridge)) {
    return true;
  }
  connection.unregisterObject(kObjectsPath);
  auto* standing = new CheckableStates(bridge);
  standing->setParent(bridge);
  if (!connection.registerVirtualObject(kObjectsPath, standing, QDBusConnection::SubPath)) {
    // Someone else took the place meanwhile; the bridge gets it back, and the states stay as Qt reports them.
    delete standing;
    connection.registerVirtualObject(kObjectsPath, bridge, QDBusConnection::SubPath);
  }
  return true;
}

/// The bridge registers its object only after it says that it is active, and on the same turn of the loop.
class Activation : public QAccessible::ActivationObserver {
public:
  void accessibilityActiveChanged(bool active) override {
    if (active) {
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [] { standIn(); }, Qt::QueuedConnection);
    }
  }
};

}  // namespace

void reportCheckableStates() {
  static Activation activation;
  static bool installed = false;
  if (!std::exchange(installed, true)) {
    QAccessible::installActivationObserver(&activation);
  }
  if (QAccessible::isActive()) {
    activation.accessibilityActiveChanged(true);
  }
}

}  // namespace velora::ui
