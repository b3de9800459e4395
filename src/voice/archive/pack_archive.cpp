/*
 * Unpacks zip archives into a folder and builds new ones with minizip, handing encrypted entries
 * to `EncryptedEntry` as raw bytes. Reading goes from `openForUnpacking` through `unpackTo` to
 * `closeUnpacked`, writing from `createArchive` through `addFileToZip` to `closeArchive`. Each
 * side has its own handle, but they share one password, so opening or closing either side changes
 * it for both. A failure inside `unpackTo` is told to the delegate and passed up as false, which
 * ends the walk at that entry.
 */
#include "voice/archive/pack_archive.h"

#include <algorithm>
#include <array>
#include <utility>

#include <QDir>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include "platform/files.h"
#include "platform/text.h"
#include "voice/archive/encrypted_entry.h"

namespace velora::voice {
namespace {

constexpr int kBlockBytes = 4096;
// An entry is held in memory until its checksum is known. The longest clip is a thousandth of this.
constexpr qsizetype kMaxEntryBytes = 64 << 20;
constexpr uLong kEncryptedFlag = 1;
// What zlib takes unless told otherwise.
constexpr int kMemoryLevel = 8;

// Judges the name part by part; "a//b/" is checked as "a" and "b", so the closing slash of a
// folder entry does no harm. A leading slash is refused.
bool staysInsideFolder(const QString& name) {
  const auto isHarmless = [](const QString& part) { return part == u"." || platform::isPlainFileName(part); };
  return !name.startsWith(u'/') && std::ranges::all_of(name.split(u'/', Qt::SkipEmptyParts), isHarmless);
}

zip_fileinfo infoDated(const QDateTime& modified) {
  zip_fileinfo info{};
  info.tmz_date.tm_sec = modified.time().second();
  info.tmz_date.tm_min = modified.time().minute();
  info.tmz_date.tm_hour = modified.time().hour();
  info.tmz_date.tm_mday = modified.date().day();
  // minizip counts months from 0 and `QDate` from 1, so March is stored as 2. `Entry::modified`
  // adds the one back.
  info.tmz_date.tm_mon = modified.date().month() - 1;
  info.tmz_date.tm_year = modified.date().year();
  return info;
}

}  // namespace

struct PackArchive::Entry {
  QString name;
  unz_file_info info{};

  bool isEncrypted() const { return (info.flag & kEncryptedFlag) != 0; }

