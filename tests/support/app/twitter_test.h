#pragma once

#include "platform/text.h"
#include "services/twitter/twitter_engine.h"
#include "support/app/facebook_test.h"
#include "tools/standin/twitter_site.h"

namespace velora::test {

/// Adds both ends of the connection to Twitter, so that a test can share on either network.
class TwitterTest : public FacebookTest {
protected:
  static twitter::TwitterWrapper& twitterEngine() { return twitter::TwitterEngine::sharedEngine(); }
  standin::TwitterSite& twitterSite() { return standin.server.service<standin::TwitterSite>(u"twitter"_s); }
  const platform::Array& tweets() { return twitterSite().network().tweets(); }

  /// Without the pages.
  void connectTwitter() {
    const auto token = twitterSite().network().issueAccessToken(u"ada"_s);
    twitterEngine().connectToAccountWithUsername(token.username, token.key, token.secret);
  }

  /// Also waits out the second for which the screen lingers.
  void fillInTwitterPage() {
    tap(u"Username"_s);
    type(u"ada"_s);
    tap(u"Password"_s);
    type(kPassword.toString());
    tap(u"Authorize app"_s);
    wait(2);
  }
};

}  // namespace velora::test
