/*
 * Copies finished clips out of the cache and puts them with the property lists into a folder or a
 * zip archive. An archive is built from a folder: `writePackFolder` fills a temporary one, and
 * `namesInArchive` lists the same files for the zip. Any step that fails throws.
 */
#include "tools/voice_packs/pack_writer.h"

#include <QDir>
#include <QTemporaryDir>

#include "platform/files.h"
#include "platform/property_list.h"
#include "platform/text.h"
#include "voice/archive/pack_archive.h"

namespace velora::voice_packs {
namespace {

// Every file gets one date, because archives record it.
void writeFile(const QString& path, const std::optional<QByteArray>& bytes) {
  // Missing bytes, as from a clip that the cache lacks, fail like a write. The date is set after
  // the flush, since a later write would change it again.
  QFile file(path);
  if (!bytes || !QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly) ||
      file.write(*bytes) != bytes->size() || !file.flush() ||
      !file.setFileTime(voice::PackArchive::date1980(), QFileDevice::FileModificationTime)) {
    throw Failure(u"cannot write "_s + path);
  }
}

// These names have to match the layout of `writePackFolder`, such as "de/audio/voiceover/male/"
// and the file. Their order is the order of the entries.
QStringList namesInArchive(const Pack& pack) {
  QStringList names;
  for (const Clip& clip : pack.clips) {
    names.append(pack.locale + u'/' + clip.path);
  }
  for (const auto& [path, list] : pack.propertyLists) {
    names.append(pack.locale + u'/' + path);
  }
  return names;
}

}  // namespace

void writeClips(const std::vector<Clip>& clips, const ClipCache& cache, const QString& folder) {
  for (const Clip& clip : clips) {
    writeFile(folder + u'/' + clip.path, platform::readFile(cache.pathOf(clip.recipe)));
  }
}

void writePackFolder(const Pack& pack, const ClipCache& cache, const QString& parent) {
  const QString folder = parent + u'/' + pack.locale;
  // Clears out clips that the tables no longer name.
  QDir(folder).removeRecursively();
  writeClips(pack.clips, cache, folder);
  for (const auto& [path, list] : pack.propertyLists) {
    writeFile(folder + u'/' + path, platform::serializePropertyList(list));
  }
}

void writePackArchive(const Pack& pack, const ClipCache& cache, const QString& parent) {
  const QString path = u"%1/%2.zip"_s.arg(parent, pack.locale);
  const QTemporaryDir scratch;
  voice::PackArchive archive;
  if (!scratch.isValid() || !QDir().mkpath(parent) || !archive.createArchive(path)) {
    throw Failure(u"cannot make "_s + path);
  }
  writePackFolder(pack, cache, scratch.path());
  // The name serves twice: to find the file under the scratch folder and as its entry in the
  // archive.
  const auto add = [&](const QString& name) { return archive.addFileToZip(scratch.filePath(name), name); };
  if (!std::ranges::all_of(namesInArchive(pack), add) || !archive.closeArchive()) {
    throw Failure(u"cannot write "_s + path);
  }
}

}  // namespace velora::voice_packs
