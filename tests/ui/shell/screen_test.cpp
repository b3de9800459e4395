/*
 * Drives screens, navigation stacks, modals and tabs through a real test window and checks
 * callback order, layout, lifetime, Escape and keyboard focus. Screens that write each lifecycle
 * callback into a journal shared with the fixture make the order visible, and a test reads and
 * empties that journal between steps. Most steps need settle() before their later callbacks can be
 * expected, since part of a transition runs on a later turn of the event loop.
 */
#include "support/ui/test_window.h"
#include "ui/controls/button.h"
#include "ui/shell/tab_screen.h"

namespace velora::ui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Journal = std::vector<std::string>;

// A screen that records its lifecycle callbacks as "name event" and can run an action from inside
// one of them, so that a test can act in the middle of a transition.
class NotingScreen : public Screen {
public:
  NotingScreen(const char* name, Journal& journal) : Screen(QString::fromLatin1(name)), journal_(journal) {}

  void viewDidLoad() override { note("load"); }
  void viewWillAppear(bool) override { note("willAppear"); }
  void viewDidAppear(bool) override { note("didAppear"); }
  void viewWillDisappear(bool) override { note("willDisappear"); }
  void viewDidDisappear(bool) override { note("didDisappear"); }
  Orientation orientation() const override { return turned; }

  // Read through orientation(), so a test sets it before the screen is presented.
  Orientation turned = Orientation::Portrait;
  // Actions by event name, each run once at most. A name that matches no callback, such as "tap",
  // is simply never run.
  std::map<std::string, std::function<void()>> on;

private:
  // The action is taken out of the map before it runs, so a callback that comes again, even from
  // within the action, does not repeat it. The entry is written after the action, so whatever the
  // action causes at once stands before it in the journal. The screen must still be alive when the
  // action returns, as its title and journal are read then.
  void note(const std::string& event) {
    if (const auto action = std::exchange(on[event], {})) {
      action();
    }
    journal_.push_back(title().toStdString() + " " + event);
  }

  Journal& journal_;
};

class ScreenTest : public test::WindowTest {
protected:
  std::shared_ptr<NotingScreen> make(const char* name) { return std::make_shared<NotingScreen>(name, journal); }
  // Hands over the entries and leaves the journal empty, so each expectation covers only what
  // happened since the last call.
  Journal heard() { return std::exchange(journal, {}); }

  Journal journal;
};

TEST_F(ScreenTest, WillRunsInsideTheCallAndDidOnALaterTurn) {
  NavigationStack& stack = showInStack(make("A"));
  EXPECT_THAT(heard(), ElementsAre("A load", "A willAppear", "A didAppear"));

  // The order must be the same with and without animation: even an unanimated change keeps its
  // "did" callbacks for a later turn, so callers never meet them inside present() or dismiss().
  for (const bool animated : {true, false}) {
    stack.present(make("B"), animated);
    EXPECT_THAT(heard(), ElementsAre("B load", "A willDisappear", "B willAppear"));
    settle();
    EXPECT_THAT(heard(), ElementsAre("A didDisappear", "B didAppear"));

    // The completion comes last, after both screens have heard that the change is over.
    stack.topScreen().dismiss(animated, [&] { journal.push_back("done"); });
    EXPECT_THAT(heard(), ElementsAre("B willDisappear", "A willAppear"));
    settle();
    EXPECT_THAT(heard(), ElementsAre("B didDisappear", "A didAppear", "done"));
  }
}

TEST_F(ScreenTest, ACoveredStackChangesQuietlyAndShowsItsNewTopWhenUncovered) {
  NavigationStack& stack = showInStack(make("A"));
  stack.push(make("B"));
  stack.present(make("Run"));
  settle();
  // Throws away the entries of the setup, so that the silence checked below is that of popToRoot()
  // alone.
  heard();

  stack.popToRoot();
  settle();
  EXPECT_THAT(heard(), IsEmpty());
  stack.dismiss();
  settle();
  // B is missing here too: it was already out of sight when it was popped, so it has nothing to
  // hear, and A appears straight from under the modal.
  EXPECT_THAT(heard(), ElementsAre("Run willDisappear", "A willAppear", "Run didDisappear", "A didAppear"));
  EXPECT_THAT(texts(), ElementsAre(u"A"_s));
}

