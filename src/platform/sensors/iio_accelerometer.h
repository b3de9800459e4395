#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QString>

namespace velora::platform {

/// The accelerometer of a tree laid out as the kernel's IIO interface in /sys/bus/iio/devices: which device it is, and
/// how its raw counts become m/s² on the phone's own axes.
struct IioAccelerometer {
  /// The tree that holds it, its folder there, and that folder's name, such as "iio:device0".
  QString root;
  QString folder;
  QString name;
  /// (raw + offset) × scale gives m/s² on the chip's axes.
  std::array<double, 3> scale{};
  std::array<double, 3> offset{};
  /// By rows, from the chip's axes to the phone's.
  std::array<double, 9> mountMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1};

  /// On the phone's axes, where a phone lying face up reads z = +9.8.
  std::array<double, 3> metersPerSec2(const std::array<std::int64_t, 3>& raw) const;

  QString file(const QString& name) const { return folder + u'/' + name; }
};

/// The first device under `root`, in the order of its number, that has a raw count for each axis. None when there is
/// none, and also, with `problem` saying why, when its scale, offset or mount matrix is missing or cannot be used.
std::optional<IioAccelerometer> findIioAccelerometer(const QString& root, QString& problem);

/// "1, 0, 0; 0, 1, 0; 0, 0, 1", by rows; none for anything else.
std::optional<std::array<double, 9>> parseMountMatrix(std::string_view text);

}  // namespace velora::platform
