#include "platform/sensors/iio_attributes.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <utility>

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace velora::platform {
namespace {

// Longer than any value of the tree; a mount matrix of nine long numbers is the longest.
constexpr std::size_t kLongestValue = 512;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
    text.remove_suffix(1);
  }
  return text;
}

std::optional<std::string> readFrom(int descriptor) {
  std::string text(kLongestValue, '\0');
  const ssize_t length = pread(descriptor, text.data(), text.size(), 0);
  if (length < 0) {
    return std::nullopt;
  }
  text.resize(static_cast<std::size_t>(length));
  return std::string(trimmed(text));
}

}  // namespace

std::optional<std::string> readIioAttribute(const QString& path) {
  const int descriptor = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    return std::nullopt;
  }
  std::optional<std::string> text = readFrom(descriptor);
  close(descriptor);
  return text;
}

bool writeIioAttribute(const QString& path, std::string_view text) {
  // No attribute is a link, so one in its place leads out of the device, as to a file of the user's.
  const int descriptor = open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) {
    return false;
  }
  // The kernel takes an attribute in one write, and answers then whether it took the value. With the newline, as from
  // a shell, an empty value is a write too.
  const std::string line = std::string(text) + '\n';
  const bool isWritten = write(descriptor, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  return close(descriptor) == 0 && isWritten;
}

std::optional<double> parseIioNumber(std::string_view text) {
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return number;
}

std::optional<std::int64_t> parseIioInteger(std::string_view text) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return number;
}

IioValueFile::IioValueFile(const QString& path)
    : descriptor_(open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {}

IioValueFile::~IioValueFile() {
  if (descriptor_ >= 0) {
    close(descriptor_);
  }
}

IioValueFile::IioValueFile(IioValueFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

IioValueFile& IioValueFile::operator=(IioValueFile&& other) noexcept {
  std::swap(descriptor_, other.descriptor_);
  return *this;
}

std::optional<std::int64_t> IioValueFile::readInteger(int* error) const {
  // Read at the rate, so into the stack rather than a string of its own each time.
  std::array<char, kLongestValue> text{};
  const ssize_t length = descriptor_ < 0 ? -1 : pread(descriptor_, text.data(), text.size(), 0);
  if (error) {
    *error = length < 0 ? (descriptor_ < 0 ? ENOENT : errno) : 0;
  }
  if (length < 0) {
    return std::nullopt;
  }
  return parseIioInteger(trimmed(std::string_view(text.data(), static_cast<std::size_t>(length))));
}

}  // namespace velora::platform
