#pragma once

#include <QString>

namespace velora::social_login {

/// The trace of one call. Error reports upload it, so tokens, secrets and signatures never get into it.
class SocialLogger {
public:
  void addKey(const QString& key, QString value);
  void addFlag(const QString& key, bool value);
  const QString& getLog() const { return text_; }

private:
  QString text_;
};

}  // namespace velora::social_login
