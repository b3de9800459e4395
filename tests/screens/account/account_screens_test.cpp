/*
 * Drives the login, registration and sync panel screens as a runner would, by taps and keys,
 * against a test server whose faults can be set. The fixture is itself the login flow's delegate
 * and writes what it is told into one list, so a test can compare the number and order of the
 * calls as well as their content. Accounts are prepared by signing in and logging out again before
 * the flow is opened.
 */
#include "model/records/person.h"
#include "model/records/workout.h"
#include "screens/account/login_navigation_controller.h"
#include "screens/account/sync_panel_view.h"
#include "screens/routes.h"
#include "services/sync/run_synchronizer.h"
#include "support/app/app_test.h"
#include "ui/shell/tab_screen.h"

namespace velora::screens {

namespace {

// The login controller is given this object as its delegate, so the fixture has to outlive the
// flows that it opens.
class AccountScreens : public test::AppTest, public CCLoginNavigationControllerDelegate {
protected:
  void SetUp() override { launch(); }

  void openLogin(const QString& email = {}) {
    const auto login = std::make_shared<CCLoginNavigationController>(this);
    login->setDefaultEmail(email);
    application->window().present(login);
    settle();
  }
  // Ctrl+A selects what the field holds, so the typing replaces it; without that the new text
  // would be added to the old.
  void fill(const QString& field, const QString& text) {
    tap(field);
    pressKey(Qt::Key_A, Qt::ControlModifier);
    type(text);
  }
  static void addRun() {
    const auto run = model::Workout::create();
    run->date = platform::Date::now();
    run->distance = 5000;
    run->duration = 1500;
    model::Workout::save();
  }

  // Two entries are added per login. The second is read from the current user and not from the
  // argument, so that user must be in place before the delegate is called.
  void loggedInWithUser(const platform::Value& user) override {
    heard << user[u"email"_s].toText() << model::Person::currentUser()->screenName();
  }
  void loginCancelled() override { heard << u"cancelled"_s; }

