/*
 * Decides when a missing voice pack is offered and when an installed one is checked for a newer
 * version, keeping dates and flags in the user defaults so that they outlast a run.
 * `requiresLanguageForCode` picks one of the two. A check works in two stages: a HEAD request
 * compares the server's tag with the one `installLanguagePack` saved and sets a flag, and a later
 * check finds the flag and asks the user. A successful installation clears it.
 */
#include <algorithm>

#include "model/settings/settings_keys.h"
#include "platform/device/network_monitor.h"
#include "voice/cache_request_manager.h"
#include "voice/localized_asset_manager.h"
#include "voice/pack_bucket.h"
#include "voice/voice_routes.h"

namespace velora::voice {
namespace {

using platform::Date;
using platform::UserDefaults;

constexpr double kDaySec = 24 * 60 * 60;
// Packs change seldom, and an offer that was turned down should not come back at every launch.
constexpr double kUpdateCheckIntervalSec = 3 * kDaySec;
constexpr double kOfferPauseSec = 15 * kDaySec;

// A date that was not set counts as passed, so the first check is due at once.
bool hasPassed(platform::DefaultsKey dateKey) {
  const std::optional<Date> date = UserDefaults::standard().date(dateKey);
  return !date || Date::now() > *date;
}

void postponeUpdateCheck() {
  UserDefaults::standard().set(model::kUDLocalizedAssetUpdateDate, Date::now() + kUpdateCheckIntervalSec);
}

// A locale other than the one last offered is due immediately. For the same one, a dismissal must
// be on record and its pause of 15 days over.
bool isOfferDue(const QString& locale) {
  const UserDefaults& defaults = UserDefaults::standard();
  return locale != defaults.text(model::kUDLocalizedAssetNagPreviousLang) ||
         (defaults.boolean(model::kUDLocalizedAssetNagDismissed) && hasPassed(model::kUDLocalizedAssetNagDate));
}

}  // namespace

void LocalizedAssetManager::requiresLanguageForCode(const QString& code) {
  setLangCode(code);
  // For an unsupported code `locale` would answer with English, and what follows would concern the
  // wrong pack.
  if (!localizedVoiceOverAssetsSupportedForCode(code)) {
    return;
  }
  if (!CacheRequestManager::languagePackageExists(locale())) {
    if (isOfferDue(locale())) {
      displayLocalizationDownloadDialog();
    }
  } else if (hasPassed(model::kUDLocalizedAssetUpdateDate)) {
    // The next date is set before the check, so one that fails or finds no network also waits
    // three days.
    postponeUpdateCheck();
    checkUpdate();
  }
}

void LocalizedAssetManager::displayLocalizationDownloadDialog() {
  if (VoiceRoutes* routes = VoiceRoutes::sharedOrNull()) {
    // The locale is noted only when the dialog can be shown; otherwise the offer would count as
    // made.
    UserDefaults::standard().set(model::kUDLocalizedAssetNagPreviousLang, locale());
    routes->presentLanguageDownload(filenameForLanguagePack(), false);
  }
}

void LocalizedAssetManager::postponeOffer() {
  UserDefaults::standard().set(model::kUDLocalizedAssetNagDate, Date::now() + kOfferPauseSec);
  UserDefaults::standard().set(model::kUDLocalizedAssetNagDismissed, true);
  setLangCode(kDefaultLocale);
}

void LocalizedAssetManager::checkUpdate() {
  if (!platform::NetworkMonitor::shared().isOnline()) {
    return;
  }
  // The flag is left from an earlier check, so the question is asked without another request.
  if (UserDefaults::standard().boolean(model::kUDLocalizedAssetNeedToDiplayUpdateAlert)) {
    updateAvailable_ = true;
    askToUpdateAlert();
    return;
  }
  const QString fileName = filenameForLanguagePack();
  updateRequest_ = makePackRequest(fileName);
  updateRequest_->setRequestMethod("HEAD");
  // The file name is captured because the language may change before the answer comes.
  updateRequest_->onFinish = [this, fileName](const net::HTTPRequest& request) {
    finishedDownloadingVOHeader(request, fileName);
  };
  updateRequest_->startAsynchronous();
}

void LocalizedAssetManager::finishedDownloadingVOHeader(const net::HTTPRequest& request, const QString& fileName) {
  if (!request.succeeded()) {
    return;
  }
  // With "a1" saved and "a2" answered, an update is available. The saved tag lies under the pack's
  // file name, so each pack has its own.
  updateAvailable_ = QString::fromLatin1(request.responseHeader("Etag")) != UserDefaults::standard().text(fileName);
  if (updateAvailable_) {
    UserDefaults::standard().set(model::kUDLocalizedAssetNeedToDiplayUpdateAlert, true);
  }
}

void LocalizedAssetManager::askToUpdateAlert() {
  VoiceRoutes* routes = VoiceRoutes::sharedOrNull();
  if (!routes) {
    return;
  }
  // Declining moves the date but leaves the flag, so the next check that is due asks again. After
  // acceptance the flag also stays until the pack is installed, which keeps a failed download on
  // offer.
  routes->askToUpdateLanguagePack(lifetime_.guard([fileName = filenameForLanguagePack()](bool accepted) {
    if (accepted) {
      VoiceRoutes::shared().presentLanguageDownload(fileName, true);
    } else {
      postponeUpdateCheck();
    }
  }));
}

bool LocalizedAssetManager::installLanguagePack(const QString& fileName, const QByteArray& archive,
                                                const QString& entityTag) {
  // The file name says whose pack this is: `locale()` may have changed since the download began.
  const platform::Dictionary& packs = languagePacks_.toDictionary();
  // Finds the locale whose entry is this file name; an unknown name fails before anything is
  // unpacked.
  const auto pack = std::ranges::find_if(packs, [&](const auto& entry) { return entry.second.toText() == fileName; });
  if (pack == packs.end() || !CacheRequestManager::unzipData(archive, pack->first)) {
    return false;
  }
  // The tag is saved only once the pack is in place. Saved earlier, it would make the next check
  // take the old pack for the new one.
  UserDefaults::standard().set(fileName, entityTag);
  UserDefaults::standard().set(model::kUDLocalizedAssetNeedToDiplayUpdateAlert, false);
  updateAvailable_ = false;
  // The list of voices may have been read from the replaced pack.
  inRunPraisesDict_.reset();
  return true;
}

}  // namespace velora::voice
