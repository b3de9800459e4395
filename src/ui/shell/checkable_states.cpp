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
  kBusy = 3,
  kChecked = 4,
  kCollapsed = 5,
  kEditable = 7,
  kEnabled = 8,
  kExpandable = 9,
  kExpanded = 10,
  kFocusable = 11,
  kFocused = 12,
  kModal = 16,
  kMultiLine = 17,
  kMultiSelectable = 18,
  kPressed = 20,
  kSelectable = 22,
  kSelected = 23,
  kSensitive = 24,
  kShowing = 25,
  kTransient = 28,
  kVisible = 30,
  kManagesDescendants = 31,
  kIndeterminate = 32,
  kAnimated = 35,
  kVisited = 40,
  kCheckable = 41,
  kHasPopup = 42,
  kReadOnly = 43,
};

}  // namespace

QList<unsigned> checkableBusStates(QAccessibleInterface& node) {
  const QAccessible::State state = node.state();
  const QAccessible::Role role = node.role();
  quint64 bits = 0;
  const auto set = [&bits](bool on, BusState bit) {
    if (on) {
      bits |= quint64{1} << bit;
    }
  };
  // Everything that the bridge itself would say of the node, so that answering in its place loses nothing.
  set(state.active, kActive);
  set(state.busy, kBusy);
  set(state.checked, kChecked);
  set(state.checkStateMixed, kIndeterminate);
  set(state.collapsed, kCollapsed);
  set(state.editable, kEditable);
  set(!state.disabled, kEnabled);
  set(!state.disabled, kSensitive);
  set(state.expandable, kExpandable);
  set(state.expanded, kExpanded);
  set(state.focusable, kFocusable);
  set(state.focused, kFocused);
  set(state.hasPopup, kHasPopup);
  set(state.marqueed || state.animated, kAnimated);
  set(state.modal, kModal);
  set(state.multiLine, kMultiLine);
  set(state.multiSelectable, kMultiSelectable);
  set(state.pressed, kPressed);
  set(state.readOnly, kReadOnly);
  set(state.selectable, kSelectable);
  set(state.selected, kSelected);
  set(state.traversed, kVisited);
  set(!state.invisible, kVisible);
  set(!state.invisible && !state.offscreen, kShowing);
  set(node.tableInterface() != nullptr, kManagesDescendants);
  // A reader keeps no copy of a list's rows, whose cells are used again for other rows.
  set(role == QAccessible::ListItem || role == QAccessible::TreeItem, kTransient);
  // The one that the bridge leaves out.
  set(state.checkable, kCheckable);
  return {static_cast<unsigned>(bits), static_cast<unsigned>(bits >> 32)};
}

namespace {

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
      QAccessibleInterface* node = interfaceAt(message.path());
      if (node && node->isValid() && node->state().checkable) {
        connection.send(message.createReply(QVariant::fromValue(checkableBusStates(*node))));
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
