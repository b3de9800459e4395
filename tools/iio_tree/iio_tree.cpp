/*
 * Imitates the files and the data stream of a Linux IIO accelerometer, from samples in the
 * engine's units. `rawCounts` turns a sample into the chip's integers, and both the polled text
 * files and the binary records use it, so the two ways of reading agree. `writeTree` must come
 * before `feed`, because it makes the FIFO that `feed` opens.
 */
#include "tools/iio_tree/iio_tree.h"

#include <charconv>
#include <cmath>
#include <csignal>
#include <stdexcept>
#include <thread>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sensors/iio_scan.h"
#include "platform/text.h"

namespace velora::iio_tree {
namespace {

using platform::AccelerationSample;

constexpr double kStandardGravity = 9.80665;
constexpr double kNanosecondsPerSecond = 1e9;
constexpr std::size_t kTimestampBytes = 8;
constexpr int kBitsPerByte = 8;
constexpr auto kRetry = std::chrono::milliseconds(5);
constexpr const char* kDevice = "iio:device0";
constexpr const char* kName = "velora-accel";
// The trigger that the driver offers for its device.
constexpr const char* kTriggerName = "velora-accel-dev0";
constexpr char kAxes[] = {'x', 'y', 'z'};

// `std::to_chars` gives the shortest text that reads back as the same double, and writes a decimal
// point in any locale.
std::string number(double value) {
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), end);
}

void write(const QString& path, const std::string& text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
    throw std::runtime_error("cannot write " + path.toStdString());
  }
}

// A repeat other than 1 is refused because `records` gives each axis room for exactly one value.
platform::IioScanFormat axisFormat(const Chip& chip) {
  const auto format = platform::IioScanFormat::parse(chip.axisType);
  if (!format || format->repeat != 1) {
    throw std::runtime_error("no channel type: " + chip.axisType);
  }
  return *format;
}

// Divides the transposed cofactors by the determinant, which must not be zero. The default mount
// matrix is a pure rotation with determinant 1, so its inverse is its transpose: 0 1 0, -1 0 0, 0
// 0 1.
std::array<double, 9> inverse(const std::array<double, 9>& m) {
  const double determinant =
      m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
  return {(m[4] * m[8] - m[5] * m[7]) / determinant, (m[2] * m[7] - m[1] * m[8]) / determinant,
          (m[1] * m[5] - m[2] * m[4]) / determinant, (m[5] * m[6] - m[3] * m[8]) / determinant,
          (m[0] * m[8] - m[2] * m[6]) / determinant, (m[2] * m[3] - m[0] * m[5]) / determinant,
          (m[3] * m[7] - m[4] * m[6]) / determinant, (m[1] * m[6] - m[0] * m[7]) / determinant,
          (m[0] * m[4] - m[1] * m[3]) / determinant};
}

// Keeps the low `bits` of the two's complement value, moves them up by `shift`, and lays the bytes
// out in the format's order. With 12 bits and a shift of 4, -1 becomes 0xFFF and then 0xFFF0,
// stored as F0 FF in little-endian order and FF F0 in big-endian. A value too large for the bits
// wraps; it is not clamped.
void put(std::uint8_t* bytes, const platform::IioScanFormat& format, std::int64_t value) {
  // Shifting a 64-bit number by 64 is undefined, so the full width has its own case.
  const std::uint64_t mask = format.bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << format.bits) - 1;
  const std::uint64_t stored = (static_cast<std::uint64_t>(value) & mask) << format.shift;
  for (int i = 0; i < format.storageBytes; ++i) {
    const int place = format.isBigEndian ? format.storageBytes - 1 - i : i;
    bytes[place] = static_cast<std::uint8_t>(stored >> (i * kBitsPerByte));
  }
}

QString deviceFile(const QString& root, const QString& name) {
  return QDir(root).filePath(QLatin1String(kDevice) + u'/' + name);
}

}  // namespace

std::array<std::int64_t, 3> rawCounts(const Chip& chip, const AccelerationSample& sample) {
  const std::array<double, 3> phone{-sample.x * kStandardGravity, -sample.y * kStandardGravity,
                                    -sample.z * kStandardGravity};
  const std::array<double, 9> toChip = inverse(chip.mountMatrix);
  std::array<std::int64_t, 3> raw{};
  for (std::size_t row = 0; row < raw.size(); ++row) {
    double value = 0;
    for (std::size_t column = 0; column < phone.size(); ++column) {
      value += toChip.at(row * 3 + column) * phone.at(column);
    }
    // Undoes the reader's (raw + offset) * scale, which is why the offset comes off after the
    // division.
    raw.at(row) = std::llround(value / chip.scale - chip.offset.at(row));
  }
  return raw;
}

QString bufferFolder(const Chip& chip) {
  return chip.isBufferZero ? u"buffer0"_s : u"buffer"_s;
}

QString scanFolder(const Chip& chip) {
  return chip.isBufferZero ? u"buffer0"_s : u"scan_elements"_s;
}

