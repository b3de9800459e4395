/*
 * Drives ModemCalls against a mocked ModemManager on a private system bus and checks the effect at
 * two levels. The first fixture writes life cycle callbacks and call state notifications into one
 * list of words, so a single expected string checks both what came and in which order. The second
 * fixture starts a run and looks at whether a call pauses and resumes it. In both, the fake
 * changes something on the bus and the test then waits, because the change reaches ModemCalls
 * asynchronously.
 */
#include "platform/device/modem_calls.h"

#include <QDBusObjectPath>

#include "platform/device/call_center.h"
#include "platform/device/life_cycle.h"
#include "support/bus/private_bus.h"
#include "support/paths.h"
#include "support/platform/test_platform.h"
#include "tests/screens/run/run_test.h"

namespace velora::platform {
namespace {

// ModemManager's MMCallDirection and MMCallState.
constexpr int kIncoming = 1;
constexpr int kOutgoing = 2;
constexpr int kDialing = 1;
constexpr int kRingingIn = 3;
constexpr int kActive = 4;
constexpr int kTerminated = 7;

const QString kManagerPath = u"/org/freedesktop/ModemManager1"_s;

// D-Bus has a type of its own for object paths. A bare QString would travel as a plain string and
// not match what the mock's methods take.
QVariant objectPath(const QString& path) {
  return QVariant::fromValue(QDBusObjectPath(path));
}

/// A ModemManager of the test's own on a system bus of the test's own.
class FakeModemManager {
public:
  // The parameters are JSON for the mock's template. Left empty, they give a daemon that already
  // has the modem that `modem_` names at first.
  explicit FakeModemManager(const QString& parameters = {})
      : mock_(test::PrivateBus::system(), u"org.freedesktop.ModemManager1"_s,
              test::toQString(test::sourcePath("tests/platform/bus/modem_manager.py")), parameters) {}

  /// On the latest modem.
  QString addCall(int direction, int state) {
    // The reply is the new call's path, which setState() and hangUp() need to address it.
    return path(mock_.control(kManagerPath, u"AddCall"_s, {objectPath(modem_), direction, state}));
  }
  void setState(const QString& call, int state) {
    mock_.control(kManagerPath, u"SetCallState"_s, {objectPath(call), state});
  }
  /// Terminated, and then deleted, as the daemon does at the end of a call.
  void hangUp(const QString& call) {
    setState(call, kTerminated);
    mock_.control(kManagerPath, u"RemoveCall"_s, {objectPath(modem_), objectPath(call)});
  }
  // Later calls go to the new modem, because its path replaces the old one. After removeModem()
  // the stored path names nothing, so a test has to call this before it adds another call.
  void addModem() { modem_ = path(mock_.control(kManagerPath, u"AddModem"_s)); }
  void removeModem() { mock_.control(kManagerPath, u"RemoveModem"_s, {objectPath(modem_)}); }

  test::BusMock& mock() { return mock_; }

private:
  // An empty reply gives an empty path here and not a crash, since value(0) of an empty list is an
  // invalid QVariant.
  static QString path(const QVariantList& reply) { return reply.value(0).value<QDBusObjectPath>().path(); }

  test::BusMock mock_;
  // Has to match the path of the mock's first modem, because tests add calls without adding a
  // modem first.
  QString modem_ = kManagerPath + u"/Modem/0"_s;
};

// Uses a LifeCycle and a CallCenter of its own. The ModemCalls is left to the test, which thereby
// decides whether the watcher or the daemon comes first.
class ModemCallsTest : public testing::Test, public LifeCycleDelegate {
protected:
  ModemCallsTest() {
    lifeCycle_.setDelegate(this);
    observations_.add(kCallStateDidChange, [this](const Notification& notification) {
      // The number is CallState's and not ModemManager's: kRingingIn is 3 on the bus and is noted
      // as call2, kActive is 4 and is noted as call3, and a terminated call is noted as call0.
      note(u"call%1"_s.arg(static_cast<int>(notification.objectAs<CallState>())));
    });
  }

  void applicationWillResignActive() override { note("resign"); }
  void applicationDidBecomeActive() override { note("active"); }
  void applicationDidEnterBackground() override { note("background"); }
  void applicationWillEnterForeground() override { note("foreground"); }

  void note(const QString& event) { events_.append(event); }

