#pragma once

#include <QUrl>

#include "platform/simulation/virtual_run_loop.h"

namespace velora::drive {

/// Keeps the local services on the phone's virtual clock, on which an hour passes in a moment: they are told its time
/// over loopback at the start, and before any request that the phone makes after the clock has moved. Services that
/// keep their own time refuse, and are left to it.
class ServiceClock {
public:
  /// Tells the services at `service`, if any, the loop's time, for as long as this lives.
  ServiceClock(const QString& service, platform::VirtualRunLoop& loop);
  ~ServiceClock();
  ServiceClock(const ServiceClock&) = delete;
  ServiceClock& operator=(const ServiceClock&) = delete;

private:
  /// Answers whether the services took the time.
  bool tell(platform::Date now);

  QUrl service_;
  platform::VirtualRunLoop& loop_;
  bool isFollowed_ = true;
  bool hasTold_ = false;
};

}  // namespace velora::drive
