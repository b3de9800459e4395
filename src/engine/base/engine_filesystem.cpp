#include "engine/base/engine_filesystem.h"

#include <string>
#include <vector>

namespace velora::engine {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> pathInside(const fs::path& folder, std::string_view path) {
  const fs::path relative = fs::path(path).relative_path().lexically_normal();
  if (folder.empty() || (!relative.empty() && *relative.begin() == "..")) {
    return std::nullopt;
  }
  return relative.empty() ? folder : folder / relative;
}

}  // namespace

EngineFilesystem::EngineFilesystem(const Host& host) : folders_(host.folders()) {
  createPathIfNotExists(Domain::Temporary, "");
  createPathIfNotExists(Domain::Caches, "");
}

std::optional<fs::path> EngineFilesystem::pathOfDomain(Domain domain) const {
  switch (domain) {
    case Domain::Documents:
    case Domain::Legacy:
      return folders_.documents;
    case Domain::Caches:
      return folders_.caches;
    case Domain::Temporary:
      return folders_.temporary;
    case Domain::Bundle:
      break;
  }
  return std::nullopt;
}

std::optional<fs::path> EngineFilesystem::fullPath(Domain domain, std::string_view path) const {
  if (domain == Domain::Bundle) {
    const auto resource = pathInside(folders_.bundle, path);
    return resource && fileExists(*resource) ? resource : std::nullopt;
  }
  const auto folder = pathOfDomain(domain);
  return folder ? pathInside(*folder, path) : std::nullopt;
}

fs::path EngineFilesystem::documentsPath(std::string_view path) const {
  return pathOrEmpty(Domain::Documents, path);
}

bool EngineFilesystem::itemExists(Domain domain, std::string_view path) const {
  return fileExists(pathOrEmpty(domain, path));
}

bool EngineFilesystem::createPathIfNotExists(Domain domain, std::string_view path) const {
  const fs::path folder = pathOrEmpty(domain, path);
  std::error_code error;
  fs::create_directories(folder, error);
  return fs::is_directory(folder, error);
}

bool EngineFilesystem::moveItem(Domain domain, std::string_view path, Domain targetDomain,
                                std::string_view targetPath) const {
  if (!itemExists(domain, path)) {
    return true;
  }
  if (itemExists(targetDomain, targetPath)) {
    return false;
  }
  std::error_code error;
  fs::rename(pathOrEmpty(domain, path), pathOrEmpty(targetDomain, targetPath), error);
  if (error == std::errc::cross_device_link) {
    return copyItem(domain, path, targetDomain, targetPath) && eraseItem(domain, path);
  }
  return !error;
}

bool EngineFilesystem::copyItem(Domain domain, std::string_view path, Domain targetDomain,
                                std::string_view targetPath) const {
  if (!itemExists(domain, path)) {
    return true;
  }
  if (itemExists(targetDomain, targetPath)) {
    return false;
  }
  std::error_code error;
  fs::copy(pathOrEmpty(domain, path), pathOrEmpty(targetDomain, targetPath), fs::copy_options::recursive, error);
  return !error;
}

bool EngineFilesystem::eraseItem(Domain domain, std::string_view path) const {
  std::error_code error;
  if (itemExists(domain, path)) {
    fs::remove_all(pathOrEmpty(domain, path), error);
  }
  return !error;
}

std::optional<ByteBuffer> EngineFilesystem::dataFromItem(Domain domain, std::string_view path) const {
  return readFile(pathOrEmpty(domain, path));
}

bool EngineFilesystem::writeData(ByteView data, Domain domain, std::string_view path) const {
  return writeFileAtomically(pathOrEmpty(domain, path), data);
}

EngineFile EngineFilesystem::fileHandleForReadItem(Domain domain, std::string_view path) const {
  return {pathOrEmpty(domain, path), EngineFile::OpenMode::Read};
}

EngineFile EngineFilesystem::fileHandleForWriteItem(Domain domain, std::string_view path) const {
  if (!itemExists(domain, path)) {
    writeData({}, domain, path);
  }
  return {pathOrEmpty(domain, path), EngineFile::OpenMode::Update};
}

DiskSpace EngineFilesystem::getDiskSpace(const fs::path& path) {
  std::error_code error;
  const fs::space_info space = fs::space(path, error);
  return error ? DiskSpace{} : DiskSpace{space.available, space.capacity};
}

DiskSpace EngineFilesystem::getDiskSpace(Domain domain) const {
  return getDiskSpace(pathOfDomain(domain).value_or(fs::path()));
}

void EngineFilesystem::migrate() const {
  for (const fs::path& item : listFolder(pathOrEmpty(Domain::Legacy, "")).value_or(std::vector<fs::path>())) {
    const std::string name = item.filename().string();
    moveItem(Domain::Legacy, name, Domain::Documents, name);
  }
  writeData({}, Domain::Documents, "fsleg0.mig");
}

fs::path EngineFilesystem::pathOrEmpty(Domain domain, std::string_view path) const {
  return fullPath(domain, path).value_or(fs::path());
}

}  // namespace velora::engine