  QDateTime modified() const {
    const tm_unz& time = info.tmu_date;
    return {QDate(time.tm_year, time.tm_mon + 1, time.tm_mday), QTime(time.tm_hour, time.tm_min, time.tm_sec)};
  }
};

PackArchive::~PackArchive() {
  closeArchive();
  closeUnpacked();
}

bool PackArchive::openForUnpacking(const QString& path, const QString& password) {
  closeUnpacked();
  password_ = password.toLatin1();
  unzFile_ = unzOpen(QFile::encodeName(path).constData());
  return unzFile_ != nullptr;
}

bool PackArchive::unpackTo(const QString& folder, bool overWrite) {
  // Without an open archive this gives an error status, and the call ends as a failure.
  int status = unzGoToFirstFile(unzFile_);
  if (status != UNZ_OK) {
    return outputErrorMessage(u"Failed"_s);
  }
  for (; status == UNZ_OK; status = unzGoToNextFile(unzFile_)) {
    if (!unpackCurrentEntry(folder, overWrite)) {
      return false;
    }
  }
  // Reaching the end of the list is the one good way out of the loop; another status means that
  // the directory could not be read on.
  return status == UNZ_END_OF_LIST_OF_FILE || outputErrorMessage(u"Error occurs"_s);
}

std::optional<PackArchive::Entry> PackArchive::currentEntry() const {
  unz_file_info info{};
  // The first call learns how long the name is, the second fills a buffer of just that size.
  if (unzGetCurrentFileInfo(unzFile_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    return std::nullopt;
  }
  QByteArray name(static_cast<qsizetype>(info.size_filename), '\0');
  if (unzGetCurrentFileInfo(unzFile_, &info, name.data(), info.size_filename, nullptr, 0, nullptr, 0) != UNZ_OK) {
    return std::nullopt;
  }
  // Backslashes become slashes before the name is checked, so that "a\b" is judged and unpacked as
  // a folder and a file.
  return Entry{QString::fromUtf8(name).replace(u'\\', u'/'), info};
}

bool PackArchive::unpackCurrentEntry(const QString& folder, bool overWrite) {
  const std::optional<Entry> entry = currentEntry();
  if (!entry) {
    return outputErrorMessage(u"Error occurs while getting file info"_s);
  }
  if (!staysInsideFolder(entry->name)) {
    return outputErrorMessage(u"An entry leads out of the folder"_s);
  }
  const QString target = folder + u'/' + entry->name;
  // For "audio/a.m4a" this creates "audio"; for the folder entry "audio/" it creates the folder
  // itself, and nothing is left to write. It has to come after the check of the name, as it
  // already touches the disk.
  if (!QDir().mkpath(target.left(target.lastIndexOf(u'/')))) {
    return outputErrorMessage(u"Failed to create a folder"_s);
  }
  const bool isFolder = target.endsWith(u'/');
  // A file that is to be kept counts as done, so the walk goes on. The delegate is asked last,
  // when a file is really in the way.
  if (isFolder || (!overWrite && QFile::exists(target) && !mayOverWrite(target))) {
    return true;
  }
  // An encrypted entry is opened raw: its bytes come out still deflated and encrypted, as
  // `EncryptedEntry` expects them.
  if (unzOpenCurrentFile2(unzFile_, nullptr, nullptr, /*raw=*/entry->isEncrypted() ? 1 : 0) != UNZ_OK) {
    return outputErrorMessage(u"Error occurs"_s);
  }
  const std::optional<QByteArray> content = readAndCloseEntry(*entry);
  if (!content) {
    return outputErrorMessage(u"Failed to reading zip file"_s);
  }
  QFile file(target);
  if (!file.open(QIODevice::WriteOnly) || file.write(*content) != content->size() || !file.flush()) {
    return outputErrorMessage(u"Failed to write a file"_s);
  }
  file.setFileTime(entry->modified(), QFileDevice::FileModificationTime);
  return true;
}

std::optional<QByteArray> PackArchive::readAndCloseEntry(const Entry& entry) {
  QByteArray bytes;
  std::array<char, kBlockBytes> block{};
  int count = 0;
  // Ends with 0 at the end of the entry, below 0 on an error, and above 0 when the limit is
  // passed, so a `count` other than 0 refuses the entry. The limit is tested before a block is
  // added, which lets the bytes exceed it by up to one block.
  while ((count = unzReadCurrentFile(unzFile_, block.data(), kBlockBytes)) > 0 && bytes.size() <= kMaxEntryBytes) {
    bytes.append(block.data(), count);
  }
  // Closing is what compares the checksum.
  if (unzCloseCurrentFile(unzFile_) != UNZ_OK || count != 0) {
    return std::nullopt;
  }
  if (!entry.isEncrypted()) {
    return bytes;
  }
  // Raw reading skips minizip's own inflating and checksum test, so the method and the checksum
  // from the directory go along for `EncryptedEntry` to do both.
  const bool deflated = entry.info.compression_method == Z_DEFLATED;
  return EncryptedEntry{bytes, deflated, static_cast<quint32>(entry.info.crc)}.content(password_);
}

bool PackArchive::closeUnpacked() {
  password_.clear();
  // The handle is emptied before it is closed, so a second call or the destructor cannot close it
  // again.
  return !unzFile_ || unzClose(std::exchange(unzFile_, nullptr)) == UNZ_OK;
}

bool PackArchive::createArchive(const QString& path, const QString& password) {
  closeArchive();
  password_ = password.toLatin1();
  zipFile_ = zipOpen(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
  return zipFile_ != nullptr;
}

bool PackArchive::addFileToZip(const QString& file, const QString& newName) {
  // The file is read before an entry is begun, so an unreadable file adds nothing to the archive.
  const std::optional<QByteArray> bytes = platform::readFile(file);
  if (!zipFile_ || !bytes) {
    return false;
  }
  // Zip dates begin with 1980; a file dated 1970 is entered as 1 January 1980.
  const zip_fileinfo info = infoDated(std::max(QFileInfo(file).lastModified(), date1980()));
  const bool encrypts = !password_.isEmpty();
  // With a password the entry is opened raw and flagged as encrypted, because its bytes arrive
  // already deflated and encrypted. Otherwise minizip does the deflating.
  if (zipOpenNewFileInZip4(zipFile_, newName.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                           Z_DEFAULT_COMPRESSION, /*raw=*/encrypts ? 1 : 0, -MAX_WBITS, kMemoryLevel,
                           Z_DEFAULT_STRATEGY, nullptr, 0, 0, encrypts ? kEncryptedFlag : 0) != ZIP_OK) {
    return false;
  }
  const auto write = [this](const QByteArray& data) {
    return zipWriteInFileInZip(zipFile_, data.constData(), static_cast<unsigned>(data.size())) == ZIP_OK;
  };
  if (!encrypts) {
    return write(*bytes) && zipCloseFileInZip(zipFile_) == ZIP_OK;
  }
  const EncryptedEntry entry = EncryptedEntry::of(*bytes, password_);
  // In raw mode minizip has not seen the plain content, so its size and checksum must be supplied
  // on closing.
  return write(entry.storedBytes) && zipCloseFileInZipRaw(zipFile_, bytes->size(), entry.checksum) == ZIP_OK;
}

bool PackArchive::closeArchive() {
  password_.clear();
  // Closing writes the directory without which the archive cannot be read. The destructor closes
  // too but drops the answer, so a caller who needs to know calls this.
  return zipFile_ && zipClose(std::exchange(zipFile_, nullptr), nullptr) == ZIP_OK;
}

QDateTime PackArchive::date1980() {
  return QDate(1980, 1, 1).startOfDay();
}

bool PackArchive::outputErrorMessage(const QString& text) const {
  if (delegate_) {
    delegate_->errorMessage(text);
  }
  return false;
}

bool PackArchive::mayOverWrite(const QString& path) const {
  // With no delegate, or one that is gone, existing files are overwritten.
  return !delegate_ || delegate_->overWriteOperation(path);
}

}  // namespace velora::voice
