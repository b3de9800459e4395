#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>

#include "platform/shared.h"
#include "platform/value.h"

class QDBusServiceWatcher;
class QTimer;

namespace velora::platform {

/// Why the desktop's secret service did not take the secrets, as the runner is told it.
enum class ServiceTrouble { Missing, Locked, Silent, Refused };

/// Tokens, pins and passwords. They are kept as one item of the desktop's secret service or, without one, in a file
/// that only its owner can read. Main thread only.
class SecretStore : public Shared<SecretStore> {
public:
  /// Reads the file at `path`, if there is one, and keeps to it until `openSecretService` is called.
  explicit SecretStore(QString path);
  /// Waits a moment for the secrets that are on their way to the service, and puts those that it does not take in the
  /// file. Tells no listener.
  ~SecretStore();

  /// Reads the secret service, which may have to ask the user, and calls `ready` when the secrets are known. When the
  /// service takes them, the file moves into it, now or when a service appears.
  void openSecretService(std::function<void()> ready);

  /// Null when there is none.
  Value value(const QString& key) const { return valueForKey(secrets_, key); }
  /// Null removes the secret.
  void set(const QString& key, const Value& value);
  void remove(const QString& key) { set(key, {}); }

  /// Hears, once, that the sign-ins went to the file or that the keyring is locked, now if that is known already.
  void setProblemListener(std::function<void(const QString&)> listener);
  /// Hears that the secrets were read again, as when the runner unlocks the keyring.
  void setChangeListener(std::function<void()> listener) { changeListener_ = std::move(listener); }

private:
  /// Takes the service's secrets beside the file's, unless what is held is all there is, and moves the file into it,
  /// when the service answers.
  void readService(std::function<void()> ready);
  void saveToFile();
  void saveToService();
  /// `detail` is what the service or the keychain library said, which goes to the log.
  void serviceFailed(ServiceTrouble trouble, const QString& detail);
  /// Asks whether the keyring that takes new secrets is locked, as it may be when a read `foundNothing`, then calls
  /// `ready`.
  void checkLock(bool foundNothing, std::function<void()> ready);
  void keyringLocked(const QString& collection);
  /// Tells the runner, once, when the locked keyring holds sign-ins of ours.
  void tellIfLockedAway(std::function<void()> ready);
  void askToUnlock();
  void keyringChanged(const QString& collection);
  void tellProblem();

  QString path_;
  Dictionary secrets_;
  /// Whether `secrets_` holds every secret of ours, as it does once the service has been read or from a file written
  /// then.
  bool holdsAll_ = false;
  bool usesService_ = false;
  /// Why the service could not be used, once it has been tried, in the runner's words and in the service's.
  std::optional<ServiceTrouble> serviceTrouble_;
  QString serviceDetail_;
  /// What the runner is told when the file begins, until a listener has heard it.
  QString untoldProblem_;
  std::function<void(const QString&)> problemListener_;
  std::function<void()> changeListener_;
  /// The locked keyring that is watched for its unlocking; empty while none is.
  QString lockedCollection_;
  std::unique_ptr<QTimer> lockRelay_;
  bool hasToldOfLock_ = false;
  bool hasAskedToUnlock_ = false;
  int writesUnderway_ = 0;
  QObject jobContext_;
  std::unique_ptr<QDBusServiceWatcher> serviceWatcher_;
};

}  // namespace velora::platform
