#include "engine/recording/data_collector.h"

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
  EXPECT_EQ(test::contentsOf(host.documentsPath("coll.dat")).size(), 568 * 36U) << "one full buffer";

  collector.pushMetaData("field.userid", "\"7\"");
  collector.pushMetaData("field.userid", "8");
  ASSERT_TRUE(collector.saveCollection());
  ASSERT_TRUE(collector.saveCollection());

  const std::string data = test::contentsOf(host.documentsPath("coll.dat"));
  EXPECT_EQ(data.size(), 600 * 36U);
  EXPECT_EQ(data.substr(35, 6), "\x00\x03\x00\x21\x3f\xf0"s);
  const std::string log = test::contentsOf(host.documentsPath("collection/log.txt"));
  EXPECT_THAT(log, testing::HasSubstr("\trunTimeStart\n7\t \t"));
  EXPECT_EQ(std::ranges::count(log, '\n'), 3);
  EXPECT_EQ(std::ranges::count(log, '\t'), 3 * 32);

  collector.zap();
  EXPECT_TRUE(std::filesystem::is_empty(host.documentsPath("collection")));
}

}  // namespace
}  // namespace velora::engine
