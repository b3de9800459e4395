/*
 * Builds the voice packs from a folder of tables. `makePacks` first describes every pack and
 * sound, then has the cache synthesise what it lacks, and only then writes the results, since the
 * writers read finished clips from the cache. Failures travel as exceptions up to `main`, which
 * prints them.
 */
#include <iostream>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "platform/text.h"
#include "tools/voice_packs/pack_writer.h"

namespace velora::voice_packs {
namespace {

// The user's cache serves every checkout. A build without a home to write in keeps its own.
QString cacheFolder(const QString& share) {
  // `mkpath` also succeeds for a folder that is already there, so the check for writing is
  // separate. The fallback lies beside the share folder and is made by the constructor of
  // `ClipCache`.
  const QString common = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/velora-clips"_s;
  return QDir().mkpath(common) && QFileInfo(common).isWritable() ? common : share + u"/../velora-clips"_s;
}

void makePacks(const QString& tables, const QString& share) {
  const std::vector<Pack> packs = describePacks(tables);
  const std::vector<Clip> sounds = describeApplicationSounds(tables);
  std::vector<Clip> clips = sounds;
  for (const Pack& pack : packs) {
    clips.insert(clips.end(), pack.clips.begin(), pack.clips.end());
  }
  const ClipCache cache(cacheFolder(share));
  const size_t made = cache.synthesizeMissing(clips);

  const QString resources = share + u"/velora"_s;
  writeClips(sounds, cache, resources);
  for (const Pack& pack : packs) {
    if (pack.locale == u"en") {
      writePackFolder(pack, cache, resources);
    } else {
      writePackArchive(pack, cache, share + u"/velora-standin/localization"_s);
    }
  }
  // The first number counts clips by name, the last one distinct recipes, so even with an empty
  // cache the last can be smaller.
  std::cout << clips.size() << " clips in " << packs.size() << " languages, " << made << " newly synthesised\n";
}

}  // namespace
}  // namespace velora::voice_packs

int main(int argc, char** argv) {
  const QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 3) {
    std::cerr << "Usage: velora-voice-packs TABLE_FOLDER SHARE_FOLDER\n"
                 "Puts English and the sounds among the application's resources, and the other languages into the\n"
                 "archives that velora-standin serves.\n";
    // 2 stands for wrong usage, 1 for a failed run.
    return 2;
  }
  try {
    velora::voice_packs::makePacks(arguments[1], arguments[2]);
  } catch (const std::exception& failure) {
    std::cerr << "velora-voice-packs: " << failure.what() << '\n';
    return 1;
  }
}
