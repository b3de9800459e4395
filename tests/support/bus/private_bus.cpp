/*
 * Runs D-Bus daemons and the services on them as child processes of the test program. A
 * `PrivateBus` starts dbus-daemon, reads the address it prints and puts that in the environment;
 * `BusMock` and `Keyring` hand the same address to their own processes. A service counts as up
 * once its bus name has an owner, and as gone once it has none. Both keep a reference to their bus
 * and ask it about names while stopping, so the bus must outlive them. A process that fails to
 * start ends in an exception.
 */
#include "support/bus/private_bus.h"

#include <csignal>
#include <stdexcept>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace velora::test {

using namespace Qt::StringLiterals;

namespace {

constexpr int kStartMs = 15000;
const QString kMockInterface = u"org.freedesktop.DBus.Mock"_s;

// Anyone may own any name and talk to anyone, and no service is started on demand: a test decides what is there.
constexpr const char* kConfiguration =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>%1</type>
  <listen>unix:dir=%2</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

std::runtime_error failure(const QString& what) {
  return std::runtime_error(what.toStdString());
}

// Asks politely, and after 5 s kills. A process halted by `Keyring::hang` can't act on the
// request, so it takes the full 5 s and ends by the kill.
void stopProcess(QProcess& process) {
  if (process.state() == QProcess::NotRunning) {
    return;
  }
  process.terminate();
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished();
  }
}

}  // namespace

// The condition is asked before the deadline is looked at, so one that holds already answers true
// even with `ms` at 0. `done` may be called many times and should bear that.
bool waitUntil(const std::function<bool()>& done, int ms) {
  const QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // `processEvents` returns as soon as nothing is pending, so without this pause the loop would
    // keep a processor busy.
    QThread::msleep(2);
  }
  return true;
}

namespace {

// Qt reads both addresses when it first reaches either bus.
struct Buses {
  PrivateBus session{PrivateBus::Kind::Session};
  PrivateBus system{PrivateBus::Kind::System};
};

// Made at the first call, which starts both daemons, and destroyed at the program's exit, which
// stops them. If either constructor throws, nothing is kept and the next call tries again.
Buses& buses() {
  static Buses buses;
  return buses;
}

}  // namespace

PrivateBus& PrivateBus::session() {
  return buses().session;
}

PrivateBus& PrivateBus::system() {
  return buses().system;
}

PrivateBus::PrivateBus(Kind kind) : kind_(kind) {
  const QString folder = QString::fromStdString(folder_.path().string());
  const QString configuration = folder + u"/bus.conf"_s;
  QFile file(configuration);
  // Both places are filled in one pass, so a percent sign in the folder's name can't be taken for
  // a place of its own.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(QString::fromLatin1(kConfiguration)
                     .arg(kind == Kind::Session ? u"session"_s : u"system"_s, folder)
                     .toUtf8()) < 0) {
    throw failure(u"cannot write "_s + configuration);
  }
  // Closed before the daemon starts, because the text may still be in the file's buffer until
  // then.
  file.close();
  // Only the error channel is passed on; standard output must stay readable here, as the address
  // arrives there.
  daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  daemon_.start(u"dbus-daemon"_s, {u"--nofork"_s, u"--print-address"_s, u"--config-file="_s + configuration});
  if (!daemon_.waitForStarted(kStartMs)) {
    throw failure(u"cannot start dbus-daemon: "_s + daemon_.errorString());
  }
  // The waiting is all in the condition: output is gathered until a whole line is there. The loop
  // also ends when the daemon exits or is silent for 15 s, and the empty address is then caught
  // below.
  while (!daemon_.canReadLine() && daemon_.waitForReadyRead(kStartMs)) {
  }
  address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  if (address_.isEmpty()) {
    throw failure(u"dbus-daemon gave no address"_s);
  }
  // A bus that started this program would otherwise be taken for the one asked for.
  qunsetenv("DBUS_STARTER_ADDRESS");
  qunsetenv("DBUS_STARTER_BUS_TYPE");
  qputenv(variable(), address_.toUtf8());
}