TEST_F(ScreenTest, DismissingFromBelowRemovesEveryModalAndTurnsTheWindowBack) {
  Screen& home = show(make("Home"));
  const auto run = make("Run");
  const auto lock = make("Lock");
  run->turned = lock->turned = Orientation::LandscapeLeft;
  home.present(run);
  run->present(lock);
  settle();
  // The window turns to 480 by 320 for the landscape modals, and a screen's view gets 20 points
  // less in height: 300 here, and 460 of 480 once it is upright again.
  EXPECT_EQ(window.size(), QSize(480, 320));
  EXPECT_EQ(lock->view().size(), QSize(480, 300));
  EXPECT_EQ(run->presentedScreen(), lock.get());

  // The second call finds lock already dismissed and must do nothing; were it passed down to run,
  // home would be in front.
  lock->dismiss();
  lock->dismiss();
  EXPECT_EQ(window.frontScreen(), run.get());
  // Lock is presented again with no settle() after its dismissal, so the same object must be able
  // to return at once. Then home, at the bottom, takes away both modals with one call.
  run->present(lock);
  home.dismiss();
  settle();
  EXPECT_EQ(window.size(), QSize(320, 480));
  EXPECT_EQ(home.view().size(), QSize(320, 460));
  EXPECT_TRUE(home.isShowing());
  EXPECT_FALSE(run->isShowing() || lock->isShowing());
}

// Runs eight cases, four moments of leaving each on a stack and in a modal. In each one the screen
// must be released and the root must be showing again.
TEST_F(ScreenTest, AScreenMayLeaveFromAnyOfItsOwnCallbacks) {
  NavigationStack& stack = showInStack(make("A"));
  for (const char* event : {"load", "willAppear", "didAppear", "tap"}) {
    for (const bool modal : {false, true}) {
      SCOPED_TRACE(std::string(event) + (modal ? " in a modal" : " on a stack"));
      auto screen = make("B");
      const std::weak_ptr<Screen> watch = screen;
      // Holds a bare pointer, because the action is stored in the screen itself: a shared one
      // would make the screen own itself, and the weak pointer would never expire.
      const auto leave = [&, self = screen.get()] { modal ? self->dismiss() : stack.pop(); };
      screen->on[event] = leave;
      // Moved rather than copied, so that the test keeps no reference and only the stack or the
      // presentation holds the screen.
      modal ? stack.present(std::move(screen)) : stack.push(std::move(screen));
      settle();
      // Only the "tap" case gets here with a living screen, as no callback has that name. The
      // locked pointer ends with this block, before the tap, so it cannot keep the screen alive
      // past its leaving.
      if (const auto alive = watch.lock()) {
        alive->view().add<Button>({0, 0, 100, 44}, u"Leave"_s, ButtonStyle::Normal, leave);
      }
      if (!watch.expired()) {
        tap(u"Leave"_s);
      }
      EXPECT_TRUE(watch.expired());
      EXPECT_THAT(texts(), ElementsAre(u"A"_s));
      EXPECT_TRUE(stack.rootScreen().isShowing());
    }
  }
}

// The test's own pointer keeps the map screen while each round wraps it in a new stack. Its view
// is loaded once and kept, so two showings give one "load" and two "didAppear".
TEST_F(ScreenTest, AKeptScreenOutlivesItsStackAndShowsAgain) {
  Screen& home = show(make("Home"));
  const auto map = make("Map");
  map->navigationBar().setRightItem(BarItem::done([&] { map->dismiss(); }));
  for (int showing = 0; showing < 2; ++showing) {
    home.present(std::make_shared<NavigationStack>(map));
    tap(u"Done"_s);
    EXPECT_EQ(window.frontScreen(), &home);
  }
  EXPECT_EQ(std::ranges::count(journal, "Map load"), 1);
  EXPECT_EQ(std::ranges::count(journal, "Map didAppear"), 2);
}

TEST_F(ScreenTest, BackButtonEscapeAndBarItems) {
  NavigationStack& stack = showInStack(make("Runs"));
  stack.push(make("Run"));
  // The back title belongs to the screen that is returned to: it shows on Map's bar, while Run's
  // own bar still names Runs.
  stack.topScreen().setBackTitle(u"Back"_s);
  stack.push(make("Map"));
  settle();
  EXPECT_THAT(texts(), ElementsAre(u"Back"_s, u"Map"_s));
  back();
  EXPECT_THAT(texts(), ElementsAre(u"Runs"_s, u"Run"_s));

  int cancels = 0;
  stack.topScreen().navigationBar().setLeftItem(BarItem::cancel([&] { ++cancels; }));
  // A cancel item takes Escape before the stack does, so the count goes up and both screens stay.
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(stack.screens().size(), 2);
  stack.topScreen().navigationBar().setLeftItem({});
  // With the item gone, the first Escape pops to Runs. The second reaches the root, where there is
  // nothing to pop, and must change nothing.
  pressKey(Qt::Key_Escape);
  pressKey(Qt::Key_Escape);
  EXPECT_THAT(texts(), ElementsAre(u"Runs"_s));
}

