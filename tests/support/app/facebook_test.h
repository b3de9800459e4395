#pragma once

#include "platform/text.h"
#include "services/facebook/facebook_connector.h"
#include "support/app/app_test.h"
#include "tools/standin/facebook_pages.h"

namespace velora::test {

/// The application, and both ends of its connection to Facebook.
class FacebookTest : public AppTest {
protected:
  using AppTest::AppTest;

  static facebook::FacebookConnector& connector() { return facebook::FacebookConnector::sharedInstance(); }
  standin::FacebookNetwork& network() {
    return standin.server.service<standin::FacebookPages>(u"facebook"_s).network();
  }

  /// Without the dialog.
  void connectFacebook() { connector().setAccessToken(network().logIn(u"ada@example.com"_s, kPassword.toString())); }

  bool showsLoginPage() { return shows(u"Log in to Facebook"_s); }

  // The login page must be showing already. The address is the one `connectFacebook` uses, so a
  // test can vary only the password.
  void fillInLoginPage(const QString& password = kPassword.toString()) {
    tap(u"Email"_s);
    type(u"ada@example.com"_s);
    tap(u"Password"_s);
    type(password);
    tap(u"Log In"_s);
  }
};

}  // namespace velora::test
