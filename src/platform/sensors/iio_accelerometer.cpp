#include "platform/sensors/iio_accelerometer.h"

#include <algorithm>
#include <cmath>

#include <QDir>

#include "platform/sensors/iio_attributes.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

constexpr char kAxisNames[] = {'x', 'y', 'z'};
// A mount matrix turns the chip on the board, so a determinant far from ±1 is a typing error.
constexpr double kRotationTolerance = 0.05;

bool hasRawCounts(const QDir& device) {
  return std::ranges::all_of(
      kAxisNames, [&](char axis) { return QFileInfo::exists(device.filePath(u"in_accel_%1_raw"_s.arg(QChar(axis)))); });
}

/// The devices in the order of their numbers, so that iio:device10 comes after iio:device2.
QStringList devicesInOrder(const QString& root) {
  QStringList names = QDir(root).entryList({u"iio:device*"_s}, QDir::Dirs | QDir::NoDotAndDotDot);
  std::ranges::sort(names, {}, [](const QString& name) { return name.mid(name.indexOf(u"device"_s) + 6).toInt(); });
  return names;
}

/// The axis's own file, else the one that the three share; `fallback` when neither exists. None, with `problem` set,
/// for a file that exists but holds no number.
std::optional<double> axisValue(const IioAccelerometer& device, char axis, const char* what,
                                std::optional<double> fallback, QString& problem) {
  for (const QString& name :
       {u"in_accel_%1_%2"_s.arg(QChar(axis), QLatin1String(what)), u"in_accel_%1"_s.arg(QLatin1String(what))}) {
    if (!QFileInfo::exists(device.file(name))) {
      continue;
    }
    const auto text = readIioAttribute(device.file(name));
    const auto value = text ? parseIioNumber(*text) : std::nullopt;
    if (!value || !std::isfinite(*value)) {
      problem = u"%1/%2 holds no number"_s.arg(device.name, name);
      return std::nullopt;
    }
    return value;
  }
  if (!fallback) {
    problem = u"%1 has no in_accel_%2"_s.arg(device.name, QLatin1String(what));
  }
  return fallback;
}

bool readAxes(IioAccelerometer& device, QString& problem) {
  for (std::size_t axis = 0; axis < std::size(kAxisNames); ++axis) {
    const auto scale = axisValue(device, kAxisNames[axis], "scale", std::nullopt, problem);
    const auto offset = axisValue(device, kAxisNames[axis], "offset", 0.0, problem);
    if (!scale || !offset) {
      return false;
    }
    if (*scale == 0) {
      problem = u"%1 has a scale of 0"_s.arg(device.name);
      return false;
    }
    device.scale.at(axis) = *scale;
    device.offset.at(axis) = *offset;
  }
  return true;
}

bool readMountMatrix(IioAccelerometer& device, QString& problem) {
  // The accelerometer's own first; many drivers give one for the whole device, under either name.
  for (const QString& name : {u"in_accel_mount_matrix"_s, u"in_mount_matrix"_s, u"mount_matrix"_s}) {
    if (!QFileInfo::exists(device.file(name))) {
      continue;
    }
    const auto text = readIioAttribute(device.file(name));
    const auto matrix = text ? parseMountMatrix(*text) : std::nullopt;
    if (!matrix) {
      problem = u"%1/%2 is no rotation such as \"1, 0, 0; 0, 1, 0; 0, 0, 1\""_s.arg(device.name, name);
      return false;
    }
    device.mountMatrix = *matrix;
    return true;
  }
  return true;
}

/// Takes the text up to `separator`, or all that is left for the `isLast` field, off the front of `text`, without the
/// spaces around it. None when there is no such field.
std::optional<std::string_view> takeField(std::string_view& text, char separator, bool isLast) {
  const std::size_t end = isLast ? text.size() : text.find(separator);
  if (end == std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view field = text.substr(0, end);
  text.remove_prefix(std::min(text.size(), end + 1));
  while (field.starts_with(' ')) {
    field.remove_prefix(1);
  }
  while (field.ends_with(' ')) {
    field.remove_suffix(1);
  }
  return field;
}

double determinant(const std::array<double, 9>& m) {
  return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

}  // namespace

std::array<double, 3> IioAccelerometer::metersPerSec2(const std::array<std::int64_t, 3>& raw) const {
  std::array<double, 3> chip{};
  for (std::size_t axis = 0; axis < chip.size(); ++axis) {
    chip.at(axis) = (static_cast<double>(raw.at(axis)) + offset.at(axis)) * scale.at(axis);
  }
  std::array<double, 3> phone{};
  for (std::size_t row = 0; row < phone.size(); ++row) {
    for (std::size_t column = 0; column < chip.size(); ++column) {
      phone.at(row) += mountMatrix.at(row * 3 + column) * chip.at(column);
    }
  }
  return phone;
}

std::optional<std::array<double, 9>> parseMountMatrix(std::string_view text) {
  std::array<double, 9> matrix{};
  for (std::size_t row = 0; row < 3; ++row) {
    auto rowText = takeField(text, ';', row == 2);
    for (std::size_t column = 0; rowText && column < 3; ++column) {
      const auto number = takeField(*rowText, ',', column == 2);
      const auto value = number ? parseIioNumber(*number) : std::nullopt;
      if (!value || !std::isfinite(*value)) {
        return std::nullopt;
      }
      matrix.at(row * 3 + column) = *value;
    }
    if (!rowText) {
      return std::nullopt;
    }
  }
  if (std::abs(std::abs(determinant(matrix)) - 1) > kRotationTolerance) {
    return std::nullopt;
  }
  return matrix;
}

std::optional<IioAccelerometer> findIioAccelerometer(const QString& root, QString& problem) {
  for (const QString& name : devicesInOrder(root)) {
    const QDir folder(QDir(root).filePath(name));
    if (!hasRawCounts(folder)) {
      continue;
    }
    IioAccelerometer device{.root = root, .folder = folder.path(), .name = name};
    if (!readAxes(device, problem) || !readMountMatrix(device, problem)) {
      return std::nullopt;
    }
    return device;
  }
  return std::nullopt;
}

}  // namespace velora::platform
