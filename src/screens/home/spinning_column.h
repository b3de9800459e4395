#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace velora::screens {

/// One wheel of an odometer.
struct SpinningColumn {
  /// What the wheel shows part of the way through a roll.
  struct Face {
    int current = 0;
    /// None once the last digit has arrived.
    std::optional<int> next;
    /// How far `current` has rolled out, from 0 to 1.
    double offset = 0;
  };

  Face faceAt(double progress) const;
  QString description() const;

  /// Shown at rest.
  int digit = 0;
  /// The positions that it turns to get there.
  int steps = 0;
};

/// A decimal number as wheels.
struct SpinningColumns {
  /// No columns unless the text is digits with at most one point, which may be the locale's.
  static SpinningColumns fromText(const QString& text);

  /// Sets the steps that lead here from the previous number.
  void rollFrom(const SpinningColumns& previous);
  /// None for a number that has gone down, or has no columns.
  std::optional<double> rollDurationSec() const;
  void clearSteps();

  std::vector<SpinningColumn> columns;
  /// The column before which the point stands.
  std::optional<int> periodIndex;
};

/// The share of a roll that is done after the share `time` of its duration.
double rollProgress(double time);

}  // namespace velora::screens