PrivateBus::~PrivateBus() {
  stopProcess(daemon_);
}

const char* PrivateBus::variable() const {
  return kind_ == Kind::Session ? "DBUS_SESSION_BUS_ADDRESS" : "DBUS_SYSTEM_BUS_ADDRESS";
}

// Goes by the kind and not by `address_`: these are Qt's shared connections, which open whatever
// bus the environment named at their first use. So the constructor must have run before anything
// calls this.
QDBusConnection PrivateBus::connection() const {
  return kind_ == Kind::Session ? QDBusConnection::sessionBus() : QDBusConnection::systemBus();
}

bool PrivateBus::hasOwner(const QString& name) const {
  const QDBusConnection bus = connection();
  // `interface()` is null without a connection, hence the order of the two tests.
  return bus.isConnected() && bus.interface()->isServiceRegistered(name).value();
}

bool PrivateBus::waitForName(const QString& name, bool owned) const {
  return waitUntil([&] { return hasOwner(name) == owned; }, kStartMs);
}

BusMock::BusMock(PrivateBus& bus, QString busName, QString templateName, QString parameters)
    : bus_(bus), busName_(std::move(busName)), template_(std::move(templateName)), parameters_(std::move(parameters)) {
  // It logs every call on standard output, which the test asks for when it needs to.
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // If this throws, the destructor doesn't run, but `process_` still ends its child when it is
  // destroyed as a member.
  start();
}

BusMock::~BusMock() {
  stop();
}

void BusMock::start() {
  QStringList arguments{u"-m"_s, u"dbusmock"_s, u"--template"_s, template_};
  if (bus_.kind() == PrivateBus::Kind::System) {
    arguments.append(u"--system"_s);
  }
  if (!parameters_.isEmpty()) {
    arguments.append({u"--parameters"_s, parameters_});
  }
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Given outright, so the mock joins the bus it was made for whatever this program's own variable
  // says by now.
  environment.insert(QString::fromLatin1(bus_.variable()), bus_.address());
  process_.setProcessEnvironment(environment);
  // The system's python, which has dbusmock; another may be first on the path.
  process_.start(u"/usr/bin/python3"_s, arguments);
  if (!process_.waitForStarted(kStartMs)) {
    throw failure(u"cannot start dbusmock: "_s + process_.errorString());
  }
  // It takes the name before it loads the template, but answers nobody before it has.
  if (!bus_.waitForName(busName_)) {
    throw failure(u"dbusmock did not come up with "_s + template_);
  }
}

void BusMock::stop() {
  stopProcess(process_);
  // Waits until the name is free. Otherwise a `start` straight afterwards could see the old owner
  // and take the new service for ready.
  bus_.waitForName(busName_, /*owned=*/false);
}

// The call blocks without running the event loop, so the program's own slots don't run until the
// mock has replied.
QVariantList BusMock::control(const QString& path, const QString& method, const QVariantList& arguments) const {
  QDBusMessage message = QDBusMessage::createMethodCall(busName_, path, kMockInterface, method);
  message.setArguments(arguments);
  const QDBusMessage reply = bus_.connection().call(message);
  if (reply.type() != QDBusMessage::ReplyMessage) {
    throw failure(method + u": "_s + reply.errorMessage());
  }
  return reply.arguments();
}

// The list is in the order of the reply, with one entry per call. Two calls, with ("a", 1) and
// with nothing, give {{"a", 1}, {}}.
QList<QVariantList> BusMock::calls(const QString& path, const QString& method) const {
  const QVariantList reply = control(path, u"GetMethodCalls"_s, {method});
  QList<QVariantList> calls;
  // a(tav): each call's time and arguments.
  const auto& argument = reply.value(0).value<QDBusArgument>();
  argument.beginArray();
  // `atEnd` speaks of the innermost container that is open, so the same test serves for the list
  // of calls here and for one call's arguments below.
  while (!argument.atEnd()) {
    quint64 time = 0;
    QVariantList arguments;
    argument.beginStructure();
    // The time isn't handed on, but it has to be read to get to the arguments behind it.
    argument >> time;
    argument.beginArray();
    while (!argument.atEnd()) {
      QDBusVariant value;
      argument >> value;
      arguments.append(value.variant());
    }
    argument.endArray();
    argument.endStructure();
    calls.append(arguments);
  }
  argument.endArray();
  return calls;
}

