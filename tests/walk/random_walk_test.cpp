// Works the whole application at random. ./check takes a short walk; for a long one:
//
//     VELORA_WALK_SEED=7 VELORA_WALK_ACTIONS=20000 build/bin/tests/walk_tests
//
// Each action is written to build/walk-SEED.log before it is done, and what was seen last is in build/shots. At the
// end the walk prints the screens and overlays that it was on, and how many actions each took, so that a part of the
// application that it never reaches shows.

#include <atomic>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include <cxxabi.h>

#include "model/settings/settings.h"
#include "services/facebook/facebook_connector.h"
#include "services/sync/session.h"
#include "services/twitter/twitter_engine.h"
#include "support/app/tag_test.h"
#include "support/paths.h"
#include "tools/standin/facebook_pages.h"
#include "tools/standin/twitter_site.h"
#include "ui/automation/inspector.h"
#include "ui/dialogs/alert.h"
#include "ui/scroll/scroll_view.h"
#include "ui/shell/navigation_stack.h"
#include "ui/shell/tab_screen.h"
#include "ui/shell/window.h"

namespace velora {
namespace {

constexpr int kDefaultActions = 1000;
// Longer than any time-out, so whatever still leaves nothing to tap by then never will.
constexpr double kStuckAfterSec = 180;
// Of real time: the slowest action, a restart, takes a second or two.
constexpr auto kHungAfter = std::chrono::seconds(120);

int settingOr(const char* variable, int fallback) {
  return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : fallback;
}

class RandomWalk : public test::TagTest {
protected:
  RandomWalk() { loop.setPatience(std::chrono::milliseconds(500)); }

  void act() {
    const std::pair<int, void (RandomWalk::*)()> actions[] = {
        {56, &RandomWalk::tapSomething},   {5, &RandomWalk::tapAnywhere},   {6, &RandomWalk::dragAnywhere},
        {4, &RandomWalk::scrollSomething}, {6, &RandomWalk::typeSomething}, {5, &RandomWalk::pressSomeKey},
        {9, &RandomWalk::letTimePass},     {3, &RandomWalk::fireEvent},     {3, &RandomWalk::spoilService},
        {1, &RandomWalk::beCheered},       {2, &RandomWalk::changeLife}};
    int lot = below(100);
    const auto* chosen = std::ranges::find_if(actions, [&](const auto& action) { return (lot -= action.first) < 0; });
    (this->*chosen->second)();
    // Sometimes the next touch comes in the middle of an animation.
    below(8) == 0 ? loop.advance(0.1) : settle();
  }

  bool isStuck() {
    const auto canGoOn = [this] {
      return !tappableViews().isEmpty() || window().findChild<QWidget*>(u"unlockSlider"_s);
    };
    if (!canGoOn()) {
      wait(kStuckAfterSec);
    }
    return !canGoOn();
  }

  const int seed = settingOr("VELORA_WALK_SEED", 1);

  /// Counts where the walk is now: the innermost screen in front, and the overlay over it if there is one.
  void noteWhere() {
    ui::Screen* screen = window().frontScreen();
    while (screen) {
      if (auto* tabs = dynamic_cast<ui::TabScreen*>(screen)) {
        screen = &tabs->selectedScreen();
      } else if (auto* stack = dynamic_cast<ui::NavigationStack*>(screen)) {
        screen = &stack->topScreen();
      } else {
        break;
      }
    }
    if (screen) {
      ++reached_[u"screen "_s + typeName(*screen)];
    }
    if (const ui::View& front = window().frontLayer(); typeName(front) != u"velora::ui::Stage") {
      ++reached_[u"overlay "_s + typeName(front)];
    }
  }

  void reportWhere() {
    QList<std::pair<int, QString>> counts;
    for (const auto& [where, count] : reached_.asKeyValueRange()) {
      counts.append({count, where});
    }
    std::ranges::sort(counts, std::greater());
    std::cout << "Seed " << seed << " was on " << counts.size() << " screens and overlays:\n";
    for (const auto& [count, where] : counts) {
      std::cout << "  " << count << ' ' << where.toStdString() << '\n';
    }
  }

private:
  template <typename T>
  static QString typeName(const T& object) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 ? name.get() : typeid(object).name());
  }

