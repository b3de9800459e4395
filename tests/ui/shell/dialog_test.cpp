#include "support/ui/test_window.h"
#include "ui/dialogs/action_sheet.h"
#include "ui/dialogs/alert.h"
#include "ui/dialogs/alert_handler.h"
#include "ui/shell/status_bar.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class DialogTest : public test::WindowTest {
protected:
  std::function<void(int)> note() {
    return [this](int index) { answers.push_back(index); };
  }

  View& root = showBlank();
  platform::Lifetime owner;
  std::vector<int> answers;
};

TEST_F(DialogTest, AnAlertCountsFromCancelAndASheetEndsWithIt) {
  for (const QString& title : {u"Cancel"_s, u"One"_s, u"Two"_s}) {
    showAlert({u"Title"_s, {}, u"Cancel"_s, {u"One"_s, u"Two"_s}}, owner, note());
    tap(title);
  }
  for (const QString& title : {u"Delete"_s, u"Keep"_s, u"Cancel"_s}) {
    showActionSheet({{}, u"Delete"_s, {u"Keep"_s}, u"Cancel"_s}, owner, note());
    tap(title);
  }
  EXPECT_THAT(answers, ElementsAre(0, 1, 2, 0, 1, 2));
}

TEST_F(DialogTest, AnAlertHandlerAnswersThoughNobodyKeepsIt) {
  for (const QString& title : {u"Yes"_s, u"No"_s}) {
    AlertHandler{u"Title"_s, {}, u"No"_s, u"Yes"_s, [this] { answers.push_back(0); }, [this] { answers.push_back(1); }}.show();
    tap(title);
  }
  EXPECT_THAT(answers, ElementsAre(1, 0));
}

TEST_F(DialogTest, TheNewestDialogHasAllTouchesAndKeys) {
  root.add<Button>({0, 0, 100, 44}, u"Behind"_s, ButtonStyle::Normal, [] { ADD_FAILURE(); });
  pressKey(Qt::Key_Tab);
  showActionSheet({{}, {}, {u"Share"_s}, u"Cancel"_s}, owner, note());
  showAlert({u"Second"_s, {}, u"OK"_s}, owner, note());
  EXPECT_FALSE(tryTap(u"Behind"_s));
  EXPECT_FALSE(shows(u"Share"_s));
  // The alert's only button has the focus, and the older dialog comes back.
  pressKey(Qt::Key_Space);
  EXPECT_TRUE(shows(u"Share"_s));
  tapAt({50, 80});
  EXPECT_THAT(answers, ElementsAre(0, 1));
}

// A window manager may make the window larger than the phone: the phone stays whole and centred, a dialog covers the
// phone alone, and both follow the window as it is resized again.
TEST_F(DialogTest, InALargerWindowThePhoneAndItsDialogsAreCentredAndTakeTouches) {
  int taps = 0;
  root.add<Button>({0, 0, 100, 44}, u"Behind"_s, ButtonStyle::Normal, [&] { ++taps; });
  window.resize(520, 580);
  settle();
  EXPECT_EQ(window.phoneFrame(), QRect(100, 50, 320, 480));
  EXPECT_EQ(window.statusBar().geometry(), QRect(100, 50, 320, theme::kStatusBarHeight));
  tap(u"Behind"_s);
  EXPECT_EQ(taps, 1);

  showAlert({u"Centred"_s, {}, u"OK"_s}, owner, note());
  View& dialog = *window.modalLayer();
  EXPECT_EQ(dialog.geometry(), window.phoneFrame());
  window.resize(360, 700);
  settle();
  EXPECT_EQ(window.phoneFrame(), QRect(20, 110, 320, 480));
  EXPECT_EQ(dialog.geometry(), window.phoneFrame());
  tap(u"OK"_s);
  EXPECT_THAT(answers, ElementsAre(0));
  EXPECT_TRUE(window.phoneFrame().contains(QRect(root.mapTo(&window, QPoint()), root.size())));
}

