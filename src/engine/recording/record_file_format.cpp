#include "engine/recording/record_file_format.h"

#include <algorithm>

#include "engine/base/byte_stream.h"

namespace velora::engine {

namespace {

constexpr std::uint8_t kDataHeaderSize = 23;
constexpr std::uint8_t kEventHeaderSize = 19;
// Both layouts end in the record count and the two times.
constexpr std::size_t kCountAndTimesSize = 12;

}  // namespace

std::uint8_t RecordFileFormat::headerSize() const {
  return layout == HeaderLayout::Data ? kDataHeaderSize : kEventHeaderSize;
}

ByteBuffer RecordFileFormat::encode(const RecordFileHeader& header) const {
  ByteStream stream;
  if (layout == HeaderLayout::Data) {
    stream.writeUInt32(headerSize());
    stream.streamWrite(bytesOf(id));
    stream.writeUInt16(header.version);
    stream.writeUInt8(recordSize);
  } else {
    stream.writeUInt8(static_cast<std::uint8_t>(header.version));
    stream.streamWrite(bytesOf(id));
    stream.writeUInt8(recordSize);
    stream.writeUInt8(headerSize());
  }
  stream.writeUInt32(header.recordCount);
  stream.writeUInt32(header.createTimeUtc);
  stream.writeUInt32(header.updateTimeUtc);
  return stream.bytes();
}

std::optional<RecordFileHeader> RecordFileFormat::decode(ByteBuffer bytes) const {
  if (bytes.size() != headerSize()) {
    return std::nullopt;
  }
  RecordFileHeader header;
  if (layout == HeaderLayout::Event) {
    // Event files of any version from 1 up are read alike.
    header.version = std::max<std::uint8_t>(bytes.front(), 1);
  }
  ByteStream stream(std::move(bytes));
  stream.skip(headerSize() - kCountAndTimesSize);
  header.recordCount = stream.readUInt32();
  header.createTimeUtc = stream.readUInt32();
  header.updateTimeUtc = stream.readUInt32();
  // Every other field is fixed by the format, so a header is sound exactly when we would write the same bytes.
  if (encode(header) != stream.bytes()) {
    return std::nullopt;
  }
  return header;
}

}  // namespace velora::engine
