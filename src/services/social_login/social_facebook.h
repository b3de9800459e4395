#pragma once

#include "services/facebook/client/facebook.h"

namespace velora::social_login {

/// A Facebook session of the social login's own. It signs in through Facebook's application or the browser alone: when
/// `authorize` answers false nothing is shown, and the login service's page takes over.
class SocialFacebook : public facebook::Facebook {
public:
  using Facebook::Facebook;

private:
  void signInWithDialog(const facebook::Parameters& /*params*/) override {}
  void addRequestParameters(facebook::Parameters& params) const override;
  void addDialogParameters(facebook::Parameters& /*params*/) const override {}
  QString imageBundle() const override;
};

}  // namespace velora::social_login
