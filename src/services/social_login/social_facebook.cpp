/*
 * Writes three fixed entries into the request parameters, replacing values already there under
 * those keys, and names the image bundle.
 */
#include "services/social_login/social_facebook.h"

#include "platform/text.h"

namespace velora::social_login {

void SocialFacebook::addRequestParameters(facebook::Parameters& params) const {
  params[u"format"_s] = u"json"_s;
  params[u"sdk"_s] = u"ios"_s;
  params[u"sdk_version"_s] = u"2"_s;
}

QString SocialFacebook::imageBundle() const {
  return u"SocialFacebookDialog.bundle"_s;
}

}  // namespace velora::social_login