QString writeTree(const QString& folder, const Chip& chip, const AccelerationSample& first) {
  const QString root = QDir(folder).filePath(u"devices"_s);
  const auto file = [&](const QString& name) { return deviceFile(root, name); };
  write(file(u"name"_s), kName);
  write(file(u"in_accel_scale"_s), number(chip.scale));
  const auto& m = chip.mountMatrix;
  write(file(QString::fromStdString(chip.mountMatrixFile)),
        number(m[0]) + ", " + number(m[1]) + ", " + number(m[2]) + "; " + number(m[3]) + ", " + number(m[4]) + ", " +
            number(m[5]) + "; " + number(m[6]) + ", " + number(m[7]) + ", " + number(m[8]));
  write(file(QString::fromStdString(chip.offeredRatesFile)), chip.offeredRates);
  write(file(QString::fromStdString(chip.rateFile)), "100");
  const QString scan = scanFolder(chip) + u'/';
  for (std::size_t axis = 0; axis < std::size(kAxes); ++axis) {
    const QString channel = u"in_accel_"_s + QChar(kAxes[axis]);
    write(file(channel + u"_offset"_s), number(chip.offset.at(axis)));
    write(file(scan + channel + u"_en"_s), "0");
    // These indexes, with 3 for the time, give the order of the fields in a record, and `records`
    // must keep to it.
    write(file(scan + channel + u"_index"_s), std::to_string(axis));
    write(file(scan + channel + u"_type"_s), chip.axisType);
  }
  if (chip.hasTimestamp) {
    write(file(scan + u"in_timestamp_en"_s), "0");
    write(file(scan + u"in_timestamp_index"_s), "3");
    write(file(scan + u"in_timestamp_type"_s), "le:s64/64>>0");
  }
  const QString buffer = bufferFolder(chip) + u'/';
  write(file(buffer + u"enable"_s), "0");
  write(file(buffer + u"length"_s), "2");
  write(file(buffer + u"watermark"_s), "1");
  write(file(u"trigger/current_trigger"_s), "");
  write(QDir(root).filePath(u"trigger0/name"_s), kTriggerName);
  writeRawCounts(root, chip, first);
  QDir().mkpath(QDir(folder).filePath(u"dev"_s));
  const QByteArray fifo = QFile::encodeName(QDir(folder).filePath(u"dev/"_s + QLatin1String(kDevice)));
  // An existing FIFO is kept, so the tree can be laid out again in the same folder.
  if (mkfifo(fifo.constData(), S_IRUSR | S_IWUSR) != 0 && errno != EEXIST) {
    throw std::runtime_error("cannot make the FIFO " + fifo.toStdString());
  }
  return root;
}

void writeRawCounts(const QString& root, const Chip& chip, const AccelerationSample& sample) {
  const auto raw = rawCounts(chip, sample);
  for (std::size_t axis = 0; axis < std::size(kAxes); ++axis) {
    write(deviceFile(root, u"in_accel_%1_raw"_s.arg(QChar(kAxes[axis]))), std::to_string(raw.at(axis)));
  }
}

QByteArray records(const Chip& chip, const std::vector<AccelerationSample>& samples) {
  const platform::IioScanFormat format = axisFormat(chip);
  const auto axisBytes = static_cast<std::size_t>(format.storageBytes);
  // Rounds the axes' size up to a multiple of 8, as the time must be aligned to its own size.
  // Three 2-byte axes take 6 bytes, so the time starts at 8 and a record has 16; three 4-byte axes
  // take 12, giving 16 and 24. Without a time there is no padding.
  const std::size_t timestampOffset = (3 * axisBytes + kTimestampBytes - 1) / kTimestampBytes * kTimestampBytes;
  const std::size_t recordBytes = chip.hasTimestamp ? timestampOffset + kTimestampBytes : 3 * axisBytes;
  const platform::IioScanFormat timestamp{.isSigned = true, .bits = 64, .storageBytes = 8};
  QByteArray bytes(static_cast<qsizetype>(recordBytes * samples.size()), '\0');
  auto* record = reinterpret_cast<std::uint8_t*>(bytes.data());
  for (const AccelerationSample& sample : samples) {
    const auto raw = rawCounts(chip, sample);
    for (std::size_t axis = 0; axis < raw.size(); ++axis) {
      put(record + axis * axisBytes, format, raw.at(axis));
    }
    if (chip.hasTimestamp) {
      put(record + timestampOffset, timestamp, chip.startNs + std::llround(sample.timestamp * kNanosecondsPerSecond));
    }
    record += recordBytes;
  }
  return bytes;
}

// `root` is the `devices` folder that `writeTree` returned, so the FIFO lies beside it. False also
// means that the reader left before taking everything.
bool feed(const QString& root, const QByteArray& bytes, std::chrono::milliseconds patience) {
  const QByteArray fifo = QFile::encodeName(QDir(root).filePath(u"../dev/"_s + QLatin1String(kDevice)));
  int descriptor = -1;
  // Opening a FIFO that nobody reads fails at once without blocking, so the writer can give up.
  for (auto waited = std::chrono::milliseconds(0); descriptor < 0 && waited <= patience; waited += kRetry) {
    descriptor = open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
      std::this_thread::sleep_for(kRetry);
    }
  }
  if (descriptor < 0) {
    return false;
  }
  // Once a reader is there, writing should block. Otherwise a trace larger than the pipe's buffer
  // would fail as soon as the buffer was full, and the loop below would stop early.
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  // A reader that leaves early makes the write fail, rather than end the process.
  const auto previousHandler = signal(SIGPIPE, SIG_IGN);
  qsizetype written = 0;
  while (written < bytes.size()) {
    const ssize_t length =
        ::write(descriptor, bytes.data() + written, static_cast<std::size_t>(bytes.size() - written));
    if (length <= 0) {
      break;
    }
    written += length;
  }
  close(descriptor);
  signal(SIGPIPE, previousHandler);
  return written == bytes.size();
}

}  // namespace velora::iio_tree
