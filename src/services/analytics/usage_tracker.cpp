/*
 * Collects variables by name and turns them into one queued request per call of `track`. For each
 * hit the overrides are applied first, then the delegate may change variables, then defaults and
 * link fields are filled in and the query is built. Afterwards the overridden state is restored
 * and the variables that belong to a single hit are removed. `trackLink`, `trackLight` and the
 * media tracker are ways of filling in variables before the same path.
 */
#include "services/analytics/usage_tracker.h"

#include "platform/localization.h"
#include "platform/property_list.h"
#include "platform/random_source.h"
#include "platform/resources.h"
#include "services/analytics/usage_tracker_media.h"

namespace velora::analytics {
namespace {

using namespace var;
using platform::stringWithFormat;

constexpr int kCacheBusterRange = 100'000'000;
const QString kDefaultCharSet = u"UTF-8"_s;
const QString kDefaultCollectionDomain = u"analytics.velora.invalid"_s;

// Marks a variable as deliberately cleared, because an empty text alone means "leave as it is" in
// overrides.
QString clearMarker(const QString& name) {
  return u'!' + name;
}

}  // namespace

UsageTracker::UsageTracker(platform::DeviceFacts device)
    : device_(std::move(device)), media_(std::make_unique<UsageTrackerMedia>(*this)) {
  platform::logInfo(stringWithFormat(u"Usage Tracker Library compile time = %@ %@"_s, __DATE__, __TIME__));
  // The default ID and user agent read `device_`, which is initialized before this body runs.
  setAccountVar(kVisitorID, getDefaultVisitorID());
  setAccountVar(kUserAgent, getDefaultUserAgent());
  setAccountVar(kCharSet, kDefaultCharSet);
}

// Defined here because the header only declares UsageTrackerMedia, and `unique_ptr` needs the
// complete type to delete it.
UsageTracker::~UsageTracker() = default;

// Removing on empty keeps a rule that the other methods rely on: `accountVars_.contains` is true
// only for variables that have a value.
void UsageTracker::setAccountVar(const QString& name, const QString& value) {
  if (value.isEmpty()) {
    accountVars_.remove(name);
  } else {
    accountVars_[name] = value;
  }
}

void UsageTracker::clearVars() {
  const QStringList cleared = {kChannel, kEvents, kPurchaseID, kTransactionID, kProducts, kState, kZip, kCampaign};
  for (const QString& name : accountVarList()) {
    if (cleared.contains(name) || !familyOf(name).isEmpty()) {
      accountVars_.remove(name);
    }
  }
}

// The time is taken before the backup because it may set kTimestamp. Changes that the delegate
// makes to listed variables are rolled back when there are overrides; without overrides there is
// no backup and they last.
void UsageTracker::track(const Overrides& overrides) {
  const QString cacheBuster = u"s%1"_s.arg(platform::RandomSource::shared().below(kCacheBusterRange) + 1);
  const QString hitTime = u"t="_s + escape(getFormattedTimestamp());
  const Overrides backup = overrides.empty() ? Overrides() : variableOverridesBuild();
  variableOverridesApply(overrides);
  if (usePlugins && delegate) {
    delegate->usageTrackerDoPlugins(*this);
  }
  validateRequiredRequestVariables();
  // Without an account only the request is skipped; the restore and the clearing below still run.
  if (accountVars_.contains(kAccount)) {
    handleLinkTracking();
    handleTechnology();
    makeRequest(cacheBuster, hitTime + getQueryString());
  }
  variableOverridesApply(backup);
  // Has to follow the restore: `trackLink` and `trackLight` set their variables before the backup
  // is taken, so restoring could bring them back for the next hit.
  for (const QString& name : {kReferrer, kPe, kPev1, kPev2, kPev3, kLinkURL, kLinkName, kLinkType, kLightProfileID,
                              kRetrieveLightProfiles, kDeleteLightProfiles}) {
    accountVars_.remove(name);
  }
}

void UsageTracker::trackLink(const QString& url, const QString& linkType, const QString& linkName,
                             const Overrides& overrides) {
  setAccountVar(kLinkURL, url);
  setAccountVar(kLinkType, linkType);
  setAccountVar(kLinkName, linkName);
  track(overrides);
}

// Zero unsets a setting, which also removes a value left by an earlier light hit.
void UsageTracker::trackLight(const QString& profileID, int storeForSeconds, int incrementBy,
                              const Overrides& overrides) {
  setAccountVar(kLightProfileID, profileID);
  setAccountVar(kLightStoreForSeconds, storeForSeconds ? QString::number(storeForSeconds) : QString());
  setAccountVar(kLightIncrementBy, incrementBy ? QString::number(incrementBy) : QString());
  track(overrides);
}

QString UsageTracker::getApplicationID() {
  return u"Velora/"_s + platform::bundleVersion();
}

// For example, "AB-12" becomes "AB012".
QString UsageTracker::getDefaultVisitorID() const {
  return QString(device_.uniqueIdentifier).replace(u'-', u'0');
}

QString UsageTracker::getDefaultUserAgent() const {
  return stringWithFormat(u"Mozilla/5.0 (%@; U; CPU iPhone OS %@ like Mac OS X; %@) %@"_s, device_.model,
                          QString(device_.systemVersion).replace(u'.', u'_'),
                          platform::currentLocale().name().replace(u'_', u'-'), getApplicationID());
}

// Also sets kTimestamp when tracking offline or when the time is fixed, so it must run before the
// query is built.
QString UsageTracker::getFormattedTimestamp() {
  const auto date = timestamp ? platform::Date::since1970(static_cast<double>(timestamp)) : platform::Date::now();
  if (trackOffline || timestamp) {
    setAccountVar(kTimestamp, QString::number(static_cast<qint64>(date.secondsSince1970())));
  }
  return formattedTimestamp(date);
}

// Records absent variables as well, each with its "!name" marker, so that applying the backup
// removes what the overrides added. Only names in the two lists are covered.
UsageTracker::Overrides UsageTracker::variableOverridesBuild() const {
  Overrides backup;
  for (const QString& name : accountVarList() + accountConfigList()) {
    if (accountVars_.contains(name)) {
      backup[name] = accountVar(name);
    } else {
      backup[clearMarker(name)] = "1";
    }
  }
  return backup;
}

void UsageTracker::variableOverridesApply(const Overrides& overrides) {
  if (overrides.empty()) {
    return;
  }
  for (const QString& name : accountVarList() + accountConfigList()) {
    platform::Value value = valueForKey(overrides, name);
    // Variables hold text only, so a dictionary is stored as a property list and parsed again by
    // `mergeVariableInto`.
    if (value.isDictionary() && (name == kContextData || name == kRetrieveLightData)) {
      value = QString::fromUtf8(serializePropertyList(value));
    }
    // Null passes on, because a "!name" marker may still ask for the variable to be cleared.
    // Values of other types are ignored.
    if (!value.isNull() && !value.isText()) {
      continue;
    }
    // A given text wins over a marker for the same name. With neither, the variable keeps its
    // value.
    if (!value.toText().isEmpty() || !valueForKey(overrides, clearMarker(name)).toText().isEmpty()) {
      setAccountVar(name, value.toText());
    }
  }
}

// Runs after the overrides and the delegate, since either may have unset one of these.
void UsageTracker::validateRequiredRequestVariables() {
  setAccountVar(kUserAgent, accountVars_.value(kUserAgent, getDefaultUserAgent()));
  setAccountVar(kVisitorID, accountVars_.value(kVisitorID, getDefaultVisitorID()));
  setAccountVar(kCharSet, accountVars_.value(kCharSet, kDefaultCharSet));
  if (!accountVars_.contains(kPageName) && !accountVars_.contains(kPageURL)) {
    setAccountVar(kPageName, getApplicationID());
  }
}

// Needs a type, and a URL or a name. "D" gives "lnk_d", and a type other than d or e gives
// "lnk_o". Otherwise a kPe that came from overrides stays untouched.
void UsageTracker::handleLinkTracking() {
  const QString type = accountVar(kLinkType).toLower();
  const QString url = accountVar(kLinkURL);
  if (type.isEmpty() || (url.isEmpty() && !accountVars_.contains(kLinkName))) {
    return;
  }
  setAccountVar(kPe, u"lnk_"_s + (type == u"d" || type == u"e" ? type : u"o"_s));
  // Escaped here because `wireValue` sends the pev variables unchanged. Unless the query is to be
  // kept, "file.zip?x=1" is cut to "file.zip".
  setAccountVar(kPev1, escape(linkLeaveQueryString ? url : url.section(u'?', 0, 0)));
  setAccountVar(kPev2, escape(accountVar(kLinkName)));
}

// Overwrites what overrides or the delegate have set, since it runs after both.
void UsageTracker::handleTechnology() {
  // The phone's screen in points, whatever the display that it is scaled to.
  setAccountVar(kResolution, u"320x480"_s);
  setAccountVar(kColorDepth, u"24"_s);
}

// Entries merged from the two variables stay in the public maps and go out with later hits. On a
// light profile hit the light data is neither merged nor removed here.
QString UsageTracker::getQueryString() {
  const bool takesLightData = !accountVars_.contains(kLightProfileID);
  if (takesLightData) {
    mergeVariableInto(retrieveLightData, kRetrieveLightData);
  }
  mergeVariableInto(contextData, kContextData);
  const QString query = queryString(accountVars_, contextData, retrieveLightData, trackOffline);
  if (takesLightData) {
    accountVars_.remove(kRetrieveLightData);
  }
  accountVars_.remove(kContextData);
  return query;
}

// An entry replaces one with the same key and leaves the others alone. Text that cannot be parsed
// is treated as a null value.
void UsageTracker::mergeVariableInto(ContextData& data, const QString& name) const {
  const platform::Value entries = platform::parsePropertyList(accountVar(name).toUtf8()).value_or(platform::Value());
  for (const auto& [key, value] : entries.toDictionary()) {
    data[key] = value.toText();
  }
}

// A configured server wins; the secure one counts only with `ssl` on and the plain one set as
// well. Otherwise the host is built from the namespace or the first account, so "my_app.one,other"
// gives "my-app-one", followed by "112" unless the data center is "dc2" or "122".
QString UsageTracker::server() const {
  if (accountVars_.contains(kTrackingServer)) {
    return accountVar(ssl && accountVars_.contains(kTrackingServerSecure) ? kTrackingServerSecure : kTrackingServer);
  }
  const QString firstAccount = accountVar(kAccount).section(u',', 0, 0).replace(u'_', u'-').replace(u'.', u'-');
  const QString dc = accountVar(kDc).toLower();
  return stringWithFormat(u"%@.%@.%@"_s, accountVars_.value(kVisitorNamespace, firstAccount),
                          dc == u"dc2" || dc == u"122" ? "122" : "112", kDefaultCollectionDomain);
}

// The query begins with "t=" and has no leading "&", so the format supplies the one in front of
// it.
void UsageTracker::makeRequest(const QString& cacheBuster, const QString& query) {
  enqueue({stringWithFormat(u"%@://%@/b/ss/%@/0/%@/%@?AQB=1&ndh=1&%@&AQE=1"_s, ssl ? "https" : "http", server(),
                            accountVar(kAccount), kVersion.toString(), cacheBuster, query),
           accountVar(kUserAgent)});
}

}  // namespace velora::analytics
