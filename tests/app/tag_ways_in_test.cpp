#include "platform/device/push_notifications.h"
#include "platform/device/url_gateway.h"
#include "support/app/tag_test.h"

namespace velora::app {
namespace {

using platform::Dictionary;

class TagWaysIn : public test::TagTest {
protected:
  TagWaysIn() {
    become(u"ada"_s);
    id_ = post(draft(model::VLTagMode::Time, {u"bob@example.com"_s}));
    become(u"bob"_s);
    tap(u"Home"_s);
  }

  /// Answers whether the game's screen came up, and goes back from it.
  bool opensTheGame() {
    settle();
    const bool opened = shows(u"Accept by Running"_s);
    if (opened) {
      back();
    }
    return opened;
  }

  QString id_;
};

TEST_F(TagWaysIn, APushOrALinkOpensTheGameOrTheDoorToIt) {
  auto& push = platform::PushNotifications::shared();
  push.deliver(Dictionary{{u"custom"_s, Dictionary{{u"challenge_id"_s, id_.toLongLong()}}}});
  EXPECT_TRUE(opensTheGame());
  push.deliver(Dictionary{{u"custom"_s, Dictionary{{u"challenge_id"_s, id_}}}});
  EXPECT_TRUE(opensTheGame());
  push.deliver(Dictionary{{u"aps"_s, Dictionary{{u"alert"_s, u"Hello"_s}}}});
  EXPECT_FALSE(opensTheGame());

  const auto& links = platform::UrlGateway::shared();
  EXPECT_TRUE(links.receive(QUrl(u"velora://tag?challengeId="_s + id_)));
  EXPECT_TRUE(opensTheGame());
  EXPECT_FALSE(links.receive(QUrl(u"velora://tag?challenge=1"_s)));
  EXPECT_FALSE(opensTheGame());
  EXPECT_TRUE(shows(u"Start a New Run"_s));
  // Opened by the link, as the desktop starts it.
  options.links = {u"velora://tag?challengeId="_s + id_};
  restart();
  EXPECT_TRUE(opensTheGame());
  options.links = {};
  restart();

  // Signed out, the door to the game comes up instead.
  sync::VLSession::session().logout();
  settle();
  push.deliver(Dictionary{{u"custom"_s, Dictionary{{u"challenge_id"_s, id_}}}});
  settle();
  EXPECT_TRUE(shows(u"Find your invite"_s));
  EXPECT_FALSE(shows(u"Accept by Running"_s));
}

}  // namespace
}  // namespace velora::app
