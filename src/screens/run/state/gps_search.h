#pragma once

#include "platform/timer.h"

namespace velora::screens {

class GPSIconView;
class RunSession;

/// From this strength on, the route can be trusted.
inline constexpr double kUsableGpsSignal = 0.5;

/// Spins the icon until there is a usable signal, and warns the runner if none comes. It begins when it is made.
class GpsSearch {
public:
  /// Both must outlive the search.
  GpsSearch(const RunSession& session, GPSIconView& icon);

  /// Whether the run will have a route at all.
  static bool isWanted(const RunSession& session);

  void stop();

private:
  void gpsTimerFired();

  const RunSession& session_;
  GPSIconView& icon_;
  const platform::Date began_ = platform::Date::now();
  platform::Timer timer_;
};

}  // namespace velora::screens
