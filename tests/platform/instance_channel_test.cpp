/*
 * Plays both ends of the channel in one process. The test's thread owns the InstanceChannel and
 * has to keep turning the Qt event loop for it to answer, so a hand-over made while the channel
 * lives runs on a second thread. One channel then goes through its life in order: created but not
 * open, open, and destroyed.
 */
#include "platform/instance_channel.h"

#include <future>

#include <QCoreApplication>

#include "support/platform/test_platform.h"

namespace velora::platform {
namespace {

using HandOver = InstanceChannel::HandOver;

// The lambda copies path and links, since the caller's arguments may be gone before the thread
// reads them.
std::future<HandOver> startHandOver(const QString& path, const QStringList& links) {
  return std::async(std::launch::async, [path, links] { return InstanceChannel::handOver(path, links); });
}

/// Runs the event loop until the hand-over, from another thread as from another process, is done or the turns are up.
bool awaitHandOver(std::future<HandOver>& handOver, int turns = std::numeric_limits<int>::max()) {
  for (int turn = 0; turn < turns; ++turn) {
    if (handOver.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready) {
      return true;
    }
    QCoreApplication::processEvents();
  }
  return false;
}

// The loop has to turn before get(), which would block the very thread that answers the hand-over.
HandOver handOverAside(const QString& path, const QStringList& links) {
  auto handOver = startHandOver(path, links);
  awaitHandOver(handOver);
  return handOver.get();
}

TEST(InstanceChannel, TakesTheLinksOfEachStartOnceOpenAndHangsUpOnWhatIsNone) {
  const test::TemporaryFolder folder;
  const QString path = test::toQString(folder / "instance.socket");
  // Left by an instance that died.
  folder.write("instance.socket", "");
  std::vector<QStringList> arrivals;
  auto channel = std::make_unique<InstanceChannel>(path, [&](const QStringList& links) { arrivals.push_back(links); });
  auto early = startHandOver(path, {u"velora://tag?challengeId=5"_s, u"no link"_s, u"fb1velora://authorize#a=b"_s});
  // Each turn waits up to 1 ms, so 200 turns leave a hand-over at least 0.2 s in which to be
  // wrongly answered.
  constexpr int kTurnsBeforeOpening = 200;
  EXPECT_FALSE(awaitHandOver(early, kTurnsBeforeOpening));
  EXPECT_TRUE(arrivals.empty());
  channel->open();
  awaitHandOver(early);
  EXPECT_EQ(early.get(), HandOver::Taken);

  EXPECT_EQ(handOverAside(path, {}), HandOver::Taken);
  // Far beyond the links of any start.
  EXPECT_EQ(handOverAside(path, {QString(100'000, u'x')}), HandOver::NoAnswer);
  // Three hand-overs make two arrivals: the start without links counts, while the oversized one
  // never reaches the handler.
  ASSERT_EQ(arrivals.size(), 2U);
  EXPECT_EQ(arrivals[0], QStringList({u"velora://tag?challengeId=5"_s, u"fb1velora://authorize#a=b"_s}));
  EXPECT_EQ(arrivals[1], QStringList());

  channel.reset();
  EXPECT_FALSE(std::filesystem::exists(folder / "instance.socket"));
  EXPECT_EQ(InstanceChannel::handOver(path, {}), HandOver::NoAnswer);
}

}  // namespace
}  // namespace velora::platform