  static inline const std::array kTexts{u"ada@example.com"_s, kPassword.toString(), u"bo\n"_s,
                                        u"<&]]>\"'%@%n,;"_s,  u"Läufer 跑步 🏃"_s,   u"-1e99"_s,
                                        QString(200, u'W')};

  ui::Window& window() { return application->window(); }
  int below(int bound) { return static_cast<int>(random_() % bound); }
  QPoint anyPoint() { return {below(window().width()), below(window().height())}; }

  template <typename List>
  auto oneOf(const List& list) {
    return *std::next(std::begin(list), below(static_cast<int>(std::size(list))));
  }

  void note(const QString& action) {
    // Opened by the first action, so that a test which takes none leaves the last walk's log alone.
    if (!log_.is_open()) {
      log_.open(test::buildPath("walk-" + std::to_string(seed) + ".log"));
    }
    log_ << loop.uptime() << ' ' << action.toStdString() << std::endl;
    ++actionsBegun_;
  }

  QList<ui::View*> tappableViews() {
    QList<ui::View*> views = ui::visibleViews(window().frontLayer());
    views.removeIf([](const ui::View* view) { return !view->isTappable() || !view->isEnabled(); });
    return views;
  }

  static QString nameOf(ui::View& view) {
    return ui::visibleTexts(view).value(0, view.accessibleName() + view.objectName());
  }

  /// Mostly what has been tapped least, which leads into the corners.
  void tapSomething() {
    QList<ui::View*> views = tappableViews();
    if (views.isEmpty()) {
      // The lock screen has nothing to tap, and a random drag hardly ever slides it open: the walk would stay on it.
      if (auto* slider = window().findChild<ui::View*>(u"unlockSlider"_s); slider && below(2) == 0) {
        note(u"unlock"_s);
        const int middle = slider->height() / 2;
        finger.drag(slider->mapTo(&window(), QPoint(middle, middle)),
                    slider->mapTo(&window(), QPoint(slider->width() + middle, middle)));
      }
      return;
    }
    std::ranges::shuffle(views, random_);
    ui::View* view = below(3) == 0
                         ? views.first()
                         : *std::ranges::min_element(views, {}, [&](ui::View* each) { return taps_[nameOf(*each)]; });
    ++taps_[nameOf(*view)];
    note(u"tap "_s + nameOf(*view));
    const QRect inSight = QRect(view->mapTo(&window(), QPoint()), view->size()) & window().rect();
    finger.tapAt(inSight.center());
  }

  void tapAnywhere() {
    const QPoint point = anyPoint();
    note(u"tap at %1 %2"_s.arg(point.x()).arg(point.y()));
    below(4) == 0 ? finger.doubleTapAt(point) : finger.tapAt(point);
  }