  /// Waits for the events to end with `last`, and answers them all.
  std::string eventsUntil(const QString& last) {
    // The result of the wait is dropped on purpose: if `last` never comes, the caller's comparison
    // fails and shows what came instead.
    test::waitUntil([&] { return !events_.isEmpty() && events_.back() == last; });
    // Taking the list also empties it, so the next expectation covers only later events.
    return std::exchange(events_, {}).join(u' ').toStdString();
  }

  /// What came in a moment with nothing to wait for.
  std::string eventsAfterAWhile() {
    // The condition never holds, so the wait runs its full length and gives an unwanted event time
    // to show up.
    test::waitUntil([] { return false; }, 300);
    return std::exchange(events_, {}).join(u' ').toStdString();
  }

  // Members are built in the order of declaration, so the private bus is there before the rest of
  // the fixture and before a test's fake or watcher.
  test::PrivateBus& bus_ = test::PrivateBus::system();
  test::TestPlatform platform_;
  LifeCycle lifeCycle_;
  CallCenter center_;
  QStringList events_;
  // Declared last and so destroyed first, while the `events_` that its callbacks write to still
  // exists.
  Observations observations_;
};

TEST_F(ModemCallsTest, AnIncomingCallCoversTheApplicationUntilItEnds) {
  FakeModemManager modemManager;
  const ModemCalls calls(center_);
  EXPECT_EQ(eventsAfterAWhile(), "");

  const QString call = modemManager.addCall(kIncoming, kRingingIn);
  // The order matters: the application leaves the front before the new state is announced, and at
  // the end call0 comes before the return to the front. Answering adds only call3, as the
  // application is already covered.
  EXPECT_EQ(eventsUntil(u"call2"_s), "resign background call2");
  modemManager.setState(call, kActive);
  EXPECT_EQ(eventsUntil(u"call3"_s), "call3");
  modemManager.hangUp(call);
  EXPECT_EQ(eventsUntil(u"active"_s), "call0 foreground active");
  // Removing the call object follows its termination, and must not announce the end a second time.
  EXPECT_EQ(eventsAfterAWhile(), "");
}

TEST_F(ModemCallsTest, AnOutgoingCallCoversTheApplicationUntilItEnds) {
  FakeModemManager modemManager;
  const ModemCalls calls(center_);

  // Dialing is enough to cover the application; it does not wait for the other side to answer.
  const QString call = modemManager.addCall(kOutgoing, kDialing);
  EXPECT_EQ(eventsUntil(u"call1"_s), "resign background call1");
  modemManager.setState(call, kActive);
  EXPECT_EQ(eventsUntil(u"call3"_s), "call3");
  modemManager.hangUp(call);
  EXPECT_EQ(eventsUntil(u"active"_s), "call0 foreground active");
  EXPECT_EQ(lifeCycle_.state(), ApplicationState::Active);
}

// Neither ending passes through a terminated call: first the modem goes, then the whole service. A
// call first seen as active gives call3 alone, without resign and background, and so its end
// brings no foreground or active either.
TEST_F(ModemCallsTest, ACallEndsWithItsModemOrWithModemManager) {
  FakeModemManager modemManager;
  const ModemCalls calls(center_);

  modemManager.addCall(kOutgoing, kActive);
  EXPECT_EQ(eventsUntil(u"call3"_s), "call3");
  modemManager.removeModem();
  EXPECT_EQ(eventsUntil(u"call0"_s), "call0");

  // The first modem is gone, and addCall() needs one that exists.
  modemManager.addModem();
  modemManager.addCall(kOutgoing, kActive);
  EXPECT_EQ(eventsUntil(u"call3"_s), "call3");
  modemManager.mock().stop();
  EXPECT_EQ(eventsUntil(u"call0"_s), "call0");
}

// The watcher is built before the service is on the bus, so it has to notice the service, then a
// modem and then a call, each appearing later.
TEST_F(ModemCallsTest, WithoutModemManagerNothingHappensUntilItComes) {
  const ModemCalls calls(center_);
  EXPECT_EQ(eventsAfterAWhile(), "");

  // It starts, at first without a modem.
  FakeModemManager modemManager(u"{\"modems\": 0}"_s);
  EXPECT_EQ(eventsAfterAWhile(), "");
  modemManager.addModem();
  modemManager.addCall(kIncoming, kRingingIn);
  EXPECT_EQ(eventsUntil(u"call2"_s), "resign background call2");
}

// No signal announces this call to the watcher, which is built after it. The state has to be read
// at the start, with the same events as for a call that comes later.
TEST_F(ModemCallsTest, ACallAlreadyRingingWhenTheApplicationStartsIsFollowed) {
  FakeModemManager modemManager;
  const QString call = modemManager.addCall(kIncoming, kRingingIn);
  const ModemCalls calls(center_);
  EXPECT_EQ(eventsUntil(u"call2"_s), "resign background call2");
  modemManager.hangUp(call);
  EXPECT_EQ(eventsUntil(u"active"_s), "call0 foreground active");
}

}  // namespace
}  // namespace velora::platform