  QStringList heard;
};

TEST_F(AccountScreens, CreatesAnAccountOnceTheFormIsRight) {
  // This makes the name "bo" exist on the server, so registering it again below is refused as
  // taken.
  signIn(u"bo"_s);
  sync::VLSession::session().logout();
  openLogin();
  shot(u"account-choices"_s);
  tap(u"Create an Account"_s);
  shot(u"account-register"_s);
  // The newsletter's switch says what it turns, and the text beside it is not read a second time.
  const QString news = u"Send me news from Velora"_s;
  EXPECT_THAT(readerNames(QAccessible::CheckBox), testing::Contains(news));
  EXPECT_THAT(readerNames(QAccessible::StaticText), testing::Not(testing::Contains(news)));
  // No field is tapped first: the form has to open with the cursor in the screen name.
  type(u"bo"_s);
  fill(u"Email"_s, u"ada@example"_s);
  tap(u"Create Account"_s);
  EXPECT_TRUE(shows(u"Enter a valid email address."_s));
  shot(u"account-register-errors"_s);

  fill(u"Email"_s, u"ada@example.com"_s);
  fill(u"Password"_s, kPassword.toString());
  tap(u"Create Account"_s);
  // The taken name is reported once the address and the password are right; the earlier attempt
  // stopped at the address.
  EXPECT_TRUE(shows(u"This screen name is taken."_s));
  fill(u"Screen Name"_s, u"ada"_s);
  // The complaint must go as soon as the name is edited, before the form is sent again.
  EXPECT_FALSE(shows(u"This screen name is taken."_s));
  tap(u"Create Account"_s);
  EXPECT_EQ(heard, (QStringList{u"ada@example.com"_s, u"ada"_s}));
  EXPECT_FALSE(shows(u"New Account"_s));
}

TEST_F(AccountScreens, EachFieldPutRightTakesItsComplaintAwayWhileTheRunnerTypes) {
  openLogin();
  tap(u"Create an Account"_s);
  // One letter is below the minimum of two. With the address lacking a top-level domain and no
  // password, all three fields are wrong at once.
  type(u"a"_s);
  fill(u"Email"_s, u"ada@example"_s);
  tap(u"Create Account"_s);
  EXPECT_TRUE(shows(u"A screen name has 2 to 30 letters, digits, dots, dashes or underscores, and no spaces."_s));
  shot(u"account-register-screen-name"_s);

  // The complaints are shown one at a time, from the top field down. Putting one right brings up
  // the next without another tap on the button, until the form's opening text returns.
  fill(u"Screen Name"_s, u"ada_lovelace"_s);
  EXPECT_TRUE(shows(u"Enter a valid email address."_s));
  fill(u"Email"_s, u"ada@example.com"_s);
  EXPECT_TRUE(shows(u"Choose a password of at least"_s));
  shot(u"account-register-one-left"_s);
  fill(u"Password"_s, kPassword.toString());
  EXPECT_TRUE(shows(u"A screen name, an email address and a password are all you need."_s));
  shot(u"account-register-put-right"_s);

  tap(u"Create Account"_s);
  EXPECT_EQ(heard, (QStringList{u"ada@example.com"_s, u"ada_lovelace"_s}));
}

TEST_F(AccountScreens, LogsInAfterAWrongPasswordAndAFailure) {
  signIn();
  sync::VLSession::session().logout();
  openLogin(u"ada@example.com"_s);
  tap(u"Log In with Email"_s);
  // The address was filled in by openLogin, so the cursor has to be in the password already.
  type(u"wrong"_s);
  pressKey(Qt::Key_Return);
  EXPECT_TRUE(shows(u"That password is not right."_s));
  shot(u"account-login"_s);

  // The fault counts for one request: the first login after it fails and the next gets through.
  standin.server.faults().add("/account/v1.0/login", standin::Fault::ServerError, 1);
  // The right password is typed without selecting the old one, so the wrong one must have been
  // cleared or selected. After the server's failure it is not typed again, so then it must be
  // kept.
  type(kPassword.toString());
  tap(u"Log In"_s);
  EXPECT_TRUE(shows(u"Velora is having trouble."_s));
  tap(u"Log In"_s);
  EXPECT_EQ(heard, (QStringList{u"ada@example.com"_s, u"ada"_s}));
}

TEST_F(AccountScreens, TheDelegateHearsOnceOfAFlowThatEndsWithoutASignIn) {
  openLogin();
  tap(u"Cancel"_s);
  openLogin();
  // This flow is closed from outside, without its own Cancel button, and the delegate must still
  // hear of it, once.
  Routes::shared().tabBarController().dismiss();
  settle();
  EXPECT_EQ(heard, (QStringList{u"cancelled"_s, u"cancelled"_s}));
}

TEST_F(AccountScreens, ThePanelTellsHowTheUploadStands) {
  tap(u"History"_s);
  const auto expectState = [this](SyncPanelView::State state) {
    EXPECT_EQ(find<SyncPanelView>(u"syncPanel"_s)->state(), state);
    shot(u"sync-panel-%1"_s.arg(static_cast<int>(state)));
  };
  using enum SyncPanelView::State;
  addRun();
  settle();
  expectState(LoggedOut);
  signIn();
  expectState(RunsUnsynced);

  // One failure of the server must show as UnableToConnect, while the unreadable answer to the
  // upload below shows as TryAgain; both faults are used up after one request.
  standin.server.faults().add("/velora/", standin::Fault::ServerError, 1);
  tap(u"Sync Now"_s);
  expectState(UnableToConnect);
  standin.server.faults().add("/velora/velora/v2/services/app/upload", standin::Fault::Garbage, 1);
  tap(u"Try Again"_s);
  expectState(TryAgain);
  EXPECT_TRUE(shows(u"1 run not synced"_s));

  // The badge for the unsynced run is brought up to date here, so that its absence after the
  // upload means that it was taken away.
  Routes::shared().updateBadges();
  // The upload is started directly and the app is not settled until after the next check, which
  // catches the panel in the middle of it.
  sync::RunSynchronizer::sharedSynchronizer().syncRuns();
  expectState(Syncing);
  settle();
  expectState(Success);
  EXPECT_EQ(Routes::shared().tabBarController().tab(1).badge, QString());
  // The message of success goes away by itself, without a tap, within these four seconds.
  wait(4);
  expectState(Hidden);
}

}  // namespace

}  // namespace velora::screens