// Return presses the button that loses nothing: the way out, or else an alert's first answer. When the dialog has
// gone, the control whose key opened it has the focus again, or the first control where that one has gone with it.
TEST_F(DialogTest, ADialogOpensOnItsDefaultButtonAndGivesTheFocusBack) {
  auto* first = root.add<Button>({0, 0, 100, 44}, u"First"_s);
  Button* opener = root.add<Button>({0, 50, 100, 44}, u"Ask"_s);
  struct Case {
    Alert alert;
    QString focused;
  };
  const std::vector<Case> cases{
      {{u"Sure?"_s, {}, u"Cancel"_s, {u"Delete"_s}}, u"Cancel"_s},
      {{u"Update?"_s, {}, {}, {u"Yes"_s, u"Not Now"_s}, nullptr, 1}, u"Not Now"_s},
      {{u"Done"_s, {}, {}, {u"OK"_s}}, u"OK"_s},
      {{u"Which?"_s, {}, {}, {u"One"_s, u"Two"_s}}, u"One"_s},
  };
  for (const Case& c : cases) {
    opener->setFocus(Qt::TabFocusReason);
    opener->onTap = [&] { showAlert(c.alert, owner, note()); };
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focusedName(), c.focused) << c.alert.title.toStdString();
    pressKey(Qt::Key_Return);
    EXPECT_FALSE(shows(c.alert.title));
    EXPECT_EQ(focusedName(), u"Ask"_s) << c.alert.title.toStdString();
  }
  EXPECT_THAT(answers, ElementsAre(0, 1, 0, 0));
  opener->onTap = [&] { showActionSheet({{}, u"Delete"_s, {}, u"Cancel"_s}, owner, note()); };
  pressKey(Qt::Key_Return);
  EXPECT_EQ(focusedName(), u"Cancel"_s);
  pressKey(Qt::Key_Return);
  EXPECT_EQ(focusedName(), u"Ask"_s);
  EXPECT_THAT(answers, ElementsAre(0, 1, 0, 0, 1));

  opener->onTap = [&] { showAlert({u"Gone"_s, {}, u"OK"_s}, owner, [&](int) {}); };
  pressKey(Qt::Key_Return);
  opener->hide();
  pressKey(Qt::Key_Return);
  EXPECT_EQ(focusedName(), u"First"_s);
  EXPECT_TRUE(first->hasFocus());
}

// An alert that the program takes away, as what it told of has mended itself, runs what follows once it has gone and
// the control that had the focus has it again: a reader that heard the focus move after a word of it would cut that
// short.
TEST_F(DialogTest, ADialogTakenAwayRunsWhatFollowsOnceTheFocusIsBack) {
  Button* pause = root.add<Button>({0, 50, 100, 44}, u"Pause"_s);
  QPointer<Dialog> alert;
  pause->onTap = [&] { alert = showAlert({u"Accelerometer"_s, u"It stopped."_s, u"OK"_s}, owner, note()); };
  pause->setFocus(Qt::TabFocusReason);
  pressKey(Qt::Key_Return);
  ASSERT_TRUE(alert);
  ASSERT_EQ(focusedName(), u"OK"_s);
  std::vector<QString> focusedAfter;
  alert->dismiss([&] { focusedAfter.push_back(focusedName()); });
  alert->dismiss([&] { focusedAfter.push_back(u"once more"_s); });
  EXPECT_THAT(focusedAfter, IsEmpty()) << "it is still going";
  settle();
  EXPECT_FALSE(shows(u"Accelerometer"_s));
  EXPECT_THAT(focusedAfter, ElementsAre(u"Pause"_s));
  EXPECT_THAT(answers, IsEmpty());
}

// A button that hides while it waits, as a sign-in does, still gets the focus back from the alert that its answer
// brings; and after an alert that a touch opened, the focus is on the first control rather than on nothing.
TEST_F(DialogTest, TheFocusComesBackToAnOpenerThatHidMeanwhileOrElseToTheFirstControl) {
  root.add<Button>({0, 0, 100, 44}, u"First"_s);
  Button* facebook = root.add<Button>({0, 50, 100, 44}, u"Facebook"_s);
  facebook->onTap = [&] { facebook->hide(); };
  facebook->setFocus(Qt::TabFocusReason);
  pressKey(Qt::Key_Return);
  EXPECT_EQ(focusedName(), QString());
  facebook->show();
  showAlert({u"Login Failed"_s, u"No network."_s, u"OK"_s}, owner, note());
  settle();
  EXPECT_EQ(focusedName(), u"OK"_s);
  pressKey(Qt::Key_Return);
  EXPECT_EQ(focusedName(), u"Facebook"_s);
  EXPECT_TRUE(facebook->isFocusRingShown());

  facebook->onTap = [&] { showAlert({u"Login Failed"_s, u"No network."_s, u"OK"_s}, owner, note()); };
  window.endEditing();
  tap(u"Facebook"_s);
  tap(u"OK"_s);
  EXPECT_EQ(focusedName(), u"First"_s);
}

