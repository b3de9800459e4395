/*
 * Opens Facebook dialogs on small local pages and checks how they end, how they load and where the
 * focus goes. One page forwards at once to an address chosen by the test, and that address decides
 * the ending; the other stays until the dialog is closed. The fixture is the dialogs' delegate and
 * appends every ending to one list, so a dialog that reported twice would leave an extra entry.
 * open() suits dialogs that finish by themselves, while tests of the lasting page call dialog()
 * directly.
 */
#include "support/app/facebook_test.h"
#include "ui/web/web_view.h"

namespace velora::facebook {
namespace {

using testing::ElementsAre;

/// A dialog page that goes at once to the address in its parameter "to".
class Forwarder : public standin::Service {
  standin::Response handle(const standin::Request& request) override {
    return standin::Response::redirect(request.parameter(u"to"_s).toUtf8());
  }
};

/// A page that stays.
class Page : public standin::Service {
  standin::Response handle(const standin::Request& /*request*/) override {
    // The title is what the screen reader check looks for, and the link gives the page something
    // that can take the focus.
    return {.contentType = "text/html", .body = "<title>Say hello</title><p>Hello <a href=/page>again</a>"};
  }
};

class DialogTest : public test::AppTest, public FacebookDialogDelegate {
protected:
  DialogTest() {
    launch();
    standin.server.mount<Forwarder>(u"facebook"_s);
    standin.server.mount<Page>(u"page"_s);
  }

  void open(const QString& action, const QString& lastAddress) {
    FacebookConnector::sharedInstance().facebook().dialog(action, {{u"to"_s, lastAddress}}, this);
    settle();
    wait(1);
  }

  void dialogDidComplete(FacebookDialog&) override { endings.emplace_back("completed"); }
  void dialogDidNotComplete(FacebookDialog&) override { endings.emplace_back("cancelled"); }
  void dialogDidFailWithError(FacebookDialog&, const FacebookError& error) override {
    endings.push_back(std::to_string(error.code) + ' ' + error.description().toStdString());
  }

  std::vector<std::string> endings;
};

TEST_F(DialogTest, EndsOnceAsItsLastAddressSays) {
  open(u"feed"_s, u"fbconnect://success?post_id=1"_s);
  open(u"feed"_s, u"fbconnect://cancel"_s);
  // An error code turns a cancel address into a failure, and the message is unescaped: No%20way
  // becomes "No way".
  open(u"feed"_s, u"fbconnect://cancel?error_code=4201&error_msg=No%20way"_s);
  EXPECT_THAT(endings, ElementsAre("completed", "cancelled", "4201 No way"));
}

TEST_F(DialogTest, ALoginAlwaysAnswersAndItsTokenLastsAsLongAsItIsTold) {
  FacebookConnector& connector = FacebookConnector::sharedInstance();
  connector.logout();
  int refusals = 0;
  platform::Observations observations;
  observations.add(kDidNotLogin, [&] { ++refusals; });
  // A sign-in that ends in an error is still announced, and only once, so whoever waits for it
  // gets an answer.
  open(u"oauth"_s, u"fbconnect://cancel?error_code=1"_s);
  EXPECT_EQ(refusals, 1);

  // The stand-in would refuse these tokens, and the connector would then drop them.
  standin.server.faults().add("/facebook-graph", standin::Fault::ServerError);
  // Without expires_in the token has no end.
  open(u"oauth"_s, u"fbconnect://success#access_token=a"_s);
  EXPECT_TRUE(connector.isSessionValid());
  open(u"oauth"_s, u"fbconnect://success#access_token=b&expires_in=60"_s);
  EXPECT_TRUE(connector.isSessionValid());
  // open() has already used up at least one second, so this wait goes past the 60 seconds granted.
  wait(60);
  EXPECT_FALSE(connector.isSessionValid());
  // A token set directly must not inherit the time limit of the one before it, which has just run
  // out.
  connector.setAccessToken(u"c"_s);
  EXPECT_TRUE(connector.isSessionValid());
}

TEST_F(DialogTest, ItsPageIsMadeOnceTheFrameHasStoppedBouncing) {
  // The browser's surface would keep a shrunken copy of the frame drawn under it while the frame was scaled.
  const QString stays = standin.server.address() + u"/page"_s;
  FacebookConnector::sharedInstance().facebook().dialog(u"feed"_s, {{u"to"_s, stays}}, this);
  ui::WebView* page = nullptr;
  for (QWidget* view : ui::Window::current()->findChildren<QWidget*>()) {
    page = page ? page : dynamic_cast<ui::WebView*>(view);
  }
  ASSERT_NE(page, nullptr);
  // The frame is still moving at this point: the web view exists but has been given no address.
  // Loading starts by the time settle() returns.
  loop.advance(0.25);
  EXPECT_FALSE(page->isLoading());
  EXPECT_TRUE(page->url().isEmpty());
  settle();
  EXPECT_TRUE(shows(u"Hello"_s));
  EXPECT_THAT(endings, testing::IsEmpty());
}

TEST_F(DialogTest, TakesTheFocusByItsTitleAndEscapeFromItsPageGivesItBack) {
  pressKey(Qt::Key_Tab);
  const QString before = focusedName();
  // With no focus at the start, the last comparison could succeed by matching two empty names.
  ASSERT_FALSE(before.isEmpty());
  FacebookConnector::sharedInstance().facebook().dialog(u"feed"_s, {{u"to"_s, standin.server.address() + u"/page"_s}},
                                                        this);
  settle();
  EXPECT_NE(readerNode(QAccessible::Dialog, u"Say hello"_s), nullptr);
  EXPECT_EQ(focusedName(), u"Close"_s);

  pressKey(Qt::Key_Tab);
  wait(0.2);
  EXPECT_NE(focusedName(), u"Close"_s);
  // Pressed while the focus is inside the page, so the key has to reach the dialog from there.
  pressKey(Qt::Key_Escape);
  wait(1);
  EXPECT_THAT(endings, ElementsAre("cancelled"));
  EXPECT_EQ(focusedName(), before);
}

}  // namespace
}  // namespace velora::facebook
