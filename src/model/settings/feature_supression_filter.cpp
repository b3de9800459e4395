/*
 * Decides whether a release's features are shown, from the user's language and the flags read from
 * a property list. English readers get every release; for others the flag decides.
 */
#include "model/settings/feature_supression_filter.h"

#include "platform/localization.h"
#include "platform/property_list.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace velora::model {

FeatureSupressionFilter::FeatureSupressionFilter()
    : FeatureSupressionFilter(platform::readPropertyList(platform::resourcePath(u"Versions.plist"_s))) {}

bool FeatureSupressionFilter::isAvailable() const {
  return isAvailableForRelease(u"3_0"_s);
}

bool FeatureSupressionFilter::isAvailableForRelease(const QString& release) const {
  return userLanguageIsEnglish() || isLimitedVersionForRelease(release);
}

bool FeatureSupressionFilter::isLimitedVersionForRelease(const QString& release) const {
  // True means open to all languages: "1" or no entry opens a release, and any other value closes
  // it.
  return !fromFile_.contains(release) || fromFile_[release].toText() == u"1";
}

bool FeatureSupressionFilter::userLanguageIsEnglish() {
  return platform::Localization::shared().preferredLanguage().startsWith(u"en");
}

}  // namespace velora::model
