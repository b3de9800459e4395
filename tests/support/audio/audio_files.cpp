/*
 * Writes a WAV file of silence by hand, header first and samples after, then has TagLib open it
 * again to add the tags. The raw writer truncates whatever was there, so it has to come first. Its
 * `QFile` is closed on return, so TagLib finds a complete file.
 */
#include "support/audio/audio_files.h"

#include <QDataStream>
#include <QFile>

#include <fcntl.h>
#include <id3v2tag.h>
#include <wavfile.h>

#include "platform/file_name.h"

namespace velora::test {
namespace {

constexpr quint32 kSampleRate = 8000;
// Samples of one byte are unsigned in WAV, so silence is the middle of the range and not zero.
constexpr char kSilence = '\x80';

// One sample is one byte, so the count serves as the data length too: 1.5 s gives 12000 of both.
void writeSilence(const std::filesystem::path& path, double durationSec) {
  // Even, as a chunk's length must be.
  const auto samples = static_cast<quint32>(qRound(durationSec * kSampleRate / 2) * 2);
  // By the bytes of its name, which need not be UTF-8.
  QFile file;
  file.open(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), QIODevice::WriteOnly,
            QFile::AutoCloseHandle);
  QDataStream out(&file);
  out.setByteOrder(QDataStream::LittleEndian);
  file.write("RIFF");
  // The length of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
  // the data chunk's header, then the samples.
  out << 36 + samples;
  file.write("WAVEfmt ");
  // Plain samples, one channel, one byte each.
  out << quint32{16} << quint16{1} << quint16{1} << kSampleRate << kSampleRate << quint16{1} << quint16{8};
  file.write("data");
  out << samples;
  file.write(QByteArray(samples, kSilence));
}

TagLib::String tagText(const QString& text) {
  return {text.toStdString(), TagLib::String::UTF8};
}

}  // namespace

QString writeAudioFile(const std::filesystem::path& file, double durationSec, const AudioTags& tags) {
  std::filesystem::create_directories(file.parent_path());
  writeSilence(file, durationSec);
  TagLib::RIFF::WAV::File wav(file.c_str());
  wav.ID3v2Tag()->setTitle(tagText(tags.title));
  wav.ID3v2Tag()->setArtist(tagText(tags.artist));
  wav.ID3v2Tag()->setAlbum(tagText(tags.album));
  wav.save();
  return platform::fileNameFromBytes(QByteArrayView(file.native().data(), std::ssize(file.native())));
}

}  // namespace velora::test
