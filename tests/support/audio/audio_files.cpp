#include "support/audio/audio_files.h"

#include <QDataStream>
#include <QFile>

#include <id3v2tag.h>
#include <wavfile.h>

namespace velora::test {
namespace {

constexpr quint32 kSampleRate = 8000;
constexpr char kSilence = '\x80';

void writeSilence(const QString& path, double durationSec) {
  // Even, as a chunk's length must be.
  const auto samples = static_cast<quint32>(qRound(durationSec * kSampleRate / 2) * 2);
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  QDataStream out(&file);
  out.setByteOrder(QDataStream::LittleEndian);
  file.write("RIFF");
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
  const QString path = QString::fromStdString(file.string());
  std::filesystem::create_directories(file.parent_path());
  writeSilence(path, durationSec);
  TagLib::RIFF::WAV::File wav(file.c_str());
  wav.ID3v2Tag()->setTitle(tagText(tags.title));
  wav.ID3v2Tag()->setArtist(tagText(tags.artist));
  wav.ID3v2Tag()->setAlbum(tagText(tags.album));
  wav.save();
  return path;
}

}  // namespace velora::test
