#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/base/byte_buffer.h"
#include "engine/base/host.h"

namespace velora::engine {

class EngineFilesystem;

/// A logger for field tests: raw sensor records in "coll.dat", and one line for each test run in
/// "collection/log.txt". The application never makes one, and nothing feeds it by itself.
class DataCollector {
public:
  /// The first byte of a record's frame, which goes on with a 16-bit length. All numbers are big-endian.
  enum class RecordType : std::uint8_t { Metadata = 1, Tag, Acceleration, Location, Magnetometer, Inertial };

  using MagnetometerValues = std::array<double, 7>;
  using InertialValues = std::array<double, 17>;

  DataCollector(const Host& host, const EngineFilesystem& files);
  ~DataCollector();

  /// Any thread may write records, and flush.
  void pushAcceleration(const AccelerationSample& sample);
  void pushLocation(const PositionFix& fix);
  void pushMagnetometer(const MagnetometerValues& values);
  void pushInertial(const InertialValues& values);
  /// False for a record that its frame cannot describe, and when the buffer is full and cannot be flushed.
  bool writeRecord(RecordType type, ByteView record);
  bool flush();

  /// A fact for the log, such as "field.userid". The first value of a key counts.
  void pushMetaData(std::string key, std::string value);
  /// Flushes, logs the facts with those of the device, and forgets them. Answers whether all was written.
  bool saveCollection();
  /// Empties the folder "collection".
  void zap();

private:
  bool flushLocked();
  std::string logEntry() const;

  const Host& host_;
  const EngineFilesystem& files_;
  std::map<std::string, std::string, std::less<>> metaData_;
  std::atomic<std::uint8_t> accelerationSequence_ = 0;
  std::atomic<std::uint8_t> inertialSequence_ = 0;
  std::mutex bufferMutex_;
  ByteBuffer buffer_;
};

}  // namespace velora::engine
