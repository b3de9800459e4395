/*
 * Turns recipes into encoded clips, kept in a folder under a digest of the recipe, so that a later
 * run makes only what is absent. `synthesizeMissing` gathers the recipes that have no file, cuts
 * them into batches and lets worker threads draw from these. For each batch, `render` writes raw
 * samples, one ffmpeg process encodes them all, and the results are renamed into place. The
 * threads share the list of batches and an atomic counter, and a failure in one of them resurfaces
 * in the caller.
 */
#include "tools/voice_packs/clip_cache.h"

#include <atomic>
#include <future>
#include <map>

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include "platform/text.h"
#include "tools/voice_packs/sound.h"

namespace velora::voice_packs {
namespace {

// Part of every digest. Raise it with any change to how a recipe sounds, here or in sound.cpp.
constexpr int kSoundVersion = 1;

// Starting ffmpeg takes far longer than encoding a word.
constexpr size_t kClipsPerBatch = 40;
// Not in the digest, so a new rate reaches clips already cached only when `kSoundVersion` is
// raised too.
constexpr int kWordsPerMinute = 160;
constexpr qsizetype kWavHeaderBytes = 44;

QByteArray runProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
  QProcess process;
  process.start(program, arguments);
  process.write(input);
  // With `--stdin`, espeak-ng reads until its input ends; if the channel stayed open, the wait
  // below, which has no time limit, would not return.
  process.closeWriteChannel();
  if (!process.waitForFinished(-1)) {
    throw Failure(u"cannot run %1 (tools/setup installs it): %2"_s.arg(program, process.errorString()));
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    throw Failure(u"%1 failed: %2"_s.arg(program, QString::fromUtf8(process.readAllStandardError())));
  }
  return process.readAllStandardOutput();
}

Sound speak(const Utterance& utterance) {
  const QString options = u"--stdin --stdout -b 1 -v %1 -p %2 -s %3"_s.arg(utterance.voice);
  const QByteArray wav = runProgram(u"espeak-ng"_s, options.arg(utterance.pitch).arg(kWordsPerMinute).split(u' '),
                                    utterance.text.toUtf8() + '\n');
  Sound sound;
  // Samples are 16-bit, and 16384 becomes about 0.5. `at + 1` drops an odd last byte, and output
  // no longer than the header leaves the sound empty, which throws below.
  for (qsizetype at = kWavHeaderBytes; at + 1 < wav.size(); at += 2) {
    sound.push_back(static_cast<float>(qFromLittleEndian<qint16>(wav.constData() + at)) / INT16_MAX);
  }
  sound = trimmed(sound);
  if (sound.empty()) {
    throw Failure(u"the voice %1 says nothing for \"%2\""_s.arg(utterance.voice, utterance.text));
  }
  return sound;
}

void render(const Recipe& recipe, const QString& path) {
  Sound sound = applause(recipe.applauseSec);
  for (const Utterance& utterance : recipe.utterances) {
    mixInto(sound, speak(utterance), utterance.startSec);
  }
  // Levelling comes last, since its gain has to follow from the applause and the voices together.
  sound = levelled(std::move(sound));
  QByteArray bytes(static_cast<qsizetype>(sound.size() * sizeof(float)), Qt::Uninitialized);
  qToLittleEndian<float>(sound.data(), std::ssize(sound), bytes.data());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
    throw Failure(u"cannot write "_s + path);
  }
}

}  // namespace

ClipCache::ClipCache(QString folder) : folder_(std::move(folder)) {
  if (!QDir().mkpath(folder_)) {
    throw Failure(u"cannot make "_s + folder_);
  }
}

QString ClipCache::pathOf(const Recipe& recipe) const {
  QString description = platform::stringWithFormat(u"%d %g"_s, kSoundVersion, recipe.applauseSec);
  for (const auto& [voice, text, pitch, startSec] : recipe.utterances) {
    description += platform::stringWithFormat(u"\n%@ %d %g %@"_s, voice, pitch, startSec, text);
  }
  const QByteArray digest = QCryptographicHash::hash(description.toUtf8(), QCryptographicHash::Sha1);
  return u"%1/%2.m4a"_s.arg(folder_, QString::fromLatin1(digest.toHex()));
}

size_t ClipCache::synthesizeMissing(const std::vector<Clip>& clips) const {
  std::map<QString, const Recipe*> missing;
  for (const Clip& clip : clips) {
    // An empty file counts as missing. Keys are paths, so a recipe that several clips share is
    // made once. The pointers lead into `clips`, which outlives the workers.
    if (const QString path = pathOf(clip.recipe); QFileInfo(path).size() == 0) {
      missing[path] = &clip.recipe;
    }
  }
  std::vector<std::vector<const Recipe*>> batches;
  for (const auto& [path, recipe] : missing) {
    // For example, 95 missing clips make batches of 40, 40 and 15.
    if (batches.empty() || batches.back().size() == kClipsPerBatch) {
      batches.emplace_back();
    }
    batches.back().push_back(recipe);
  }

  std::atomic<size_t> next = 0;
  // Declared after `batches` and `next`, which the workers use: when a `get` throws, the futures
  // are destroyed first, and that waits for their threads.
  std::vector<std::future<void>> workers(static_cast<size_t>(QThread::idealThreadCount()));
  for (auto& worker : workers) {
    worker = std::async(std::launch::async, [&] {
      for (size_t index = next++; index < batches.size(); index = next++) {
        synthesize(batches[index]);
      }
    });
  }
  for (auto& worker : workers) {
    worker.get();
  }
  return missing.size();
}

void ClipCache::synthesize(const std::vector<const Recipe*>& batch) const {
  // Inside the cache, so that a finished clip arrives by a rename and nobody sees half of one.
  const QTemporaryDir scratch(folder_ + u"/work"_s);
  if (!scratch.isValid()) {
    throw Failure(u"cannot write in "_s + folder_);
  }
  const auto encoded = [&](size_t index) { return scratch.filePath(u"%1.m4a"_s.arg(index)); };
  QStringList inputs{u"-nostdin"_s, u"-loglevel"_s, u"error"_s};
  QStringList outputs;
  for (size_t i = 0; i < batch.size(); ++i) {
    const QString samples = scratch.filePath(u"%1.raw"_s.arg(i));
    render(*batch[i], samples);
    inputs << u"-f f32le -ar %1 -ac 1 -i"_s.arg(kSampleRate).split(u' ') << samples;
    // The outputs are gathered apart because ffmpeg takes its inputs first. `-map 2` makes the
    // third output from the third input.
    outputs << u"-map %1 -c:a aac -b:a 48k -bitexact -movflags +faststart"_s.arg(i).split(u' ') << encoded(i);
  }
  runProgram(u"ffmpeg"_s, inputs + outputs);
  for (size_t i = 0; i < batch.size(); ++i) {
    const QString path = pathOf(*batch[i]);
    // On POSIX this replaces an existing file, so it does no harm if another build made the same
    // clip meanwhile.
    if (std::rename(QFile::encodeName(encoded(i)).constData(), QFile::encodeName(path).constData()) != 0) {
      throw Failure(u"cannot write "_s + path);
    }
  }
}

}  // namespace velora::voice_packs