// Only one item of a bar may answer Escape. The left one wins while it is there, whatever the
// order of setting, and the right one takes over once the left is removed and yields again when it
// returns.
TEST_F(ScreenTest, OneBarHasOneWayBackWhicheverSideIsSetFirst) {
  View& view = showBlank();
  QString pressed;
  const auto item = [&pressed](const QString& title, BarItem::Role role) {
    return BarItem{title, [&pressed, title] { pressed = title; }, role, {}};
  };
  // Returns the title of the item that answered; clearing it first makes an Escape that nobody
  // answers come back empty instead of repeating the last title.
  const auto escape = [&] {
    pressed.clear();
    pressKey(Qt::Key_Escape);
    return pressed;
  };
  using enum BarItem::Role;
  struct Case {
    BarItem::Role left;
    BarItem::Role right;
    // As a screen presented on its own has its "Done" answer Escape.
    bool rightSetToAnswer;
    bool leftFirst;
  };
  for (const Case& given :
       {Case{Cancel, Cancel, false, true}, Case{Cancel, Cancel, false, false}, Case{Done, Cancel, false, true},
        Case{Cancel, Done, true, false}, Case{Cancel, Done, true, true}}) {
    SCOPED_TRACE(testing::Message() << "left " << int(given.left) << ", right " << int(given.right) << ", left first "
                                    << given.leftFirst);
    auto* bar = view.add<NavigationBar>({0, 100, 320, 44});
    const auto setLeft = [&] { bar->setLeftItem(item(u"Left"_s, given.left)); };
    const auto setRight = [&] {
      BarItem right = item(u"Right"_s, given.right);
      bar->setRightItem(given.rightSetToAnswer ? std::move(right).answeringEscape() : right);
    };
    if (given.leftFirst) {
      setLeft();
      setRight();
    } else {
      setRight();
      setLeft();
    }
    EXPECT_EQ(escape(), u"Left"_s);
    bar->setLeftItem({});
    EXPECT_EQ(escape(), u"Right"_s);
    setLeft();
    EXPECT_EQ(escape(), u"Left"_s);
    // Each case adds its own bar to the same view, so the old one goes first or it could answer
    // the next case's Escape.
    bar->discard();
  }
}

TEST_F(ScreenTest, TabsLoadLazilyKeepTheirStacksAndShowBadges) {
  const auto home = std::make_shared<NavigationStack>(make("A"));
  TabScreen& tabs = show(std::make_shared<TabScreen>(std::vector<Tab>{{home, u"Home"_s}, {make("B"), u"History"_s}}));
  // No entry for B: the second tab's screen is not loaded until its tab is chosen.
  EXPECT_THAT(heard(), ElementsAre("A load", "A willAppear", "A didAppear"));
  EXPECT_EQ(home->topScreen().view().size(), QSize(320, 367));
  home->setNavigationBarHidden(true, true);
  settle();
  // Hiding the navigation bar gives its 44 points to the page: 367 + 44 = 411.
  EXPECT_EQ(home->topScreen().view().size(), QSize(320, 411));

  home->push(make("C"));
  tabs.setBadge(1, u"3"_s, u"3 runs not synced"_s);
  tap(u"History"_s);
  EXPECT_THAT(texts(), ElementsAre(u"Home"_s, u"History"_s, u"3"_s));
  // A screen reader hears what the bare number counts.
  QAccessibleInterface* tab = readerNode(QAccessible::PageTab, u"History"_s);
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->text(QAccessible::Description), u"3 runs not synced"_s);
  // The first tap comes from another tab and returns to the stack as it was left, with two
  // screens. The second hits the tab already chosen and pops the stack to its root.
  tap(u"Home"_s);
  EXPECT_EQ(home->screens().size(), 2);
  tap(u"Home"_s);
  EXPECT_EQ(home->screens().size(), 1);
}

