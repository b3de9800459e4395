/*
 * Prepares the stored settings and the run database, and answers the questions that the database
 * layer puts to the services above it. Those answers come from shared objects that are looked up
 * at each call. `Storage` can therefore be made before the services, but each answer needs its
 * service to exist by the time it is asked for.
 */
#include "app/storage.h"

#include <QImage>

#include "model/settings/settings.h"
#include "platform/folders.h"
#include "platform/text.h"
#include "platform/user_defaults.h"
#include "screens/history/list/history_controller.h"
#include "services/account/config.h"
#include "services/remote/remote_data_downloader.h"
#include "services/remote/remote_settings.h"
#include "services/sync/session.h"
#include "services/tag/tag_services.h"

namespace velora::app {
namespace {

/// Home greets a fresh installation with the sign-in screen, and an upgraded one with what is new.
void checkForFirstRun() {
  // Looks at the disk, so it has to run before the database is opened: a file made there by then
  // would count as an earlier installation's runs.
  const bool hasRuns = QFile::exists(platform::Folders::shared().documents(u"merged_model.sqlite"_s));
  if (model::previousBundleVersion().isEmpty() && !hasRuns) {
    model::setPreviousBundleVersion(u"-1"_s);
    platform::UserDefaults::standard().synchronize();
  }
}

}  // namespace

Storage::Storage() {
  model::registerDefaultSettings();
  checkForFirstRun();
  // Comes last, with the default settings registered and the first-run check done. The database is
  // given this object as its host, so `Storage` must stay where it is.
  database_.emplace(static_cast<model::RecordsHost&>(*this));
}

void Storage::clearHistoryCache() {
  screens::HistoryController::clearCache();
}

void Storage::clearTrashTalkCache() {
  // Without a cache there is nothing to clear, and no request is cancelled either.
  if (auto* cache = tag::TagTrashCache::sharedOrNull()) {
    cache->clear();
    // A reply that is still on its way would bring the deleted games back.
    tag::ChallengeRequest::sharedChallengeRequest().cancel();
  }
}

QString Storage::veloraBasepath() const {
  return account::CCConfig::sharedConfig().currentEnvironment().veloraBasepath;
}

QString Storage::pin() const {
  return sync::VLSession::session().pin();
}

QString Storage::storedMemberId() const {
  return sync::VLSession::session().upmId();
}

platform::Value Storage::remoteSetting(const QString& key) const {
  return remote::VLSettings::globalSettings().objectForKey(key);
}

bool Storage::isFileDownloaded(const QString& url) const {
  return remote::RemoteDataDownloader::fileExistsForURLString(url);
}

QImage Storage::downloadedImage(const QString& url) const {
  return remote::RemoteDataDownloader::imageForURLString(url);
}

void Storage::downloadAvatar(const QString& url) {
  using model::Person;
  // Several people may have the same avatar address, so everyone whose path equals `url` is passed
  // on, and no match gives an empty list.
  tag::AvatarDownloader::getInstance().getAvatarsForPeople(
      Person::fetch({.where = [&](const Person& person) { return person.remoteAvatarPath == url; }}));
}

}  // namespace velora::app
