#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/sensors/sensor_sources.h"

namespace velora::iio_tree {

/// An accelerometer as a phone's kernel might show it: a chip turned on its board, counting in its own units.
struct Chip {
  double scale = 0.0023942;
  std::array<double, 3> offset{};
  /// By rows, from the chip's axes to the phone's: here the chip lies turned a quarter round on the board.
  std::array<double, 9> mountMatrix{0, -1, 0, 1, 0, 0, 0, 0, 1};
  std::string axisType = "le:s16/16>>0";
  /// Some drivers give no channel for the time of each record.
  bool hasTimestamp = true;
  /// Drivers name these for the accelerometer or for the whole device.
  std::string mountMatrixFile = "in_accel_mount_matrix";
  std::string rateFile = "in_accel_sampling_frequency";
  std::string offeredRatesFile = "in_accel_sampling_frequency_available";
  std::string offeredRates = "12.5 25 50 100 200";
  /// A newer kernel's buffer0/, which holds its channels too, in place of buffer/ and scan_elements/.
  bool isBufferZero = false;
  /// The kernel's time of the trace's start, on its real-time clock.
  std::int64_t startNs = 1'767'000'000'000'000'000;
};

/// The folders of the chip's buffer and of its channels, in its device's folder.
QString bufferFolder(const Chip& chip);
QString scanFolder(const Chip& chip);

/// Lays out, in `folder`, `devices/iio:device0` with the chip's files, its buffer off and no trigger chosen, and
/// `devices/trigger0` for it; and a FIFO at `dev/iio:device0` for its records. Its raw counts read `first`. Answers the
/// tree's root, `folder/devices`, which is what `--iio-dir` takes. Throws `std::runtime_error`.
QString writeTree(const QString& folder, const Chip& chip, const platform::AccelerationSample& first = {});

/// Puts `sample` in the raw count files, as the chip would show it when polled.
void writeRawCounts(const QString& root, const Chip& chip, const platform::AccelerationSample& sample);

/// The raw counts that the chip gives for `sample`: the engine's units back to m/s², then through the inverse of the
/// mount matrix, the scale and the offset.
std::array<std::int64_t, 3> rawCounts(const Chip& chip, const platform::AccelerationSample& sample);

/// The buffer's records for `samples`, in the layout that the tree's scan elements give, each with its time.
QByteArray records(const Chip& chip, const std::vector<platform::AccelerationSample>& samples);

/// Writes `bytes` to the FIFO of the tree at `root` once a reader has opened it, then closes it. False when no reader
/// came within `patience`.
bool feed(const QString& root, const QByteArray& bytes, std::chrono::milliseconds patience);

}  // namespace velora::iio_tree
