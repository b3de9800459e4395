/*
 * Keeps fixed-size records behind a header, with inserts at any index and truncation at the end.
 * init() is the way in: it creates a missing file, tells a sound one from a foreign or
 * inaccessible one, converts or replaces a foreign one, and sets path_ only when the result is
 * sound. Changes go through writer_ and end with writeHeader(), because the count in the header
 * decides which records exist.
 */
#include "engine/recording/record_file.h"

#include <algorithm>

#include "engine/base/byte_stream.h"
#include "engine/base/host.h"

namespace velora::engine {

namespace fs = std::filesystem;

bool RecordFile::init(const fs::path& path) {
  close();
  if (!fileExists(path) && !create(path)) {
    return false;
  }
  Found found = readHeader(path);
  // An inaccessible file is not replaced, since its content may be whole. After a replacement the
  // header is read again to fill header_.
  if (found == Found::Foreign && replaceForeignFile(path)) {
    found = readHeader(path);
  }
  if (found == Found::Sound) {
    path_ = path;
  }
  return isOpen();
}

void RecordFile::close() {
  writer_.close();
  path_.clear();
  header_ = {};
}

ByteBuffer RecordFile::read(std::uint32_t first, std::uint32_t count) const {
  EngineFile reader;
  // An open writer is used for reading too. That moves its position, which does no harm because
  // writeAt() seeks before it writes.
  EngineFile& file = writer_.isOpen() ? writer_ : reader;
  if (!file.isOpen()) {
    file.open(path_, EngineFile::OpenMode::Read);
  }
  if (!file.seek(format_.offsetOfRecord(first))) {
    return {};
  }
  // The range is not held against the record count; a caller notices missing records by the size
  // of the answer.
  return file.read(std::size_t{count} * format_.recordSize);
}

bool RecordFile::insert(std::uint32_t index, ByteView record) {
  const std::uint32_t count = header_.recordCount;
  if (!isOpen() || index > count || record.size() != format_.recordSize || !openWriter()) {
    return false;
  }
  ByteBuffer tail = index < count ? read(index, count - index) : ByteBuffer();
  // A tail that was not read in full ends the insert before the file is changed.
  if (tail.size() != (count - index) * record.size()) {
    return false;
  }
  tail.insert(tail.begin(), record.begin(), record.end());

  // The file is lengthened first: that is the write a full disk refuses, and it has then displaced nothing.
  const ByteView last = ByteView(tail).last(record.size());
  // Inserting X at index 1 of A B C makes the tail X B C: C is written to slot 3 first, then X B
  // from slot 1, giving A X B C. When appending, this part is empty.
  const ByteView earlier = ByteView(tail).first(tail.size() - record.size());
  return writeAt(format_.offsetOfRecord(count), last) && writeAt(format_.offsetOfRecord(index), earlier) &&
         writeHeader(count + 1);
}

bool RecordFile::truncate(std::uint32_t count) {
  // Only the count is lowered. The bytes behind it stay in the file until later inserts overwrite
  // them.
  return count >= header_.recordCount || (openWriter() && writeHeader(count));
}

bool RecordFile::openWriter() {
  return writer_.isOpen() || writer_.open(path_, EngineFile::OpenMode::Update);
}

bool RecordFile::writeHeader(std::uint32_t recordCount) {
  RecordFileHeader next = header_;
  next.recordCount = recordCount;
  next.updateTimeUtc = static_cast<std::uint32_t>(host_.nowUtcSec());
  // header_ follows the disk, so after a failed write the old count still holds in memory.
  const bool written = writeAt(0, format_.encode(next));
  if (written) {
    header_ = next;
  }
  return written;
}

RecordFile::Found RecordFile::readHeader(const fs::path& path) {
  // Opened for update although it is only read, so that a file which cannot be written is found
  // out here and not at the first insert.
  EngineFile file(path, EngineFile::OpenMode::Update);
  if (!file.isOpen()) {
    return Found::Inaccessible;
  }
  const auto header = format_.decode(file.read(format_.headerSize()));
  if (!header) {
    return Found::Foreign;
  }
  header_ = *header;
  // The division drops a record that was cut off at the end of the file, and the count is lowered
  // to the whole ones.
  const std::uint64_t wholeRecords = (file.getSize() - format_.headerSize()) / format_.recordSize;
  header_.recordCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(header_.recordCount, wholeRecords));
  return Found::Sound;
}

bool RecordFile::replaceForeignFile(const fs::path& path) {
  if (format_.legacy) {
    LegacyRecordFile legacy(host_, *format_.legacy);
    if (legacy.open(path)) {
      // A failed migration is final for this call: the legacy file is not set aside, so a later
      // init() can try again.
      return migrate(legacy, path);
    }
  }
  return setAside(path) && create(path);
}

bool RecordFile::migrate(LegacyRecordFile& legacy, const fs::path& path) {
  ByteStream records;
  double firstTimeUtcSec = 0;
  for (std::uint32_t index = 0; index < legacy.getRecordCount(); ++index) {
    const auto record = legacy.getRecordAtIndex(index);
    if (!record) {
      // One unreadable record gives up the migration, and no draft has been written yet.
      return false;
    }
    // Both kinds of legacy record begin with their time, and lack only the duration at their end.
    const double timeUtcSec = ByteStream(*record).readFloat();
    if (index == 0) {
      firstTimeUtcSec = timeUtcSec;
    }
    records.streamWrite(*record);
    // Times of 50, 52 and 55 give durations of 0, 2 and 5.
    records.writeFloat(timeUtcSec - firstTimeUtcSec);
  }
  legacy.close();

  const fs::path draftPath = host_.folders().documents / format_.migrationFileName;
  // The legacy file is replaced only by a draft that was written in full.
  if (create(draftPath, records.bytes()) && renameFile(draftPath, path)) {
    return true;
  }
  deleteFile(draftPath);
  return false;
}

bool RecordFile::create(const fs::path& path, ByteView records) {
  const auto now = static_cast<std::uint32_t>(host_.nowUtcSec());
  // The count is taken from the size, so the bytes passed in must be whole records of the present
  // format.
  const auto count = static_cast<std::uint32_t>(records.size() / format_.recordSize);
  ByteBuffer content = format_.encode({.recordCount = count, .createTimeUtc = now, .updateTimeUtc = now});
  content.insert(content.end(), records.begin(), records.end());
  return writeFileAtomically(path, content);
}

bool RecordFile::writeAt(std::uint64_t offset, ByteView bytes) {
  // Nothing to write counts as success, which insert() relies on when it appends.
  return bytes.empty() || (writer_.seek(offset) && writer_.write(bytes));
}

}  // namespace velora::engine
