/*
 * Exercises timers, delayed calls, work queues and notifications on the two run loops. Under
 * VirtualRunLoop time passes only as advance() or settle() lets it, so most tests can compare
 * exact moments, with uptime() counting from 0. SystemRunLoop runs on real time and real threads,
 * so its test waits for results instead.
 */
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include "platform/pending_work.h"
#include "platform/system_run_loop.h"
#include "support/platform/test_platform.h"

namespace velora::platform {
namespace {

using testing::ElementsAre;

TEST(Timer, KeepsItsBeatFromTheFirstFireDateAndCanBeRedated) {
  VirtualRunLoop loop;
  std::vector<double> fired;
  Timer timer;
  timer.startAt(loop.now() + 0.25, 0.5, [&] { fired.push_back(loop.uptime()); });
  loop.advance(1);
  // At 1 s the next beat would be 1.25. The new date replaces it and the interval stays, which
  // gives 11 and 11.5, and advance() includes the moment at which it ends.
  timer.setFireDate(loop.now() + 10);
  loop.advance(10.5);
  EXPECT_THAT(fired, ElementsAre(0.25, 0.75, 11, 11.5));
}

TEST(Timer, AFirstFireDateInThePastFiresOnceAndThenJoinsTheBeat) {
  VirtualRunLoop loop;
  std::vector<double> fired;
  Timer timer;
  // The beat falls at -2.25, -1.25, -0.25, 0.75 and 1.75. The three missed ones become a single
  // call at 0, and the beat is not shifted by it.
  timer.startAt(loop.now() - 2.25, 1, [&] { fired.push_back(loop.uptime()); });
  loop.advance(2);
  EXPECT_THAT(fired, ElementsAre(0, 0.75, 1.75));
}

TEST(Timer, MayBeDestroyedByItsOwnCallback) {
  VirtualRunLoop loop;
  int fired = 0;
  auto timer = std::make_unique<Timer>();
  timer->start(1, [&] {
    timer.reset();
    // Runs after the Timer is gone and still reads a capture, so the callback itself must outlive
    // the Timer that held it.
    ++fired;
  });
  loop.advance(5);
  EXPECT_EQ(fired, 1);
}

TEST(DelayedCalls, RunInOrderAndEndWithTheirOwner) {
  VirtualRunLoop loop;
  std::string order;
  {
    DelayedCalls calls;
    calls.after(1, [&] { order += 'c'; });
    calls.after(0, [&] { order += 'a'; });
    calls.after(0, [&] { order += 'b'; });
    // Due at 3, but its owner goes at 2, so the loop reaches 4 without calling it.
    calls.after(3, [&] { order += 'x'; });
    EXPECT_EQ(order, "");
    loop.advance(2);
  }
  loop.advance(2);
  EXPECT_EQ(order, "abc");
}

TEST(VirtualRunLoop, SettlesForJustAsLongAsWorkIsUnderWay) {
  VirtualRunLoop loop;
  std::optional<PendingWork> animation(PendingWork::Kind::OnClock);
  Timer end;
  end.startOnce(0.3, [&] { animation.reset(); });
  loop.settle();
  // The work ended at 0.3, so this second call finds none under way and must leave the clock
  // alone.
  loop.settle();
  EXPECT_EQ(loop.uptime(), 0.3);
}

TEST(VirtualRunLoop, StandsStillForOutsideWorkUnlessItStalls) {
  VirtualRunLoop loop;
  std::optional<PendingWork> request(PendingWork::Kind::Outside);
  double repliedAt = -1;
  QTimer::singleShot(20, [&] {
    repliedAt = loop.uptime();
    request.reset();
  });
  // The reply comes after 20 ms of real time, during which the virtual clock stays at 0. Only then
  // do the 60 s pass.
  loop.advance(60);
  EXPECT_EQ(repliedAt, 0);

  loop.setPatience(std::chrono::milliseconds(10));
  // Nothing ever ends this request, so the clock moves on only because the patience of 10 ms runs
  // out.
  request.emplace(PendingWork::Kind::Outside);
  loop.advance(60);
  EXPECT_EQ(loop.uptime(), 120);
}

TEST(VirtualRunLoop, AtTheRealPaceWaitsAsLongAsItSaysAndDeliversQtEventsMeanwhile) {
  VirtualRunLoop loop(VirtualRunLoop::kDefaultStart, VirtualRunLoop::Pace::Real);
  std::vector<double> fired;
  Timer timer;
  timer.start(0.1, [&] { fired.push_back(loop.uptime()); });
  double deliveredAt = -1;
  // Falls between the timer's beats at 0.1 and 0.2, so a loop that slept from one timer to the
  // next would deliver it late.
  QTimer::singleShot(150, [&] { deliveredAt = loop.uptime(); });
  const auto began = std::chrono::steady_clock::now();
  loop.advance(0.45);
  const double tookSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

  EXPECT_TRUE(loop.keepsRealTime());
  EXPECT_GE(tookSec, 0.45);
  EXPECT_NEAR(loop.now() - VirtualRunLoop::kDefaultStart, tookSec, 0.05);
  ASSERT_EQ(fired.size(), 4U);
  EXPECT_GE(fired[0], 0.1);
  // Well before the end: an event is not kept waiting for the next timer.
  EXPECT_GT(deliveredAt, 0.14);
  EXPECT_LT(deliveredAt, 0.3);
}

TEST(WorkQueue, UnderTheVirtualClockRunsOnLaterTurnsAndDropsWhatWasCancelled) {
  VirtualRunLoop loop;
  std::string order;
  auto queue = std::make_unique<WorkQueue>();
  // Small letters mark the work and capitals its completion. The completion takes a later turn
  // than the work, so b runs before A.
  queue->run([&] { order += 'a'; }, [&] { order += 'A'; });
  queue->run([&] { order += 'b'; });
  EXPECT_EQ(order, "");
  loop.settle();
  queue->run([&] { order += 'x'; }, [&] { order += 'X'; });
  queue->cancelAll();
  queue->run([&] { order += 'c'; }, [&] { order += 'C'; });
  loop.settle();
  queue->compute([&] { return 'd'; }, [&](char result) { order += result; });
  // Destroying the queue drops its work just as cancelAll() does, so d never appears.
  queue.reset();
  loop.settle();
  EXPECT_EQ(order, "abAcC");
}

TEST(SystemRunLoop, RunsTimersAndBringsBackgroundResultsToTheMainThread) {
  SystemRunLoop loop;
  WorkQueue queue;
  std::vector<int> results;
  const QThread* mainThread = QThread::currentThread();
  Timer timer;
  timer.startOnce(0.01, [&] {
    for (const int number : {1, 2, 3}) {
      // A result of -1 marks a step on the wrong thread: work that ran on the main one, or a
      // result delivered elsewhere. The expected 1, 2, 3 also shows that results keep the order of
      // the requests.
      queue.compute([=] { return QThread::currentThread() == mainThread ? -1 : number; },
                    [&](int result) { results.push_back(QThread::currentThread() == mainThread ? result : -1); });
    }
  });
  while (results.size() < 3) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  EXPECT_THAT(results, ElementsAre(1, 2, 3));
}

TEST(NotificationCenter, NeverCallsAnObserverThatWentAwayDuringTheBroadcast) {
  constexpr NotificationName kName{"Name"};
  NotificationCenter center;
  std::string heard;
  Observations first;
  auto second = std::make_unique<Observations>();
  first.add(kName, [&] { heard += "replaced"; });
  // A second observer for the same name in the same Observations takes the place of the first, so
  // "replaced" is never heard. This one then destroys second in the middle of the broadcast,
  // before its turn has come.
  first.add(kName, [&](const Notification& notification) {
    heard += notification.objectAs<std::string>();
    second.reset();
  });
  second->add(kName, [&] { heard += "dead"; });
  center.post({"Other"}, std::string("other"));
  center.post(kName, std::string("first"));
  EXPECT_EQ(heard, "first");
}

}  // namespace
}  // namespace velora::platform
