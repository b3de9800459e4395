/*
 * Reads an audio file's length and tags with TagLib in up to two passes. The first pass lets
 * TagLib see the file's name, and the second hides it if the first found no playable audio. Both
 * share one helper, which copies what it needs into Qt strings while the stream is still open.
 */
#include "platform/audio/backend/tag_reader.h"

#include <fileref.h>
#include <sys/stat.h>
#include <tag.h>
#include <tfilestream.h>

namespace velora::platform {
namespace {

/// Makes TagLib go by the content, as the player does, where it would believe a wrong extension.
struct NamelessStream : TagLib::FileStream {
  using FileStream::FileStream;
  TagLib::FileName name() const override { return ""; }
};

QString textOf(const TagLib::String& text) {
  return QString::fromStdString(text.to8Bit(true)).trimmed();
}

std::optional<AudioFileInfo> readTags(TagLib::IOStream&& stream) {
  if (!stream.isOpen()) {
    return std::nullopt;
  }
  const TagLib::FileRef file(&stream);
  // A file without a positive length counts as unread, which is what sends the caller on to the
  // nameless pass.
  if (file.isNull() || !file.audioProperties() || file.audioProperties()->lengthInMilliseconds() <= 0) {
    return std::nullopt;
  }
  AudioFileInfo info{.durationSec = file.audioProperties()->lengthInMilliseconds() / 1000.0};
  if (const TagLib::Tag* tag = file.tag()) {
    info.title = textOf(tag->title());
    info.artist = textOf(tag->artist());
    info.album = textOf(tag->album());
  }
  return info;
}

}  // namespace

std::optional<AudioFileInfo> readAudioTags(const QByteArray& file) {
  struct stat status {};
  // Folders, pipes and devices are turned away before anything opens them, since opening a pipe
  // could block.
  if (stat(file.constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  const auto info = readTags(TagLib::FileStream(file.constData(), /*openReadOnly=*/true));
  return info ? info : readTags(NamelessStream(file.constData(), /*openReadOnly=*/true));
}

}  // namespace velora::platform
