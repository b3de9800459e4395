#include "engine/base/device_utility.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/engine_filesystem.h"
#include "engine/base/text_conversion.h"

namespace velora::engine {

namespace {

// Sensor logs grow far beyond what should be held in memory at once.
constexpr std::uint64_t kCopyChunkBytes = 128 * std::uint64_t{1024};

}  // namespace

std::optional<ByteBuffer> DeviceUtility::readBundleFile(std::string_view path) const {
  return files_.dataFromItem(Domain::Bundle, path);
}

bool DeviceUtility::documentsFileExists(std::string_view path) const {
  return files_.itemExists(Domain::Documents, path);
}

bool DeviceUtility::deleteDocumentsFile(std::string_view path) const {
  return files_.eraseItem(Domain::Documents, path);
}

std::optional<ByteBuffer> DeviceUtility::readDocumentsFile(std::string_view path) const {
  return files_.dataFromItem(Domain::Documents, path);
}

std::optional<ByteBuffer> DeviceUtility::readDocumentsFile(std::string_view, std::size_t, std::size_t) const {
  return std::nullopt;
}

bool DeviceUtility::writeDocumentsFile(std::string_view path, ByteView data) const {
  return files_.writeData(data, Domain::Documents, path);
}

bool DeviceUtility::moveDocumentsFile(std::string_view path, std::string_view targetPath) const {
  return files_.moveItem(Domain::Documents, path, Domain::Documents, targetPath);
}

bool DeviceUtility::createDocumentsPathIfNotExists(std::string_view path) const {
  return files_.createPathIfNotExists(Domain::Documents, path);
}

bool DeviceUtility::appendDocumentsFile(std::string_view path, ByteView data) const {
  if (!documentsFileExists(path)) {
    return writeDocumentsFile(path, data);
  }
  EngineFile file(files_.documentsPath(path), EngineFile::OpenMode::Append);
  return file.write(data) && file.close();
}

bool DeviceUtility::appendDocumentsFile(std::string_view path, std::string_view text) const {
  return appendDocumentsFile(path, bytesOf(text));
}

bool DeviceUtility::appendDocumentsFileWithDocumentsFile(std::string_view path, std::string_view sourcePath) const {
  EngineFile source(files_.documentsPath(sourcePath), EngineFile::OpenMode::Read);
  EngineFile target;
  if (!source.isOpen() || !target.open(files_.documentsPath(path), EngineFile::OpenMode::Append)) {
    return false;
  }
  for (std::uint64_t left = source.getSize(); left > 0;) {
    const ByteBuffer chunk = source.read(std::min(left, kCopyChunkBytes));
    if (chunk.empty() || !target.write(chunk)) {
      return false;
    }
    left -= chunk.size();
  }
  return target.close();
}

std::string DeviceUtility::base64EncodeString(std::string_view text) {
  return encodeToBase64(bytesOf(text));
}

int DeviceUtility::roundFloatToInteger(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  const double rounded = value > 0 ? std::round(value) : std::trunc(value);
  return static_cast<int>(
      std::clamp<double>(rounded, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace velora::engine
