#pragma once

#include <optional>

#include "tools/standin/exchange.h"

namespace velora::standin {

/// The cloud storage: it serves the files in a folder, each with its digest as entity tag. The remote settings are
/// the bundled ones until a VLSettings.plist is put there.
class StorageService : public Service {
public:
  explicit StorageService(QString folder) : folder_(std::move(folder)) {}

  /// `name` may lead through folders, as "images/tag.png" does.
  bool put(const QString& name, const QByteArray& bytes) const;

  Response handle(const Request& request) override;

private:
  std::optional<QByteArray> read(const QString& name) const;

  QString folder_;
};

}  // namespace velora::standin
