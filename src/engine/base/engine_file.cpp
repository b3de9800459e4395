#include "engine/base/engine_file.h"

namespace velora::engine {

namespace fs = std::filesystem;

namespace {

const char* stdioMode(EngineFile::OpenMode mode) {
  switch (mode) {
    case EngineFile::OpenMode::Write:
      return "wb";
    case EngineFile::OpenMode::Update:
      return "r+b";
    case EngineFile::OpenMode::Append:
      return "ab";
    case EngineFile::OpenMode::Read:
      break;
  }
  return "rb";
}

}  // namespace

bool EngineFile::open(const fs::path& path, OpenMode mode) {
  close();
  // A folder opens for reading like a file, and then claims an enormous size.
  if (std::error_code error; fs::is_directory(path, error)) {
    return false;
  }
  file_.reset(std::fopen(path.c_str(), stdioMode(mode)));
  mode_ = mode;
  if (file_ && mode == OpenMode::Update) {
    std::setbuf(file_.get(), nullptr);
  }
  return isOpen();
}

bool EngineFile::close() {
  return !file_ || std::fclose(file_.release()) == 0;
}

ByteBuffer EngineFile::read(std::size_t count) {
  if (!file_ || count == 0 || (mode_ != OpenMode::Read && mode_ != OpenMode::Update)) {
    return {};
  }
  ByteBuffer bytes(count);
  bytes.resize(std::fread(bytes.data(), 1, count, file_.get()));
  return bytes;
}

bool EngineFile::write(ByteView bytes) {
  if (!file_ || mode_ == OpenMode::Read) {
    return false;
  }
  return bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file_.get()) == 1;
}

bool EngineFile::seek(std::uint64_t offset) {
  return file_ && std::fseek(file_.get(), static_cast<long>(offset), SEEK_SET) == 0;
}

std::uint64_t EngineFile::getSize() {
  if (!file_) {
    return 0;
  }
  const long position = std::ftell(file_.get());
  const long size = std::fseek(file_.get(), 0, SEEK_END) == 0 ? std::ftell(file_.get()) : 0;
  std::fseek(file_.get(), position, SEEK_SET);
  return size > 0 ? static_cast<std::uint64_t>(size) : 0;
}

std::optional<ByteBuffer> readFile(const fs::path& path) {
  EngineFile file(path, EngineFile::OpenMode::Read);
  const std::uint64_t size = file.getSize();
  ByteBuffer bytes = file.read(size);
  if (!file.isOpen() || bytes.size() != size) {
    return std::nullopt;
  }
  return bytes;
}

bool writeFileAtomically(const fs::path& path, ByteView bytes) {
  if (!path.has_filename()) {
    return false;
  }
  const fs::path draftPath = fs::path(path) += ".tmp";
  EngineFile draft(draftPath, EngineFile::OpenMode::Write);
  if (!draft.isOpen()) {
    return false;
  }
  if (draft.write(bytes) && draft.close() && renameFile(draftPath, path)) {
    return true;
  }
  deleteFile(draftPath);
  return false;
}

bool fileExists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

std::optional<std::vector<fs::path>> listFolder(const fs::path& folder) {
  std::vector<fs::path> items;
  std::error_code error;
  for (fs::directory_iterator item(folder, error), end; !error && item != end; item.increment(error)) {
    items.push_back(item->path());
  }
  if (error) {
    return std::nullopt;
  }
  return items;
}

bool deleteFile(const fs::path& path) {
  std::error_code error;
  return fs::remove(path, error);
}

bool renameFile(const fs::path& source, const fs::path& target) {
  std::error_code error;
  fs::rename(source, target, error);
  return !error;
}

fs::path setAsidePath(const fs::path& path) {
  return fs::path(path) += ".damaged";
}

bool setAside(const fs::path& path) {
  return renameFile(path, setAsidePath(path));
}

}  // namespace velora::engine