// `count` includes all earlier calls, and more than that will do: after two calls, waiting for the
// next one means asking for 3. Each check asks the mock afresh.
bool BusMock::waitForCalls(const QString& path, const QString& method, qsizetype count) const {
  return waitUntil([&] { return calls(path, method).size() >= count; });
}

void BusMock::emitSignal(const QString& path, const QString& interface, const QString& name, const QString& signature,
                         const QVariantList& arguments) const {
  // `arguments` goes in as one element, a list within the list, so the mock always gets four
  // arguments however many the signal has.
  control(path, u"EmitSignal"_s, {interface, name, signature, arguments});
}

// Unlike `BusMock`, this starts nothing yet: the test calls `start` and chooses whether the
// keyring is unlocked.
Keyring::Keyring(PrivateBus& bus) : bus_(bus) {
  daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

Keyring::~Keyring() {
  stop();
}

// Shared by the daemon and by the tool in `describe`, so that both use the same bus and home. The
// home lasts as long as this object, so a keyring made by one `start` is found by the next, even a
// locked one.
QProcessEnvironment Keyring::environment() const {
  const QString home = QString::fromStdString(home_.path().string());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(bus_.variable()), bus_.address());
  environment.insert(u"HOME"_s, home);
  // The keyrings are files under the data home, and the daemon's control socket is under the runtime folder.
  environment.insert(u"XDG_DATA_HOME"_s, home + u"/data"_s);
  environment.insert(u"XDG_CONFIG_HOME"_s, home + u"/config"_s);
  environment.insert(u"XDG_RUNTIME_DIR"_s, home);
  // Nothing may pop up on the desktop of whoever runs the tests.
  environment.remove(u"DISPLAY"_s);
  environment.remove(u"WAYLAND_DISPLAY"_s);
  return environment;
}

void Keyring::start(bool unlocked) {
  daemon_.setProcessEnvironment(environment());
  QStringList arguments{u"--foreground"_s, u"--components=secrets"_s};
  if (unlocked) {
    arguments.append(u"--unlock"_s);
  }
  daemon_.start(u"gnome-keyring-daemon"_s, arguments);
  if (!daemon_.waitForStarted(kStartMs)) {
    throw failure(u"cannot start gnome-keyring-daemon: "_s + daemon_.errorString());
  }
  if (unlocked) {
    daemon_.write("login password");
  }
  // The daemon reads the password up to the end of its input, so it would wait for more if the
  // channel stayed open.
  daemon_.closeWriteChannel();
  if (!bus_.waitForName(u"org.freedesktop.secrets"_s)) {
    throw failure(u"gnome-keyring-daemon did not come up"_s);
  }
}

void Keyring::stop() {
  stopProcess(daemon_);
  bus_.waitForName(u"org.freedesktop.secrets"_s, /*owned=*/false);
}

void Keyring::hang() {
  // Without a running process the id is 0, and a signal sent to 0 goes to the whole process group,
  // this test program included.
  if (daemon_.state() == QProcess::Running) {
    ::kill(static_cast<pid_t>(daemon_.processId()), SIGSTOP);
  }
}

void Keyring::resume() {
  if (daemon_.state() == QProcess::Running) {
    ::kill(static_cast<pid_t>(daemon_.processId()), SIGCONT);
  }
}

QString Keyring::describe(const QString& name, const QString& value) const {
  QProcess tool;
  tool.setProcessEnvironment(environment());
  tool.start(u"secret-tool"_s, {u"search"_s, u"--all"_s, name, value});
  // Also false if the tool could not be started. While the daemon hangs, the tool gets no reply,
  // so this throws after 15 s.
  if (!tool.waitForFinished(kStartMs)) {
    throw failure(u"secret-tool did not answer"_s);
  }
  // It tells the secret on standard output and the attributes on standard error.
  return QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
}

}  // namespace velora::test
