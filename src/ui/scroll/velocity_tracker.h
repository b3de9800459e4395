#pragma once

#include <deque>

#include <QPointF>

namespace velora::ui {

/// The speed of a finger, from where it has lately been.
class VelocityTracker {
public:
  void reset() { samples_.clear(); }
  void add(double seconds, QPointF position);

  /// In points a second; zero for a finger that rested before it lifted.
  QPointF velocityAt(double seconds) const;

private:
  struct Sample {
    double seconds;
    QPointF position;
  };

  std::deque<Sample> samples_;
};

}  // namespace velora::ui
