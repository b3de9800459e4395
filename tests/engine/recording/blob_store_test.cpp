/*
 * Exercises a store that keeps each blob as a file named by its key in one folder. Tests write
 * through the store, then look at the folder directly or boot a second store on it, which shows
 * what is really on disk and not just in the first store's list. Failed writes, odd keys and a
 * folder that cannot be made must leave existing files as they were.
 */
#include "engine/recording/blob_store.h"

#include <gmock/gmock.h>

#include "engine/base/engine_filesystem.h"
#include "support/engine/fake_host.h"
#include "support/engine/full_disk.h"

namespace velora::engine {
namespace {

using testing::ElementsAre;

class BlobStoreTest : public testing::Test {
protected:
  // The fraction shows that keys drop part seconds and do not round up.
  test::FakeHost host{0x4e0f1c2a + 0.9};
  EngineFilesystem files{host};
  BlobStore store{host, files, "ar/md"};
  const ByteBuffer blob{1, 2, 3};
};

TEST_F(BlobStoreTest, KeysAreTheTimeRaisedUntilFree) {
  // Asking for a key does not reserve it, so the first blob created next gets the same one.
  EXPECT_EQ(store.createUniqueKey(), "4e0f1c2a");
  EXPECT_EQ(store.createFromData(blob), "4e0f1c2a");
  EXPECT_EQ(store.createFromData(blob), "4e0f1c2b");
  EXPECT_EQ(store.keyAtIndex(1), "4e0f1c2b");
  EXPECT_EQ(store.keyAtIndex(2), std::nullopt);
}

TEST_F(BlobStoreTest, StoresReplacesCopiesAndErases) {
  store.store("a", bytesOf("a longer blob"));
  // The second blob is shorter, so any rest of the first would show in the size and contents of
  // the copy checked below.
  store.store("a", blob);
  EXPECT_TRUE(store.copy("a", "b"));
  EXPECT_FALSE(store.copy("c", "b"));
  EXPECT_THAT(store.keys(), ElementsAre("a", "b"));

  // A mark is no blob, and goes with its blob.
  EXPECT_TRUE(store.mark("a"));
  EXPECT_TRUE(store.isMarked("a"));
  EXPECT_FALSE(store.isMarked("b"));
  EXPECT_FALSE(store.mark("../a"));
  EXPECT_THAT(BlobStore(host, files, "ar/md").keys(), testing::UnorderedElementsAre("a", "b"));
  store.erase(store.keys().front());
  EXPECT_FALSE(store.isMarked("a"));
  EXPECT_THAT(store.keys(), ElementsAre("b"));
  EXPECT_EQ(store.load("a"), std::nullopt);
  EXPECT_EQ(store.load("b"), blob);
  EXPECT_EQ(store.sizeBytes("b"), 3U);

  store.zap();
  EXPECT_FALSE(std::filesystem::exists(host.documentsPath("ar/md")));
}

TEST_F(BlobStoreTest, FindsOnlyBlobsWhenBooting) {
  store.store("a", blob);
  // A folder and an unfinished temporary file lie next to the blob; neither may be taken for one.
  host.root.write("Documents/ar/md/b/inside", "");
  host.root.write("Documents/ar/md/c.tmp", "left by a crash");
  EXPECT_THAT(BlobStore(host, files, "ar/md").keys(), ElementsAre("a"));
}

TEST_F(BlobStoreTest, AFailedWriteKeepsTheOldBlob) {
  store.store("a", blob);
  EXPECT_FALSE(test::onFullDisk(4, [&] { return store.store("a", ByteBuffer(100)); }));
  EXPECT_FALSE(test::onFullDisk(4, [&] { return store.createFromData(ByteBuffer(100)); }));
  EXPECT_EQ(store.load("a"), blob);
  EXPECT_EQ(store.count(), 1U);
  // Counts files on disk: failed writes must not leave partial ones behind either.
  EXPECT_EQ(listFolder(host.documentsPath("ar/md"))->size(), 1U);
}

TEST_F(BlobStoreTest, ASetAsideBlobStaysOnDiskAndKeepsItsKey) {
  const std::string key = *store.createFromData(bytesOf("torn"));
  EXPECT_TRUE(store.setAside(key));
  EXPECT_FALSE(store.exists(key));
  EXPECT_EQ(test::contentsOf(host.documentsPath("ar/md/4e0f1c2a.damaged")), "torn");
  // The clock has not moved, so the same key would come up again if the set-aside file did not
  // keep it taken.
  EXPECT_NE(store.createUniqueKey(), key);
}

TEST_F(BlobStoreTest, NoKeyLeadsOutOfTheFolder) {
  const auto victim = host.root.write("Documents/ar/victim", "safe");
  // The second key is an absolute path, which would replace the folder when joined to it. The last
  // two name the folder itself, so erasing them must not remove it.
  for (const std::string& key : {std::string("../victim"), victim.string(), std::string("."), std::string()}) {
    EXPECT_FALSE(store.store(key, blob)) << key;
    EXPECT_FALSE(store.load(key)) << key;
    store.erase(key);
  }
  EXPECT_EQ(test::contentsOf(victim), "safe");
  EXPECT_TRUE(std::filesystem::exists(host.documentsPath("ar/md")));
}

TEST_F(BlobStoreTest, AStoreThatCannotBootTouchesNothing) {
  const auto obstacle = host.root.write("Documents/file", "in the way");
  BlobStore blocked(host, files, "file");
  EXPECT_FALSE(blocked.isBooted());
  EXPECT_FALSE(blocked.createFromData(blob));
  // Clearing a store that never booted must not delete the file standing where its folder would
  // be.
  blocked.zap();
  EXPECT_EQ(test::contentsOf(obstacle), "in the way");
}

}  // namespace
}  // namespace velora::engine
