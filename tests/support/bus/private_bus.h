#pragma once

#include <functional>
#include <memory>

#include <QDBusConnection>
#include <QProcess>
#include <QVariant>

#include "support/temporary_folder.h"

namespace velora::test {

/// Runs the event loop until `done` holds, for at most `ms`. Answers whether it came to hold.
bool waitUntil(const std::function<bool()>& done, int ms = 10000);

/// A D-Bus daemon of the test's own, which starts no services on demand. Its address goes in the environment before Qt
/// first reaches that bus, so that the whole test program speaks to it and never to the machine's.
class PrivateBus {
public:
  enum class Kind { Session, System };

  /// The one of each kind for this test program, both started at the first use of either and kept until the program
  /// ends.
  static PrivateBus& session();
  static PrivateBus& system();

  explicit PrivateBus(Kind kind);
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  Kind kind() const { return kind_; }
  const QString& address() const { return address_; }
  /// The environment variable that names this bus.
  const char* variable() const;
  QDBusConnection connection() const;

  bool hasOwner(const QString& name) const;
  /// Waits until `name` has an owner, or with `owned` false, none.
  bool waitForName(const QString& name, bool owned = true) const;

private:
  Kind kind_;
  TemporaryFolder folder_;
  QProcess daemon_;
  QString address_;
};

/// A python3-dbusmock service on a private bus, made from one of dbusmock's templates or from a template file, which
/// takes the bus name `busName`. It starts at once.
class BusMock {
public:
  BusMock(PrivateBus& bus, QString busName, QString templateName, QString parameters = {});
  ~BusMock();
  BusMock(const BusMock&) = delete;
  BusMock& operator=(const BusMock&) = delete;

  /// Throws when the service does not come up. Each start is a new service, with nothing of the last one.
  void start();
  /// The service leaves the bus, as a daemon that ends or crashes does.
  void stop();

  /// Calls a method of the mock's control interface on `path`. Throws on an error.
  QVariantList control(const QString& path, const QString& method, const QVariantList& arguments = {}) const;
  /// The arguments of each call of `method` on `path` so far.
  QList<QVariantList> calls(const QString& path, const QString& method) const;
  /// Waits until `method` has been called `count` times on `path`.
  bool waitForCalls(const QString& path, const QString& method, qsizetype count) const;
  void emitSignal(const QString& path, const QString& interface, const QString& name, const QString& signature,
                  const QVariantList& arguments) const;

private:
  PrivateBus& bus_;
  QString busName_;
  QString template_;
  QString parameters_;
  QProcess process_;
};

/// A secret service with a login keyring, in a home folder of its own.
class Keyring {
public:
  explicit Keyring(PrivateBus& bus);
  ~Keyring();
  Keyring(const Keyring&) = delete;
  Keyring& operator=(const Keyring&) = delete;

  /// With `unlocked`, the daemon is given the login password, as a desktop's login does, and makes the keyring if
  /// there is none. Without it, the keyring stays locked, and there is no one to ask for the password.
  void start(bool unlocked);
  void stop();
  /// The daemon stops answering, as a hung one does, and keeps every call waiting until `resume`.
  void hang();
  void resume();

  /// What the keyring's command-line tool tells of the items whose attribute `name` is `value`: their attributes and
  /// secrets, or nothing while the keyring is locked.
  QString describe(const QString& name, const QString& value) const;

private:
  QProcessEnvironment environment() const;

  PrivateBus& bus_;
  TemporaryFolder home_;
  QProcess daemon_;
};

}  // namespace velora::test
