#pragma once

#include "model/records/run_database.h"

namespace velora::app {

/// The first steps of a launch, which need no secret: the settings' defaults, the mark of a fresh installation, and the
/// run database, which it connects to the services above it.
class Storage : private model::RecordsHost {
public:
  /// Throws `StartupError`.
  Storage();

private:
  void clearHistoryCache() override;
  void clearTrashTalkCache() override;
  QString veloraBasepath() const override;
  QString pin() const override;
  QString storedMemberId() const override;
  platform::Value remoteSetting(const QString& key) const override;
  bool isFileDownloaded(const QString& url) const override;
  QImage downloadedImage(const QString& url) const override;
  void downloadAvatar(const QString& url) override;

  std::optional<model::RunDatabase> database_;
};

}  // namespace velora::app