// A screen opens on its first control below the bar, so that a screen reader starts there and Tab goes on from it:
// with its ring when a key opened it, quietly when a touch did, and then the first Tab only shows it. Going back gives
// the focus back to what opened the screen, and a tab chosen by keys keeps it.
TEST_F(ScreenTest, AScreenOpensOnItsFirstControlBelowTheBar) {
  // Filled when a screen loads, so an entry is there only after its screen has been shown. Each
  // push of B makes a new screen, and its button replaces the earlier one under the same name.
  std::map<std::string, Button*> buttons;
  const auto withButtons = [&](const char* name, std::function<void()> onFirst) {
    std::shared_ptr<NotingScreen> screen = make(name);
    screen->on["load"] = [&buttons, screen = screen.get(), name, onFirst = std::move(onFirst)] {
      const QString title = QString::fromLatin1(name);
      buttons[name] = screen->view().add<Button>({0, 20, 100, 44}, title + u" one"_s, ButtonStyle::Normal, onFirst);
      screen->view().add<Button>({0, 80, 100, 44}, title + u" two"_s);
    };
    return screen;
  };
  // Declared before it can be set, because pushB needs the stack and the stack's first screen
  // needs pushB. It is read only when the button is pressed, by which time it is set.
  NavigationStack* stack = nullptr;
  const auto pushB = [&] { stack->push(withButtons("B", {})); };
  stack = &showInStack(withButtons("A", pushB));
  EXPECT_EQ(focusedName(), u"A one"_s);
  EXPECT_FALSE(buttons["A"]->isFocusRingShown());
  pressKey(Qt::Key_Tab);
  EXPECT_EQ(focusedName(), u"A one"_s);
  EXPECT_TRUE(buttons["A"]->isFocusRingShown());

  pressKey(Qt::Key_Return);
  EXPECT_THAT(texts(), testing::Contains(u"B one"_s));
  EXPECT_EQ(focusedName(), u"B one"_s) << "past the bar's Back";
  EXPECT_TRUE(buttons["B"]->isFocusRingShown());
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(focusedName(), u"A one"_s);
  EXPECT_TRUE(buttons["A"]->isFocusRingShown());

  tap(u"A one"_s);
  EXPECT_EQ(focusedName(), u"B one"_s);
  EXPECT_FALSE(buttons["B"]->isFocusRingShown());
  pressKey(Qt::Key_Backtab);
  EXPECT_EQ(focusedName(), u"B one"_s);
  EXPECT_TRUE(buttons["B"]->isFocusRingShown());
  pressKey(Qt::Key_Tab);
  EXPECT_EQ(focusedName(), u"B two"_s);

  // A screen without controls of its own leaves the way back.
  stack->push(make("C"));
  settle();
  // The focus is on the bar's back button, which bears the title of the screen below.
  EXPECT_EQ(focusedName(), u"B"_s);
}

TEST_F(ScreenTest, ATabChosenByKeysKeepsTheFocus) {
  const auto withButton = [this](const char* name, const QString& button) {
    std::shared_ptr<NotingScreen> screen = make(name);
    screen->on["load"] = [screen = screen.get(), button] { screen->view().add<Button>({0, 20, 100, 44}, button); };
    return screen;
  };
  show(std::make_shared<TabScreen>(
      std::vector<Tab>{{withButton("A", u"Start"_s), u"Home"_s}, {withButton("B", u"Runs"_s), u"History"_s}}));
  EXPECT_EQ(focusedName(), u"Start"_s);
  // The first Backtab only shows the ring on Start; the second goes back past the first control
  // and comes round to the last tab.
  pressKey(Qt::Key_Backtab);
  pressKey(Qt::Key_Backtab);
  EXPECT_EQ(focusedName(), u"History"_s);
  pressKey(Qt::Key_Return);
  EXPECT_THAT(texts(), testing::Contains(u"Runs"_s));
  EXPECT_EQ(focusedName(), u"History"_s);
  window.endEditing();
  tap(u"Home"_s);
  EXPECT_EQ(focusedName(), u"Start"_s) << "a touch leaves no focus, and the screen takes it";
}

TEST_F(ScreenTest, TouchesWaitForTheSlideToEnd) {
  NavigationStack& stack = showInStack(make("A"));
  stack.push(make("B"));
  // Long enough for the slide to begin but not to end, so the finger must refuse the back button
  // rather than press it on the move.
  wait(0.1);
  EXPECT_THROW(finger.back(), GestureError);
}

}  // namespace
}  // namespace velora::ui