namespace velora::test {
namespace {

// Works through the shared CallCenter and LifeCycle. The setting is switched on before the test
// body and so before startRun(); a test that wants it off has to change it before starting the
// run.
class ModemCallsRunTest : public RunTest {
protected:
  void SetUp() override { set(model::kUDPauseForPhoneCall, true); }

  /// Waits for the bus, and lets the run go on a moment.
  void waitFor(const std::function<bool()>& done) {
    // A pause or a resumption is checked again by the caller after the extra moment, so a state
    // that holds only for an instant does not pass.
    EXPECT_TRUE(waitUntil(done));
    wait(1);
  }

  PrivateBus& bus_ = PrivateBus::system();
};

TEST_F(ModemCallsRunTest, AnIncomingCallPausesTheRunAndItsEndResumesIt) {
  platform::FakeModemManager modemManager;
  const platform::ModemCalls calls(platform::CallCenter::shared());
  startRun();
  wait(30);
  ASSERT_TRUE(session().running());

  const QString call = modemManager.addCall(platform::kIncoming, platform::kRingingIn);
  waitFor([&] { return !session().running(); });
  EXPECT_FALSE(session().running());
  // Answering the call is not its end: the run has to stay paused for as long as the call lasts,
  // here for another 60.
  modemManager.setState(call, platform::kActive);
  wait(60);
  EXPECT_FALSE(session().running());

  modemManager.hangUp(call);
  waitFor([&] { return session().running(); });
  EXPECT_TRUE(session().running());
  EXPECT_EQ(platform::LifeCycle::shared().state(), platform::ApplicationState::Active);
}

// Both calls fall into one run, so the second also shows that a run resumed after a call can be
// paused again.
TEST_F(ModemCallsRunTest, ACallTurnedDownOrMadeByTheRunnerPausesTheRunUntilItEnds) {
  platform::FakeModemManager modemManager;
  const platform::ModemCalls calls(platform::CallCenter::shared());
  startRun();
  wait(30);
  ASSERT_TRUE(session().running());

  for (const auto& [direction, state] :
       {std::pair{platform::kIncoming, platform::kRingingIn}, std::pair{platform::kOutgoing, platform::kDialing}}) {
    SCOPED_TRACE(direction);
    const QString call = modemManager.addCall(direction, state);
    waitFor([&] { return !session().running(); });
    EXPECT_FALSE(session().running());
    // Never answered.
    modemManager.hangUp(call);
    waitFor([&] { return session().running(); });
    EXPECT_TRUE(session().running());
    EXPECT_EQ(platform::LifeCycle::shared().state(), platform::ApplicationState::Active);
  }
}

TEST_F(ModemCallsRunTest, WithoutTheSettingACallLeavesTheRunAlone) {
  set(model::kUDPauseForPhoneCall, false);
  platform::FakeModemManager modemManager;
  const platform::ModemCalls calls(platform::CallCenter::shared());
  startRun();
  wait(30);

  const QString call = modemManager.addCall(platform::kIncoming, platform::kRingingIn);
  // The run gives no sign here, so the call centre's state shows that the call has arrived.
  // Without this wait the check could pass before the call was even known.
  waitFor([] { return platform::CallCenter::shared().state() == platform::CallState::Incoming; });
  EXPECT_TRUE(session().running());
  modemManager.hangUp(call);
  waitFor([] { return platform::CallCenter::shared().state() == platform::CallState::Disconnected; });
  EXPECT_TRUE(session().running());
}

}  // namespace
}  // namespace velora::test
