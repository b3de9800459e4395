#pragma once

#include <optional>

#include "tools/standin/exchange.h"

namespace velora::standin {

/// The cloud storage: it serves the files in a folder, each with its digest as entity tag. The remote settings are
/// the bundled ones until a VLSettings.plist is put there. Likewise, the bucket of language packs holds those that
/// the build has made; it alone asks for signed requests.
class StorageService : public Service {
public:
  explicit StorageService(QString folder);

  /// `name` may lead through folders, as "images/tag.png" does.
  bool put(const QString& name, const QByteArray& bytes) const;

  Response handle(const Request& request) override;

private:
  std::optional<QByteArray> read(const QString& name) const;
  bool isSigned(const Request& request) const;

  QString folder_;
  /// With its closing slash.
  QString packBucket_;
  QByteArray accessKey_;
  QByteArray secretAccessKey_;
};

}  // namespace velora::standin
