/*
 * Installs language packs from zip data and keeps a queue of posts in the user defaults. A pack is
 * unpacked into a staging folder, checked for voice clips and then renamed into the assets folder.
 * The archive and the staging folder have fixed names, so the code counts on one installation at a
 * time.
 */
#include "voice/cache_request_manager.h"

#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/text.h"
#include "platform/user_defaults.h"
#include "voice/archive/pack_archive.h"

namespace velora::voice {
namespace {

constexpr platform::DefaultsKey kQueuedTransactions{"queuedTransactions"};

struct ErrorLogger : PackArchiveDelegate {
  void errorMessage(const QString& text) override { platform::logWarning(u"Unpacking a language pack: "_s + text); }
};

bool unpack(const QString& archivePath, const QString& folder) {
  ErrorLogger logger;
  PackArchive archive;
  archive.setDelegate(&logger);
  return archive.openForUnpacking(archivePath) && archive.unpackTo(folder, true);
}

// Also false when the archive had no folder for the locale, since there is then nothing to search.
bool holdsVoiceClips(const QString& pack) {
  return QDirIterator(pack + u"/audio/voiceover"_s, {u"*.m4a"_s}, QDir::Files, QDirIterator::Subdirectories).hasNext();
}

bool replaceFolder(const QString& folder, const QString& replacement) {
  QDir files;
  // The old pack is parked beside the new one in the staging folder, for instance as
  // "newfile.unpacked/de.previous", so the clean-up in `unzipData` disposes of it.
  const QString previous = replacement + u".previous"_s;
  if (files.exists(folder) && !files.rename(folder, previous)) {
    return false;
  }
  if (files.rename(replacement, folder)) {
    return true;
  }
  // Puts the old pack back. If there was none, this rename fails without effect.
  files.rename(previous, folder);
  return false;
}

bool storeTransactions(const platform::Dictionary& transactions) {
  platform::UserDefaults::standard().set(kQueuedTransactions, transactions);
  return platform::UserDefaults::standard().synchronize();
}

}  // namespace

QString CacheRequestManager::assetsFolder() {
  return platform::Folders::shared().documents(u"assets"_s);
}

bool CacheRequestManager::languagePackageExists(const QString& locale) {
  return platform::isPlainFileName(locale) && QDir(assetsFolder()).exists(locale);
}

bool CacheRequestManager::unzipData(const QByteArray& data, const QString& locale) {
  // The locale becomes part of paths that are renamed, so it must be a single plain name.
  if (!platform::isPlainFileName(locale)) {
    return false;
  }
  const QString archivePath = platform::Folders::shared().documents(u"newfile.test"_s);
  const QString staging = platform::Folders::shared().documents(u"newfile.unpacked"_s);
  const auto cleanUp = [&] {
    QFile::remove(archivePath);
    QDir(staging).removeRecursively();
  };
  // An earlier attempt may have been killed halfway.
  cleanUp();
  // Set up before the first step, so the files go whichever step fails. On success it runs after
  // the new pack has been moved out.
  const auto atExit = qScopeGuard(cleanUp);

  // Only this locale's folder leaves the staging folder, whatever else the archive holds.
  const QString pack = staging + u'/' + locale;
  // The order matters: the installed pack is touched by the last step alone, when all that could
  // be checked has passed.
  return platform::writeFileAtomically(archivePath, data) && unpack(archivePath, staging) && holdsVoiceClips(pack) &&
         QDir().mkpath(assetsFolder()) && replaceFolder(assetsFolder() + u'/' + locale, pack);
}

bool CacheRequestManager::setTransaction(const QString& key, const QString& url, const QByteArray& cachedData) {
  platform::Dictionary transactions = platform::UserDefaults::standard().value(kQueuedTransactions).toDictionary();
  // The whole store is read, changed and written back. A key that is there already has its address
  // and data replaced; the other entries stay.
  platform::Dictionary entry = transactions[key].toDictionary();
  entry[u"POST"_s] = cachedData;
  entry[u"transactionObjectRequestUrl"_s] = url;
  transactions[key] = entry;
  return storeTransactions(transactions);
}

bool CacheRequestManager::removeTransaction(const QString& /*key*/) {
  return storeTransactions({});
}

}  // namespace velora::voice
