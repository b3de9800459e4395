#pragma once

#include <QString>

namespace velora::screens {

/// All that the runner has ever run, in meters, seconds and kilocalories.
struct HomeTotals {
  /// The web service's totals and the runs that it has yet to get or, where that makes nothing, the runs on the device.
  static HomeTotals current();

  QString paceText() const;

  int runs = 0;
  float distance = 0;
  float duration = 0;
  float calories = 0;
  /// The web service's, in meters per second; 0 when it has given none.
  float serverSpeed = 0;
};

}  // namespace velora::screens
