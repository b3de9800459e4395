#pragma once

#include <mutex>
#include <optional>

#include <QHash>

#include "platform/shared.h"

namespace velora::screens {

/// Downloaded data by its address, in memory and without a limit. Any thread may use it.
class VLURLCache : public platform::Shared<VLURLCache> {
public:
  static VLURLCache& sharedCache() { return shared(); }

  std::optional<QByteArray> dataForURL(const QString& url) const;
  bool hasDataForURL(const QString& url) const { return dataForURL(url).has_value(); }
  void setData(const QByteArray& data, const QString& url);

private:
  mutable std::mutex mutex_;
  QHash<QString, QByteArray> data_;
};

}  // namespace velora::screens
