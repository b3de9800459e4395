/*
 * Follows DebugLog into both of its outputs, the host's log and numbered files in the documents
 * folder. The current number is kept in a PersistentStore, so these tests can preset it and a
 * later run can pick it up.
 */
#include "engine/base/debug_log.h"

#include <gmock/gmock.h>

#include "engine/base/persistent_store.h"
#include "support/engine/fake_host.h"

namespace velora::engine {
namespace {

using testing::EndsWith;

TEST(DebugLog, BeginsARunWithAHeaderAndStampsLinesInLocalTime) {
  test::FakeHost host;
  // 14:03:09 UTC plus ten hours is 00:03:09. Only the line stamps use local time; the header stays
  // in UTC and goes to the file alone.
  host.timeZoneOffsetSec = 10 * 3600;
  host.advance(0.25);
  DebugLog log(host);
  log.logDebug("one");
  log.logDebug("two");

  const std::string rule = std::string(63, '-') + "\n";
  EXPECT_EQ(host.log, "00:03:09.250 | one\n00:03:09.250 | two\n");
  EXPECT_EQ(test::contentsOf(host.documentsPath("englog_000.txt")),
            rule + rule + "Run Instance Log Started Sat Jul  2 14:03:09 2011 (1309615389)\n" + rule + host.log);
}

TEST(DebugLog, CutsLongLinesAndNeedsNoFile) {
  test::FakeHost host;
  host.hostFolders.documents /= "missing";
  DebugLog(host).logDebug(std::string(300, 'x'));
  // The limit of 255 covers the stamp and the newline: 15 + 239 + 1.
  EXPECT_EQ(host.log.size(), 255U);
  EXPECT_THAT(host.log, EndsWith("x\n"));
}

TEST(DebugLog, MovesOnFromAFullFileAndKeepsTen) {
  test::FakeHost host;
  // Must be committed before the log is created, so that the run starts at file 009.
  PersistentStore numbers;
  numbers.open(host.documentsPath("englog.pdb"));
  numbers.setUInt("logNo", 9);
  numbers.commit();
  host.root.write("Documents/englog_000.txt", "oldest");
  host.root.write("Documents/englog_001.txt", "kept");

  DebugLog log(host);
  log.logDebug("first");
  // A file of exactly this size still takes one more line. The next line finds it over the limit
  // and opens 010, which gets no header, and 000 is deleted so that 001 to 010 remain.
  std::filesystem::resize_file(host.documentsPath("englog_009.txt"), 5242880);
  log.logDebug("still fits");
  log.logDebug("moved on");
  EXPECT_EQ(test::contentsOf(host.documentsPath("englog_010.txt")), "14:03:09.000 | moved on\n");
  EXPECT_FALSE(std::filesystem::exists(host.documentsPath("englog_000.txt")));
  EXPECT_TRUE(std::filesystem::exists(host.documentsPath("englog_001.txt")));

  DebugLog(host).logDebug("next run");
  EXPECT_THAT(test::contentsOf(host.documentsPath("englog_010.txt")), EndsWith("next run\n"));
}

}  // namespace
}  // namespace velora::engine