  void dragAnywhere() {
    const QPoint from = anyPoint();
    const QPoint to = anyPoint();
    note(u"drag %1 %2 %3 %4"_s.arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()));
    below(2) == 0 ? finger.flick(from, to) : finger.drag(from, to);
  }

  /// Along the way that a list or page goes on beyond its frame: a drag from anywhere to anywhere seldom takes one far
  /// enough to bring its last rows into sight.
  void scrollSomething() {
    QList<ui::View*> views = ui::visibleViews(window().frontLayer());
    views.removeIf([](ui::View* view) {
      const auto* scroller = dynamic_cast<ui::ScrollView*>(view);
      return !scroller || !scroller->isScrollEnabled() ||
             (scroller->contentSize().height() <= scroller->height() &&
              scroller->contentSize().width() <= scroller->width());
    });
    if (views.isEmpty()) {
      dragAnywhere();
      return;
    }
    const auto* scroller = static_cast<ui::ScrollView*>(oneOf(views));
    const QRect inSight = QRect(scroller->mapTo(&window(), QPoint()), scroller->size()) & window().rect();
    if (inSight.width() < 2 || inSight.height() < 2) {
      return;
    }
    const bool across = scroller->contentSize().width() > scroller->width() &&
                        (scroller->contentSize().height() <= scroller->height() || below(2) == 0);
    const auto along = [&](int first, int length) {
      // Mostly onward, toward what has not been seen.
      const int from = below(3) == 0 ? first + below(length / 2) : first + length / 2 + below(length - length / 2);
      return std::pair(from, first + below(length));
    };
    const auto [from, to] = across ? along(inSight.left(), inSight.width()) : along(inSight.top(), inSight.height());
    const int other = across ? inSight.top() + below(inSight.height()) : inSight.left() + below(inSight.width());
    const QPoint start = across ? QPoint(from, other) : QPoint(other, from);
    const QPoint end = across ? QPoint(to, other) : QPoint(other, to);
    note(u"scroll %1 %2 %3 %4"_s.arg(start.x()).arg(start.y()).arg(end.x()).arg(end.y()));
    below(2) == 0 ? finger.flick(start, end) : finger.drag(start, end);
  }

  void typeSomething() {
    const QString text = oneOf(kTexts);
    note(u"type "_s + text);
    try {
      finger.type(text);
    } catch (const ui::GestureError&) {
      note(u"no field has the focus"_s);
    }
  }

  void pressSomeKey() {
    const Qt::Key key = oneOf(std::array{Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Return,
                                         Qt::Key_Down, Qt::Key_Right, Qt::Key_Backspace});
    note(u"key "_s + QKeySequence(key).toString());
    finger.pressKey(key);
  }

  void letTimePass() {
    const double seconds = oneOf(std::array{1, 2, 5, 20, 90, 400});
    note(u"wait %1"_s.arg(seconds));
    loop.advance(seconds);
  }

  void fireEvent() {
    const auto [begin, end] =
        oneOf(std::array{std::pair(u"background"_s, u"foreground"_s), std::pair(u"call-start"_s, u"call-end"_s),
                         std::pair(u"offline"_s, u"online"_s), std::pair(u"gps-lost"_s, u"gps-back"_s)});
    // The ends come more often, or the application would be offline or away for half of the walk.
    const QString event = below(3) == 0 ? begin : end;
    note(u"event "_s + event);
    platform::HardwareServices::fireEvent(event);
  }

  void spoilService() {
    using standin::Fault;
    const Fault fault = oneOf(std::array{Fault::Refuse, Fault::Stall, Fault::ServerError, Fault::NotFound,
                                         Fault::Garbage, Fault::CutBody, Fault::LoseReply});
    const QByteArray service = oneOf(std::array{"/", "/account", "/velora"});
    note(u"fault %1 at %2"_s.arg(static_cast<int>(fault)).arg(QString::fromLatin1(service)));
    standin.server.faults().clear();
    standin.server.faults().add(service, fault, 1 + below(3));
  }

  void changeLife() {
    if (const int lot = below(8); lot == 0) {
      note(u"restart"_s);
      restart();
    } else if (lot == 1) {
      connectNetwork();
    } else if (lot == 2) {
      update();
    } else if (lot == 3) {
      speakAnotherLanguage();
    } else if (sync::VLSession::session().loggedIn()) {
      beChallenged(below(3) == 0);
    } else {
      // Not ada: the walk types her address, and may have made her account with another password.
      const QString name = oneOf(std::array{u"bob"_s, u"cy"_s});
      note(u"sign in "_s + name);
      standin.server.faults().clear();
      platform::HardwareServices::fireEvent(u"online"_s);
      signIn(name);
    }
  }

  /// Opens as after an update from an earlier version, which shows what is new since.
  void update() {
    note(u"update"_s);
    // Older than every version with news, so that all of it shows.
    model::setPreviousBundleVersion(u"0.9"_s);
    restart();
  }

  /// Opens in another of the languages, which offers that language's voice pack until it has been downloaded.
  void speakAnotherLanguage() {
    options.language = oneOf(std::array{u"en"_s, u"de"_s, u"es"_s, u"fr"_s, u"it"_s, u"ja"_s, u"zh-Hans"_s});
    note(u"language "_s + options.language);
    restart();
  }

  /// Connects Facebook or Twitter without their login pages, on which the walk hardly ever types the right things in
  /// the right fields; so that the sharing of runs is walked too.
  void connectNetwork() {
    if (below(2) == 0) {
      note(u"connect facebook"_s);
      auto& network = standin.server.service<standin::FacebookPages>(u"facebook"_s).network();
      facebook::FacebookConnector::sharedInstance().setAccessToken(
          network.logIn(u"ada@example.com"_s, kPassword.toString()));
    } else {
      note(u"connect twitter"_s);
      const auto token =
          standin.server.service<standin::TwitterSite>(u"twitter"_s).network().issueAccessToken(u"ada"_s);
      twitter::TwitterEngine::sharedEngine().connectToAccountWithUsername(token.username, token.key, token.secret);
    }
  }

  /// A friend on another phone asks whoever is signed in here to a game of Tag, which leads to the game's screens. Or
  /// both of them have run it, the walker on another phone, by the time this one opens again: the game is over.
  void beChallenged(bool played) {
    const QString walker = sync::VLSession::session().email();
    const qint64 walkerID = sync::VLSession::session().upmId().toLongLong();
    note(played ? u"a game with dee is played"_s : u"challenged by dee"_s);
    standin.server.faults().clear();
    switchToPhone(u"dee"_s);
    if (!sync::VLSession::session().loggedIn()) {
      signIn(u"dee"_s);
    }
    // A game over time or distance ends when both have run; one of last to run may not have started yet.
    const Game game = draft(
        played ? oneOf(std::array{model::VLTagMode::Distance, model::VLTagMode::Time})
               : oneOf(std::array{model::VLTagMode::Distance, model::VLTagMode::Time, model::VLTagMode::LastToRun}),
        {walker});
    tag::postChallenge(game, *this);
    // Whether the service took it shows on the walker's phone, or doesn't.
    if (answers().contains(u"posted"_s) && played) {
      const QString id = QString::number(game->serviceID());
      uploadRun(id, 1000 + below(5000), 300 + below(1800));
      uploadRun(id, 1000 + below(5000), 300 + below(1800), walkerID);
    }
    settle();
    options.dataDir = test::toQString(folder.path());
    restart();
  }

  /// Friends answer the last run's call for cheers, if it made one. They are heard while it goes on, and listed in
  /// its summary.
  void beCheered() {
    const auto run = model::Workout::lastWorkout();
    if (!run || !run->facebookCheerRequestID.isSet()) {
      return;
    }
    const QString friendName = oneOf(std::array{u"Maya Okafor"_s, u"Kenji Mori"_s, u"Bea Fontaine"_s,
                                                u"Wilhelmina Featherstonehaugh-Cholmondeley"_s});
    note(u"cheered by "_s + friendName);
    auto& network = standin.server.service<standin::FacebookPages>(u"facebook"_s).network();
    if (below(2) == 0) {
      network.setLiked(run->facebookCheerRequestID(), friendName, below(4) != 0);
    } else {
      network.comment(run->facebookCheerRequestID(), friendName, oneOf(kTexts));
    }
  }

  std::atomic_int actionsBegun_ = 0;
  /// Ends the walk when one action has taken so long that it will never end.
  std::jthread watchdog_{[this](const std::stop_token& stop) {
    int seen = -1;
    auto since = std::chrono::steady_clock::now();
    while (!stop.stop_requested()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      if (const int begun = actionsBegun_; begun != seen) {
        seen = begun;
        since = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - since > kHungAfter) {
        std::cerr << "hung at action " << begun << " of seed " << seed << ": see the walk's log\n";
        std::abort();
      }
    }
  }};
  std::mt19937 random_{static_cast<unsigned>(seed)};
  std::ofstream log_;
  QHash<QString, int> taps_;
  QHash<QString, int> reached_;
};

TEST_F(RandomWalk, NeitherCrashesNorGetsStuck) {
  launchAsInstalled();
  for (int left = settingOr("VELORA_WALK_ACTIONS", kDefaultActions); left > 0 && !HasFailure(); --left) {
    act();
    noteWhere();
    EXPECT_FALSE(isStuck()) << texts().join(u'\n').toStdString();
  }
  shot(u"walk-%1"_s.arg(seed));
  reportWhere();
}

TEST_F(RandomWalk, TakesAnAlertWithNoWayOutForStuck) {
  launch();
  EXPECT_FALSE(isStuck());
  ui::showAlert({.title = u"Working"_s, .message = u"For ever"_s});
  settle();
  EXPECT_TRUE(isStuck());
}

}  // namespace
}  // namespace velora
