/*
 * Exercises file access by domain and relative name, through EngineFilesystem and the
 * DeviceUtility built on it, against real folders of a fake host. The tests compare what a call
 * returns with what is on disk afterwards, since a refused operation must also leave existing
 * files as they were.
 */
#include "engine/base/engine_filesystem.h"

#include <gtest/gtest.h>

#include "engine/base/device_utility.h"
#include "support/engine/fake_host.h"
#include "support/engine/full_disk.h"

namespace velora::engine {
namespace {

// The order of the members matters: files is built from host, and utility from files.
class EngineFilesystemTest : public testing::Test {
protected:
  std::string contents(std::string_view name) const { return test::contentsOf(host.documentsPath(name)); }

  test::FakeHost host;
  EngineFilesystem files{host};
  DeviceUtility utility{files};
};

TEST_F(EngineFilesystemTest, ResolvesPathsInsideTheirDomainOnly) {
  host.root.write("Bundle/table", "x");
  // Legacy and Documents lead to the same folder. A leading slash is dropped, so "/a" stays inside
  // the domain.
  EXPECT_EQ(files.fullPath(Domain::Legacy, "a/b"), host.documentsPath("a/b"));
  EXPECT_EQ(files.fullPath(Domain::Documents, "/a"), host.documentsPath("a"));
  EXPECT_EQ(files.fullPath(Domain{6}, "a"), std::nullopt);
  // A bundle path is given only for an item that exists, whereas a documents path is given for one
  // still to be written.
  EXPECT_EQ(files.fullPath(Domain::Bundle, "missing"), std::nullopt);
  EXPECT_EQ(utility.readBundleFile("table"), ByteBuffer{'x'});
  EXPECT_TRUE(files.itemExists(Domain::Temporary, ""));

  // Bundle lies beside Documents, so both names below would leave their domain by climbing. The
  // write reports failure, and the erase must leave the table in place.
  EXPECT_FALSE(files.writeData({}, Domain::Documents, "a/../../outside"));
  files.eraseItem(Domain::Documents, "../Bundle");
  EXPECT_TRUE(files.itemExists(Domain::Bundle, "table"));
}

TEST_F(EngineFilesystemTest, LongPathsStayDistinct) {
  // Each name fits the usual limit of 255, but the whole is 401 characters. Cutting paths at some
  // shorter length would make files 1 and 2 the same.
  const std::string folder = std::string(200, 'a') + "/" + std::string(200, 'b');
  ASSERT_TRUE(utility.createDocumentsPathIfNotExists(folder));
  utility.writeDocumentsFile(folder + "/1", bytesOf("one"));
  utility.writeDocumentsFile(folder + "/2", bytesOf("two"));
  EXPECT_EQ(contents(folder + "/1"), "one");
  EXPECT_EQ(utility.readDocumentsFile(folder), std::nullopt);
}

TEST_F(EngineFilesystemTest, MovesAndCopiesNeverOverwrite) {
  host.root.write("Documents/a", "first");
  host.root.write("Documents/b", "second");
  // A missing source counts as success for a move and for a delete, and the move leaves the
  // existing target alone.
  EXPECT_TRUE(utility.moveDocumentsFile("missing", "a"));
  EXPECT_TRUE(utility.deleteDocumentsFile("missing"));
  EXPECT_FALSE(utility.moveDocumentsFile("a", "b"));
  EXPECT_FALSE(files.copyItem(Domain::Documents, "a", Domain::Documents, "b"));

  EXPECT_TRUE(files.moveItem(Domain::Documents, "a", Domain::Caches, "a"));
  EXPECT_TRUE(files.copyItem(Domain::Caches, "a", Domain::Documents, "c"));
  files.migrate();
  EXPECT_FALSE(utility.documentsFileExists("a"));
  // b kept its text, and c got that of a by way of Caches. The migration did not bring a back into
  // Documents.
  EXPECT_EQ(contents("b") + contents("c"), "secondfirst");
  EXPECT_TRUE(utility.documentsFileExists("fsleg0.mig"));
}

TEST_F(EngineFilesystemTest, HandlesKeepToTheirMode) {
  EXPECT_TRUE(files.fileHandleForWriteItem(Domain::Documents, "f").write(bytesOf("abc")));
  // Opening for writing does not truncate: X replaces the first byte of "abc" and leaves "Xbc".
  EXPECT_TRUE(files.fileHandleForWriteItem(Domain::Documents, "f").write(bytesOf("X")));

  EngineFile reader = files.fileHandleForReadItem(Domain::Documents, "f");
  // The refused write does not move the position, so the next read still starts at the first byte.
  EXPECT_FALSE(reader.write(bytesOf("no")));
  EXPECT_EQ(textOf(reader.read(1)), "X");
  EXPECT_EQ(reader.getSize(), 3U);
  EXPECT_EQ(textOf(reader.read(10)), "bc");
}

TEST_F(EngineFilesystemTest, AppendsDataAndWholeFiles) {
  const std::string large(300000, 'x');
  host.root.write("Documents/large", large);
  EXPECT_TRUE(utility.appendDocumentsFile("log", "a"));
  EXPECT_TRUE(utility.appendDocumentsFile("log", "b"));
  // The failed append must leave no part of itself behind: the log is still "ab" when the large
  // file is added.
  EXPECT_FALSE(test::onFullDisk(2, [&] { return utility.appendDocumentsFile("log", "c"); }));
  EXPECT_TRUE(utility.appendDocumentsFileWithDocumentsFile("log", "large"));
  EXPECT_FALSE(utility.appendDocumentsFileWithDocumentsFile("log", "missing"));
  // Compared inside EXPECT_TRUE, so that a failure does not print 300,000 characters.
  EXPECT_TRUE(contents("log") == "ab" + large);
}

TEST_F(EngineFilesystemTest, DiskSpaceIsZeroWhenUnknown) {
  EXPECT_GT(files.getDiskSpace(Domain::Documents).totalBytes, 0U);
  EXPECT_EQ(files.getDiskSpace(Domain::Bundle).totalBytes, 0U);
}

TEST(DeviceUtility, RoundsHalvesUpButNegativesTowardZero) {
  EXPECT_EQ(DeviceUtility::roundFloatToInteger(2.5), 3);
  EXPECT_EQ(DeviceUtility::roundFloatToInteger(2.49), 2);
  // Fits adding one half and cutting the fraction: -2.7 + 0.5 = -2.2, which becomes -2.
  EXPECT_EQ(DeviceUtility::roundFloatToInteger(-2.7), -2);
}

}  // namespace
}  // namespace velora::engine
