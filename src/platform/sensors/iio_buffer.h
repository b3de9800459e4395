#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/sensors/iio_accelerometer.h"
#include "platform/sensors/iio_scan.h"

namespace velora::platform {

/// The raw counts of one record of the buffered interface, and the kernel's time of it if it has one.
struct IioRecord {
  std::array<std::int64_t, 3> raw{};
  std::optional<std::int64_t> timestampNs;
};

/// The accelerometer's buffered interface, enabled for its axes and the kernel's time while this lives, its records
/// read on a thread of its own. Leaving, it puts back the settings that it changed, unless another program has set
/// them since.
class IioBufferReader {
public:
  /// Woken for every record, the reader and then the main thread would each wake 49.5 times a second. A few records at
  /// a time, each dated by the kernel, cost a fifth of that, and come a tenth of a second late at most.
  static constexpr int kRecordsPerWake = 5;

  /// Null when the buffer cannot be had: another program holds it, there is no trigger, or its files are not ours to
  /// write. `rateHz` chooses the device's nearest rate at or above it. The records are read from `node`. What is
  /// changed is noted in the file `note`, where given, until it is put back; a note that a process which has ended
  /// left, as a crash leaves it, is put back first, and one of a process that lives leaves the buffer to it. A note
  /// that others than this user could have written, or whose settings another program has changed since, is dropped
  /// and the buffer left as it is. `problem`, where given, says why the buffer cannot be had.
  static std::unique_ptr<IioBufferReader> open(const IioAccelerometer& device, const QString& node, double rateHz,
                                               const QString& note = {}, QString* problem = nullptr);

  /// Whether the device has a buffer that nobody has enabled, which open() might have: false while another program
  /// holds it, when open() would leave it to that program anyway.
  static bool isFree(const IioAccelerometer& device);

  ~IioBufferReader();
  IioBufferReader(const IioBufferReader&) = delete;
  IioBufferReader& operator=(const IioBufferReader&) = delete;

  /// On the reader's thread, `onRecords` gets what each read brought, and `onFailure` why the device went, after which
  /// nothing more comes.
  void start(std::function<void(std::vector<IioRecord>)> onRecords, std::function<void(QString)> onFailure);
  /// Ends the thread at once, which waits for nothing but the device; the settings are put back when this is
  /// destroyed.
  void stopReading();

  /// The file that enables the buffer, which another program may turn off.
  QString enableFile() const { return device_.file(enable_); }

  /// The rate at which the device gives its records, as it says once the buffer is set up; none where it does not.
  std::optional<double> rateHz() const { return rateHz_; }

  /// What was changed in the tree.
  struct Settings;

private:
  static std::unique_ptr<IioBufferReader> tryOpen(const IioAccelerometer& device, const QString& node, double rateHz,
                                                  const QString& note, QString& problem);
  IioBufferReader(const IioAccelerometer& device, QString node, QString enable, IioScanLayout layout,
                  std::unique_ptr<Settings> saved);
  void read();
  bool readAvailable(std::vector<std::uint8_t>& pending);
  bool openNode();

  IioAccelerometer device_;
  QString node_;
  QString enable_;
  IioScanLayout layout_;
  std::optional<double> rateHz_;
  std::unique_ptr<Settings> saved_;
  int descriptor_ = -1;
  int stopEvent_ = -1;
  std::function<void(std::vector<IioRecord>)> onRecords_;
  std::function<void(QString)> onFailure_;
  std::thread thread_;
};

}  // namespace velora::platform
