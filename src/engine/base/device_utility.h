#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/byte_buffer.h"

namespace velora::engine {

class EngineFilesystem;

/// Shorthands for the files of the Documents folder and the bundle, with the rules of `EngineFilesystem`.
class DeviceUtility {
public:
  explicit DeviceUtility(const EngineFilesystem& files) : files_(files) {}

  std::optional<ByteBuffer> readBundleFile(std::string_view path) const;

  bool documentsFileExists(std::string_view path) const;
  bool deleteDocumentsFile(std::string_view path) const;
  std::optional<ByteBuffer> readDocumentsFile(std::string_view path) const;
  /// Always none: files are read whole.
  std::optional<ByteBuffer> readDocumentsFile(std::string_view path, std::size_t offset, std::size_t length) const;
  bool writeDocumentsFile(std::string_view path, ByteView data) const;
  bool moveDocumentsFile(std::string_view path, std::string_view targetPath) const;
  /// Both make the folders above it too, and answer whether the folder exists afterwards.
  bool createDocumentsPathIfNotExists(std::string_view path) const;
  bool createDocumentsPath(std::string_view path) const { return createDocumentsPathIfNotExists(path); }

  /// These create a missing target, and answer whether everything was appended.
  bool appendDocumentsFile(std::string_view path, ByteView data) const;
  bool appendDocumentsFile(std::string_view path, std::string_view text) const;
  bool appendDocumentsFileWithDocumentsFile(std::string_view path, std::string_view sourcePath) const;

  static std::string base64EncodeString(std::string_view text);
  /// Rounds a positive value half up and a negative one toward zero.
  static int roundFloatToInteger(double value);

private:
  const EngineFilesystem& files_;
};

}  // namespace velora::engine
