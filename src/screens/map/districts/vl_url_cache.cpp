/*
 * Guards one table of downloaded bytes with a mutex, held for each lookup and insertion.
 */
#include "screens/map/districts/vl_url_cache.h"

namespace velora::screens {

std::optional<QByteArray> VLURLCache::dataForURL(const QString& url) const {
  const std::scoped_lock lock(mutex_);
  const auto entry = data_.find(url);
  return entry == data_.end() ? std::nullopt : std::optional(*entry);
}

void VLURLCache::setData(const QByteArray& data, const QString& url) {
  const std::scoped_lock lock(mutex_);
  // An entry with the same address is replaced.
  data_.insert(url, data);
}

}  // namespace velora::screens
