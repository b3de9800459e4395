/*
 * Keeps fixed-size records behind a header, either as a list that grows or as a ring that
 * overwrites its oldest record. init() tries open() first and otherwise turns to rebuild() or
 * create(), which finish by opening the new file. header_ mirrors the header on disk: an append
 * changes it only after both the record and the new header are written, and close() resets it, so
 * a closed file reports no records.
 */
#include "engine/recording/legacy_record_file.h"

#include <algorithm>

#include "engine/base/byte_stream.h"
#include "engine/base/host.h"

namespace velora::engine {

namespace fs = std::filesystem;

namespace {

// The 6 bytes of fixed fields and five 32-bit numbers: 6 + 20.
constexpr std::uint8_t kHeaderSize = 26;
// The id, the record size and the header size.
constexpr std::size_t kFixedFieldsSize = 6;

}  // namespace

bool LegacyRecordFile::open(const fs::path& path) {
  if (file_.open(path, EngineFile::OpenMode::Update) && readHeader()) {
    return true;
  }
  // By now readHeader() may have filled header_ from a file that was refused; closing resets it.
  close();
  return false;
}

bool LegacyRecordFile::init(const fs::path& path, std::uint32_t capacity) {
  if (open(path)) {
    return header_.capacity == capacity || rebuild(path, capacity);
  }
  // If the unreadable file cannot be moved away, nothing is created over it.
  return (!fileExists(path) || setAside(path)) && create(path, capacity);
}

void LegacyRecordFile::close() {
  file_.close();
  header_ = {};
}

std::optional<ByteBuffer> LegacyRecordFile::getRecordAtIndex(std::uint32_t index) {
  const bool hasWrapped = header_.capacity > 0 && header_.writeCount >= header_.capacity;
  // A ring of 4 after 6 appends has its oldest record in slot 6 % 4 = 2, so indexes 0 to 3 map to
  // slots 2, 3, 0 and 1. The sum is taken in 64 bits because both parts may be large.
  const std::uint64_t slot = hasWrapped ? (std::uint64_t{header_.writeCount} + index) % header_.capacity : index;
  if (index >= header_.recordCount || !seekToSlot(slot)) {
    return std::nullopt;
  }
  ByteBuffer record = file_.read(format_.recordSize);
  if (record.size() != format_.recordSize) {
    return std::nullopt;
  }
  return record;
}

bool LegacyRecordFile::appendRecord(ByteView record) {
  Header next = header_;
  std::uint32_t slot = next.recordCount++;
  if (next.capacity > 0) {
    // In that ring of 4 the seventh append goes to slot 2, over the oldest record, and the record
    // count stays 4.
    slot = next.writeCount++ % next.capacity;
    next.recordCount = std::min(next.recordCount, next.capacity);
  }
  next.updateTimeUtc = static_cast<std::uint32_t>(host_.nowUtcSec());
  // The size is tested before anything is written, and the header follows the record, so a new
  // slot is not counted until its bytes are there.
  const bool written = record.size() == format_.recordSize && seekToSlot(slot) && file_.write(record) &&
                       file_.seek(0) && file_.write(encode(next));
  if (written) {
    header_ = next;
  }
  return written;
}

bool LegacyRecordFile::readHeader() {
  ByteStream stream(file_.read(kHeaderSize));
  stream.skip(kFixedFieldsSize);
  header_.recordCount = stream.readUInt32();
  header_.capacity = stream.readUInt32();
  header_.writeCount = stream.readUInt32();
  header_.createTimeUtc = stream.readUInt32();
  header_.updateTimeUtc = stream.readUInt32();
  // Encoding the numbers again and comparing checks the id, both sizes and the length of the
  // header in one step; a file too short for a header differs too.
  if (encode(header_) != stream.bytes()) {
    return false;
  }
  const std::uint64_t slots = (file_.getSize() - kHeaderSize) / format_.recordSize;
  const std::uint64_t mostRecords = header_.capacity > 0 ? header_.capacity : slots;
  // A count beyond what the file holds is cut down: 100 bytes with records of 24 leave 74 / 24 = 3
  // whole records, even if the header says 5.
  header_.recordCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(header_.recordCount, mostRecords));
  // A ring is made at its full size, so a shorter one is damaged and the order of its records unknown.
  return header_.capacity <= slots;
}

ByteBuffer LegacyRecordFile::encode(const Header& header) const {
  ByteStream stream;
  stream.streamWrite(bytesOf(format_.id));
  stream.writeUInt8(format_.recordSize);
  stream.writeUInt8(kHeaderSize);
  stream.writeUInt32(header.recordCount);
  stream.writeUInt32(header.capacity);
  stream.writeUInt32(header.writeCount);
  stream.writeUInt32(header.createTimeUtc);
  stream.writeUInt32(header.updateTimeUtc);
  return stream.bytes();
}

bool LegacyRecordFile::create(const fs::path& path, std::uint32_t capacity) {
  const auto now = static_cast<std::uint32_t>(host_.nowUtcSec());
  ByteBuffer content = encode({.capacity = capacity, .createTimeUtc = now, .updateTimeUtc = now});
  // Fills a ring's slots with zeros at once, which gives it the full size that readHeader()
  // demands. Capacity 0 leaves just the header.
  content.resize(kHeaderSize + std::size_t{capacity} * format_.recordSize);
  return writeFileAtomically(path, content) && open(path);
}

bool LegacyRecordFile::rebuild(const fs::path& path, std::uint32_t capacity) {
  const fs::path draftPath = fs::path(path) += ".tmp";
  LegacyRecordFile draft(host_, format_);
  bool copied = draft.create(draftPath, capacity);
  // Copies from oldest to newest, so a smaller ring ends up with the newest: five records put into
  // a capacity of 3 lose the first two.
  for (std::uint32_t index = 0; copied && index < header_.recordCount; ++index) {
    const auto record = getRecordAtIndex(index);
    copied = record && draft.appendRecord(*record);
  }
  // Comes after the copying, which still needs this file and its header, and before the rename
  // puts another file in its place. If the copy failed, the old file remains on disk.
  close();
  if (copied && renameFile(draftPath, path)) {
    return open(path);
  }
  deleteFile(draftPath);
  return false;
}

bool LegacyRecordFile::seekToSlot(std::uint64_t slot) {
  return file_.seek(kHeaderSize + slot * format_.recordSize);
}

}  // namespace velora::engine
