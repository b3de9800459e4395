#include "platform/audio/audio_file.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>

#include <fileref.h>
#include <tag.h>
#include <tbytevectorstream.h>
#include <tfilestream.h>

namespace velora::platform {
namespace {

/// The length of a CAF file, a format that TagLib does not read, from just after its signature; 0 when it is damaged.
double cafDurationSec(QFile& file) {
  constexpr int kVersionAndFlagsBytes = 4;
  constexpr int kEditCountBytes = 4;
  double sampleRate = 0;
  quint32 bytesPerPacket = 0;
  quint32 framesPerPacket = 0;
  qint64 soundBytes = 0;
  qint64 frames = 0;
  QDataStream in(&file);
  in.skipRawData(kVersionAndFlagsBytes);
  while (!in.atEnd() && in.status() == QDataStream::Ok) {
    const QByteArray type = file.read(4);
    qint64 size = 0;
    in >> size;
    const qint64 start = file.pos();
    // A size of -1 stands for the rest of the file.
    size = size < 0 ? file.size() - start : std::min(size, file.size() - start);
    if (type == "desc") {
      quint64 formatAndFlags = 0;
      in >> sampleRate >> formatAndFlags >> bytesPerPacket >> framesPerPacket;
    } else if (type == "pakt") {
      qint64 packets = 0;
      in >> packets >> frames;
    } else if (type == "data") {
      soundBytes = size - kEditCountBytes;
    }
    file.seek(start + size);
  }
  if (!(sampleRate >= 1) || soundBytes <= 0) {
    return 0;
  }
  const double packedFrames =
      bytesPerPacket > 0 ? static_cast<double>(soundBytes) / bytesPerPacket * framesPerPacket : 0;
  return (frames > 0 ? static_cast<double>(frames) : packedFrames) / sampleRate;
}

QString textOf(const TagLib::String& text) {
  return QString::fromStdString(text.to8Bit(true)).trimmed();
}

AudioFileInfo readTags(TagLib::IOStream& stream) {
  const TagLib::FileRef file(&stream);
  if (file.isNull() || !file.audioProperties()) {
    return {};
  }
  AudioFileInfo info{.durationSec = file.audioProperties()->lengthInMilliseconds() / 1000.0};
  if (const TagLib::Tag* tag = file.tag()) {
    info.title = textOf(tag->title());
    info.artist = textOf(tag->artist());
    info.album = textOf(tag->album());
  }
  return info;
}

AudioFileInfo read(QFile& file) {
  if (file.peek(4) == "caff") {
    file.skip(4);
    return {.durationSec = cafDurationSec(file)};
  }
  if (file.fileName().startsWith(u':')) {
    const QByteArray bytes = file.readAll();
    TagLib::ByteVectorStream stream(TagLib::ByteVector(bytes.constData(), static_cast<unsigned>(bytes.size())));
    return readTags(stream);
  }
  TagLib::FileStream stream(QFile::encodeName(file.fileName()).constData(), /*openReadOnly=*/true);
  return readTags(stream);
}

}  // namespace

std::optional<AudioFileInfo> readAudioFile(const QString& path) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  AudioFileInfo info = read(file);
  return info.durationSec > 0 ? std::optional(std::move(info)) : std::nullopt;
}

}  // namespace velora::platform