// Escape takes the way out that the dialog has: its cancel button, the button named to do nothing, its only button,
// or, for a sheet without any of them, no answer. An alert with several answers and none of them a way out waits.
TEST_F(DialogTest, EscapeTakesTheWayOut) {
  showAlert({u"Update?"_s, {}, {}, {u"Yes"_s, u"Not Now"_s}, nullptr, 1}, owner, note());
  pressKey(Qt::Key_Escape);
  showAlert({u"Done"_s, {}, {}, {u"OK"_s}}, owner, note());
  pressKey(Qt::Key_Escape);
  showActionSheet({u"Unsynced"_s, {}, {u"Sync"_s, u"Log Out"_s}}, owner, note());
  pressKey(Qt::Key_Backtab);
  EXPECT_EQ(focusedName(), u"Log Out"_s);
  shot(u"dialog_sheet_by_keys"_s);
  pressKey(Qt::Key_Escape);
  EXPECT_FALSE(shows(u"Sync"_s));
  showActionSheet({{}, u"Delete"_s, {u"Keep"_s}, u"Cancel"_s}, owner, note());
  pressKey(Qt::Key_Tab);
  pressKey(Qt::Key_Escape);
  showAlert({u"Which?"_s, {}, {}, {u"One"_s, u"Two"_s}}, owner, note());
  pressKey(Qt::Key_Escape);
  EXPECT_TRUE(shows(u"Which?"_s));
  EXPECT_THAT(answers, ElementsAre(1, 0, 2));
}

TEST_F(DialogTest, AScreenReaderReadsOnlyTheDialogYetHearsAnnouncements) {
  root.add<Button>({0, 0, 100, 44}, u"Behind"_s);
  showAlert({u"Sure?"_s, u"It cannot be undone."_s, u"No"_s, {u"Yes"_s}}, owner, note());
  settle();
  // The title names the dialog and is not read again inside it; the message is, and only there.
  EXPECT_THAT(readerNames(QAccessible::StaticText), Not(Contains(u"Sure?"_s)));
  EXPECT_THAT(readerNames(QAccessible::StaticText), Contains(u"It cannot be undone."_s));
  EXPECT_EQ(readerNodes(QAccessible::Dialog).value(0)->text(QAccessible::Description), QString());
  EXPECT_THAT(readerNames(QAccessible::Button), Not(Contains(u"Behind"_s)));
  EXPECT_THAT(readerNames(QAccessible::Button), Contains(u"Yes"_s));
  const QList<QAccessibleInterface*> dialogs = readerNodes(QAccessible::Dialog);
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_TRUE(dialogs[0]->state().modal);
  EXPECT_EQ(dialogs[0]->text(QAccessible::Name), u"Sure?"_s);
  window.announce(u"Saved"_s);
  EXPECT_EQ(announcement(), u"Saved"_s);
  tap(u"No"_s);
  EXPECT_THAT(readerNames(QAccessible::Button), Contains(u"Behind"_s));
  EXPECT_THAT(readerNodes(QAccessible::Dialog), IsEmpty());
  // Without a title, the message names it.
  showAlert({{}, u"Saved to your runs."_s, u"OK"_s}, owner, note());
  settle();
  ASSERT_EQ(readerNodes(QAccessible::Dialog).size(), 1);
  EXPECT_EQ(readerNodes(QAccessible::Dialog)[0]->text(QAccessible::Name), u"Saved to your runs."_s);
  EXPECT_THAT(readerNames(QAccessible::StaticText), Not(Contains(u"Saved to your runs."_s)));
  tap(u"OK"_s);
  // A sheet is named by its title, which it does not read again, or else for what it chooses.
  showActionSheet(
      {.title = u"This deletes your runs"_s, .destructiveTitle = u"Reset All"_s, .cancelTitle = u"Cancel"_s}, owner,
      note());
  settle();
  EXPECT_EQ(readerNodes(QAccessible::Dialog).value(0)->text(QAccessible::Name), u"This deletes your runs"_s);
  EXPECT_THAT(readerNames(QAccessible::StaticText), Not(Contains(u"This deletes your runs"_s)));
  tap(u"Cancel"_s);
  showActionSheet({.otherTitles = {u"Post"_s}, .cancelTitle = u"Cancel"_s, .spokenName = u"Share run"_s}, owner,
                  note());
  settle();
  ASSERT_EQ(readerNodes(QAccessible::Dialog).size(), 1);
  EXPECT_EQ(readerNodes(QAccessible::Dialog)[0]->text(QAccessible::Name), u"Share run"_s);
}

TEST_F(DialogTest, AnAnswerComesOnceAndNeverToAnOwnerThatIsGone) {
  showAlert({u"Sure?"_s, {}, u"No"_s, {u"Yes"_s}}, owner, note());
  settle();
  finger.tap(u"Yes"_s);
  finger.pressKey(Qt::Key_Escape);
  settle();
  const QPointer<Dialog> late = showAlert({u"Sure?"_s, {}, u"No"_s}, owner, note());
  owner.renew();
  tap(u"No"_s);
  EXPECT_THAT(answers, ElementsAre(1));
  EXPECT_TRUE(late.isNull());
}

TEST_F(DialogTest, ButtonsStayInReachUnderAnyMessage) {
  showAlert({u"Server Error"_s, u"A very long reply. "_s.repeated(300), u"OK"_s, {u"Retry"_s, u"Report"_s}});
  tap(u"OK"_s);
}

}  // namespace
}  // namespace velora::ui
