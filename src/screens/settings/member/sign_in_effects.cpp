/*
 * Carries a sign-in over into the stored settings, the member's record and the sharing services,
 * and clears part of that at sign-out. The login response comes in as a loosely typed value, while
 * the network's tokens are read from the shared social login wrapper. The picture's address is
 * either in the response or is fetched by a request that this object owns, and both ways end in
 * `storeAvatarURL`. Session and current user must therefore be in place before `apply` runs.
 */
#include "screens/settings/member/sign_in_effects.h"

#include "model/format/url_encoding.h"
#include "model/records/person.h"
#include "model/settings/feature_supression_filter.h"
#include "model/settings/settings.h"
#include "platform/log.h"
#include "platform/text.h"
#include "screens/routes.h"
#include "services/facebook/facebook_connector.h"
#include "services/social_login/social_login_wrapper.h"
#include "services/sync/session.h"
#include "services/twitter/twitter_engine.h"

namespace velora::screens {

using platform::UserDefaults;

namespace {

// The token comes from the login session, but the name and id come from the provider's identity
// record.
void loginToFacebook(const platform::Value& session, const platform::Value& identity) {
  facebook::FacebookConnector::sharedInstance().setAccessToken(session[u"authToken"_s].toText());
  model::setFacebookProfileName(identity[u"firstName"_s].toText(), identity[u"lastName"_s].toText());
  model::setFacebookId(identity[u"providerUID"_s].toText());
}

// The name is stored as well as passed to the engine, and unlike Facebook the connection takes a
// token and a secret.
void loginToTwitter(const platform::Value& session, const platform::Value& identity) {
  const QString username = identity[u"nickname"_s].toText();
  UserDefaults::standard().set(twitter::kTwitterUsername, username);
  twitter::TwitterEngine::sharedEngine().connectToAccountWithUsername(username, session[u"authToken"_s].toText(),
                                                                      session[u"tokenSecret"_s].toText());
}

/// Whoever has signed in through a network can share there without a second login.
void connectSharing() {
  const auto& social = social_login::CCSharedSocialLoginWrapper();
  // Without a token or an identity there is nothing to connect, as after a sign-in that used no
  // network.
  if (social.sessionInfo()[u"authToken"_s].toText().isEmpty() || social.providerIdentity().isNull()) {
    return;
  }
  // The provider's name is lowered before the comparison, so "Facebook" and "facebook" take the
  // same branch. Any other provider leaves sharing as it was.
  if (const QString provider = social.provider().toLower(); provider == social_login::kFacebook) {
    loginToFacebook(social.sessionInfo(), social.providerIdentity());
  } else if (provider == social_login::kTwitter) {
    loginToTwitter(social.sessionInfo(), social.providerIdentity());
  }
}

}  // namespace

void SignInEffects::apply(const platform::Value& user) {
  if (const QString url = user[u"imageUrl"_s].toText(); !url.isEmpty()) {
    storeAvatarURL(url);
  } else {
    platform::logInfo(u"Avatar not found in login response - trying check email service"_s);
    // The request is a member so that it outlives this call and `undo` can drop it. A second
    // `apply` that gets here replaces the earlier request.
    checkMailRequest_.emplace(sync::VLSession::session().email());
    // The first two arguments are ignored: an answer without a picture brings an empty address,
    // which `storeAvatarURL` turns away.
    checkMailRequest_->accountWithMailExists = [this](bool, const QString&, const QString& avatarURL) {
      storeAvatarURL(avatarURL);
    };
    checkMailRequest_->start();
  }
  // Just the exact text "PUBLIC" makes the profile public; any other value makes it private.
  model::setProfilePublic(user[u"visibility"_s].toText() == u"PUBLIC");
  connectSharing();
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
  // The totals belong to the member who is leaving, so they go back to zero and do not show up
  // under the next one.
  defaults.set(model::kUDServerRuns, 0);
  for (const platform::DefaultsKey total : {model::kUDServerDistanceTotal, model::kUDServerDurationTotal,
                                            model::kUDServerCaloriesTotal, model::KUDServerAveragePace}) {
    defaults.set(total, 0.0);
  }
  defaults.set(model::kUDFacebookMapSharingOn, false);
}

// Does nothing without a current user or an address, so an existing picture is not wiped by an
// empty answer. The callback comes after the save, so a listener that reads the record finds the
// new address.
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
