#pragma once

#include <functional>

#include <QObject>

#include "platform/shared.h"
#include "platform/value.h"

namespace velora::platform {

/// Tokens, pins and passwords. They are kept as one item of the desktop's secret service or, without one, in a file
/// that only its owner can read. Main thread only.
class SecretStore : public Shared<SecretStore> {
public:
  /// Reads the file at `path`, if there is one, and keeps to it until `openSecretService` is called.
  explicit SecretStore(QString path);

  /// Reads the secret service, which may have to ask the user, and calls `ready` when the secrets are known.
  void openSecretService(std::function<void()> ready);

  /// Null when there is none.
  Value value(const QString& key) const { return valueForKey(secrets_, key); }
  /// Null removes the secret.
  void set(const QString& key, const Value& value);
  void remove(const QString& key) { set(key, {}); }

private:
  void saveToFile() const;
  void saveToService();

  QString path_;
  Dictionary secrets_;
  bool usesService_ = false;
  QObject jobContext_;
};

}  // namespace velora::platform
