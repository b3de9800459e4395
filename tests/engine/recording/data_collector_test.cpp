/*
 * Pushes samples, positions and metadata into a collector and checks the bytes of its data file
 * and the lines of its log. Each record becomes a frame of one type byte, a two-byte length and
 * the payload. Frames gather in memory and reach the file when the buffer is full or when the
 * collection is saved or flushed.
 */
#include "engine/recording/data_collector.h"

#include <thread>

#include "engine/base/engine_filesystem.h"
#include "support/engine/fake_host.h"

namespace velora::engine {
namespace {

using namespace std::string_literals;

TEST(DataCollector, FramesRecordsAndLogsOneLineForEachCollection) {
  test::FakeHost host;
  const EngineFilesystem files(host);
  DataCollector collector(host, files);
  for (int sample = 0; sample < 600; ++sample) {
    collector.pushAcceleration({.timestamp = 1});
  }
  // The other 32 of the 600 frames are still in memory and are written by the save.
  EXPECT_EQ(test::contentsOf(host.documentsPath("coll.dat")).size(), 568 * 36U) << "one full buffer";

  collector.pushMetaData("field.userid", "\"7\"");
  collector.pushMetaData("field.userid", "8");
  ASSERT_TRUE(collector.saveCollection());
  ASSERT_TRUE(collector.saveCollection());

  const std::string data = test::contentsOf(host.documentsPath("coll.dat"));
  EXPECT_EQ(data.size(), 600 * 36U);
  // Starts at the last byte of the first frame. Then come type 3, length 0x21 = 33, which with the
  // 3 header bytes makes 36, and the first bytes of 1.0 as a big-endian double.
  EXPECT_EQ(data.substr(35, 6), "\x00\x03\x00\x21\x3f\xf0"s);
  const std::string log = test::contentsOf(host.documentsPath("collection/log.txt"));
  EXPECT_THAT(log, testing::HasSubstr("\trunTimeStart\n7\t \t"));
  // One heading and a line for each save, every line with 33 columns.
  EXPECT_EQ(std::ranges::count(log, '\n'), 3);
  EXPECT_EQ(std::ranges::count(log, '\t'), 3 * 32);

  collector.zap();
  EXPECT_TRUE(std::filesystem::is_empty(host.documentsPath("collection")));
}

TEST(DataCollector, RecordsFromTwoThreadsKeepWholeFrames) {
  test::FakeHost host;
  const EngineFilesystem files(host);
  DataCollector collector(host, files);
  constexpr int kEach = 1000;
  std::thread motion([&] {
    for (int sample = 0; sample < kEach; ++sample) {
      collector.pushAcceleration({.timestamp = 1});
    }
  });
  for (int fix = 0; fix < kEach; ++fix) {
    collector.pushLocation({.utcSec = 2});
  }
  motion.join();
  ASSERT_TRUE(collector.flush());

  const std::string data = test::contentsOf(host.documentsPath("coll.dat"));
  std::map<int, int> framesByType;
  // Walks from frame to frame by the stored lengths, so a single frame torn by the other thread
  // would throw off the types counted after it.
  for (std::size_t at = 0; at + 3 <= data.size();) {
    ++framesByType[data[at]];
    at += 3 + (static_cast<std::uint8_t>(data[at + 1]) << 8 | static_cast<std::uint8_t>(data[at + 2]));
  }
  EXPECT_THAT(framesByType, testing::ElementsAre(testing::Pair(3, kEach), testing::Pair(4, kEach)));
  EXPECT_EQ(data.size(), kEach * (36U + 67U));
}

}  // namespace
}  // namespace velora::engine
