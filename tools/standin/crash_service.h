#pragma once

#include "platform/value.h"
#include "tools/standin/exchange.h"

namespace velora::standin {

/// The crash service: hands out settings, and keeps each uploaded report as a numbered file.
class CrashService : public Service {
public:
  explicit CrashService(QString folder);

  /// What it answers; tests may change them.
  platform::Dictionary settings;
  /// Laid over the reply's "identifier", "status" and "settings".
  platform::Dictionary replyOverrides;

  QByteArrayList reports() const;

  Response handle(const Request& request) override;

private:
  Response settingsFor(const QString& identifier, const Request& request) const;
  Response takeReport(const Request& request) const;
  QString reportPath(qsizetype number) const;

  QString folder_;
};

}  // namespace velora::standin
