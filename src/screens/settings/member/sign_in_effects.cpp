#include "screens/settings/member/sign_in_effects.h"

#include "model/format/url_encoding.h"
#include "model/records/person.h"
#include "model/settings/feature_supression_filter.h"
#include "model/settings/settings.h"
#include "platform/log.h"
#include "platform/text.h"
#include "screens/routes.h"
#include "services/sync/session.h"

namespace velora::screens {

using platform::UserDefaults;

void SignInEffects::apply(const platform::Value& user) {
  if (const QString url = user[u"imageUrl"_s].toText(); !url.isEmpty()) {
    storeAvatarURL(url);
  } else {
    platform::logInfo(u"Avatar not found in login response - trying check email service"_s);
    checkMailRequest_.emplace(sync::VLSession::session().email());
    checkMailRequest_->accountWithMailExists = [this](bool, const QString&, const QString& avatarURL) {
      storeAvatarURL(avatarURL);
    };
    checkMailRequest_->start();
  }
  model::setProfilePublic(user[u"visibility"_s].toText() == u"PUBLIC");
  UserDefaults::standard().set(model::kUDShouldAutoSync, true);
}

void SignInEffects::undo() {
  // A late answer would put this member's picture on the next one.
  checkMailRequest_.reset();
  UserDefaults& defaults = UserDefaults::standard();
  if (model::FeatureSupressionFilter::sharedInstance().isAvailable()) {
    defaults.remove(model::kJustLoggedInFlag);
    defaults.synchronize();
  }
  Routes::shared().deleteAllTagData();
  defaults.set(model::kUDServerRuns, 0);
  for (const platform::DefaultsKey total : {model::kUDServerDistanceTotal, model::kUDServerDurationTotal,
                                            model::kUDServerCaloriesTotal, model::KUDServerAveragePace}) {
    defaults.set(total, 0.0);
  }
  defaults.set(model::kUDFacebookMapSharingOn, false);
}

void SignInEffects::storeAvatarURL(const QString& url) const {
  const auto person = model::Person::currentUser();
  if (!person || url.isEmpty()) {
    return;
  }
  person->remoteAvatarPath = model::encodePercentEscapesStrictlyPerRFC2396(url);
  person->save();
  avatarDidChange_();
}

}  // namespace velora::screens
