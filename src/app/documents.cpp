/*
 * Tidies the files kept in the documents and caches folders, and looks for or removes one set of
 * downloaded assets. Each function takes its paths from the shared `Folders` and works directly on
 * the disk, keeping no state between calls. The results of renames and removals are not passed on
 * to the caller.
 */
#include "app/documents.h"

#include <QDir>

#include "platform/backup.h"
#include "platform/folders.h"
#include "platform/property_list.h"
#include "platform/text.h"

namespace velora::app {

using platform::Folders;

void migrateDocumentsToCache() {
  const Folders& folders = Folders::shared();
  platform::addSkipBackupAttribute(folders.documents(u"assets"_s));
  QDir documents(folders.documents());
  // The names are listed before the first move, so changing the folder inside the loop does not
  // disturb the walk.
  for (const QString& name : documents.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    if (name.contains(u"json") || name.contains(u"jpg")) {
      documents.rename(name, folders.caches(name));
    }
    if (name.contains(u"xml")) {
      documents.remove(name);
    }
  }
}

void removeRunDetailsJSON() {
  for (QDir folder : {QDir(Folders::shared().documents()), QDir(Folders::shared().caches())}) {
    for (const QString& name : folder.entryList({u"*json*"_s}, QDir::Files)) {
      folder.remove(name);
    }
  }
}

bool appHasVessaAssets() {
  const platform::Value talents =
      platform::readPropertyList(Folders::shared().documents(u"assets/en/plists/PraiseTalents.plist"_s));
  return std::ranges::any_of(talents.toDictionary(), [](const auto& entry) {
    return std::ranges::count(entry.second.toArray(), platform::Value("Vessa")) > 0;
  });
}

void removeAllEnglishAssets() {
  QDir(Folders::shared().documents(u"assets/en"_s)).removeRecursively();
}

}  // namespace velora::app
