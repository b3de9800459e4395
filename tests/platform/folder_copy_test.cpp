
/*
 * Checks how recursivelyCopyContents() merges one folder into another in its two modes, using
 * files whose text tells which side they came from.
 */
#include "platform/folder_copy.h"

#include "platform/files.h"
#include "support/platform/test_platform.h"

namespace velora::platform {
namespace {

TEST(FolderCopy, MergesAndReplacesOnlyWhenAsked) {
  const test::TestPlatform platform;
  const QString from = Folders::shared().caches(u"from"_s);
  const QString to = Folders::shared().caches(u"to"_s);
  writeFileAtomically(from + u"/voice/one"_s, "new");
  writeFileAtomically(from + u"/voice/two"_s, "new");
  writeFileAtomically(to + u"/voice/one"_s, "old");

  // Leaving an existing file alone still counts as success; only a source folder that does not
  // exist makes the copy fail.
  EXPECT_TRUE(recursivelyCopyContents(from, to, CopyMode::KeepExisting));
  EXPECT_EQ(readFile(to + u"/voice/one"_s), "old");
  EXPECT_EQ(readFile(to + u"/voice/two"_s), "new");
  EXPECT_TRUE(recursivelyCopyContents(from, to, CopyMode::ReplaceExisting));
  EXPECT_EQ(readFile(to + u"/voice/one"_s), "new");
  EXPECT_FALSE(recursivelyCopyContents(from + u"/missing"_s, to, CopyMode::ReplaceExisting));
}

}  // namespace

}  // namespace velora::platform
