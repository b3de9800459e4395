#pragma once

#include "platform/shared.h"
#include "platform/value.h"

namespace velora::model {

/// Hides the features of a release from those who do not read English, unless the release says otherwise.
class FeatureSupressionFilter : public platform::Shared<FeatureSupressionFilter> {
public:
  /// Goes by the bundled Versions.plist.
  FeatureSupressionFilter();
  /// `releases` maps a release key such as "3_0" to a flag.
  explicit FeatureSupressionFilter(platform::Value releases) : fromFile_(std::move(releases)) {}

  static FeatureSupressionFilter& sharedInstance() { return shared(); }

  /// Whether Tag is offered.
  bool isAvailable() const;
  bool isAvailableForRelease(const QString& release) const;
  /// Whether the release is open to every language, as one that is not listed is.
  bool isLimitedVersionForRelease(const QString& release) const;
  static bool userLanguageIsEnglish();

private:
  platform::Value fromFile_;
};

}  // namespace velora::model
