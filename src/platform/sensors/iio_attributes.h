#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

namespace velora::platform {

// The files of an IIO tree each hold one short value. Numbers are read with <charconv>, since Qt sets the C locale
// from the environment and a German one would take "0.0096" for nothing.

/// The text of the file at `path` without its closing newline; none when it cannot be read.
std::optional<std::string> readIioAttribute(const QString& path);

/// Writes `text` and a newline. False when the file cannot be written, as one that only root may write, or is a link.
bool writeIioAttribute(const QString& path, std::string_view text);

/// The whole of `text` as a number; none for anything else.
std::optional<double> parseIioNumber(std::string_view text);
std::optional<std::int64_t> parseIioInteger(std::string_view text);

/// A file that is read again and again, as a raw count at 49.5 Hz, so that it is opened only once. Each read asks the
/// kernel afresh.
class IioValueFile {
public:
  IioValueFile() = default;
  explicit IioValueFile(const QString& path);
  ~IioValueFile();
  IioValueFile(IioValueFile&& other) noexcept;
  IioValueFile& operator=(IioValueFile&& other) noexcept;

  /// None when the file is gone or holds no integer; `error`, where given, is then why the read failed, or 0 when the
  /// file was read and holds something else.
  std::optional<std::int64_t> readInteger(int* error = nullptr) const;

private:
  int descriptor_ = -1;
};

}  // namespace velora::platform
