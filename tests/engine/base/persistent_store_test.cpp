/*
 * Covers the key-value file at two levels: PersistentStore with its exact bytes, order, damage
 * checks and failed commits, and EnginePrefs with typed values on top. Changes stay in memory
 * until a commit, which writes only if something is pending. Tests therefore compare the file's
 * bytes before and after, and reopen it to see what was really stored.
 */
#include "engine/base/persistent_store.h"

#include <gtest/gtest.h>

#include "engine/base/engine_filesystem.h"
#include "engine/base/engine_prefs.h"
#include "support/engine/fake_host.h"
#include "support/engine/full_disk.h"

namespace velora::engine {
namespace {

using namespace std::string_literals;

class PersistentStoreTest : public testing::Test {
protected:
  test::TemporaryFolder folder;
  std::filesystem::path path = folder / "store";
  PersistentStore store;
};

TEST_F(PersistentStoreTest, WritesMagicPairsAndChecksumOnlyAfterAChange) {
  // The failed open still sets the path, and the commit that follows creates the file there.
  EXPECT_EQ(store.open(path), StorageResult::CannotOpen);
  EXPECT_TRUE(store.commit());
  // Four magic bytes, a count of zero, then the sum of the bytes before it: 0xAE + 0x10 + 0x01 +
  // 0xF9 = 0x1B8, low byte first.
  EXPECT_EQ(test::contentsOf(path), "\xAE\x10\x01\xF9\0\0\0\0\xB8\x01\0\0"s);

  std::filesystem::remove(path);
  store.commit();
  EXPECT_FALSE(std::filesystem::exists(path));

  store.setBool("k", true);
  store.commit();
  // Key and value are both text with a terminator, so each has length 2. The sum is 440 + 1 + 2 +
  // 107 + 2 + 49 = 601, or 0x259. The literal is split because "\01" would be read as a single
  // octal escape.
  EXPECT_EQ(test::contentsOf(path), "\xAE\x10\x01\xF9\1\0\0\0\2\0\0\0k\0\2\0\0\0"s + "1\0\x59\x02\0\0"s);
}

TEST_F(PersistentStoreTest, KeepsPairsInTheOrderOfTheirFirstSetting) {
  std::string heard;
  store.addChangeListener([&](std::string_view key) { heard += key; });
  // Setting b again leaves its place unchanged but is still announced, even with an equal value.
  for (const char* key : {"a", "b", "c", "b"}) {
    store.setInt(key, 1);
  }
  store.removeKey("a");
  // Once removed, a returns at the end. The removal and this setting add only one "a" between them
  // to what the listener hears.
  store.setInt("a", 2);

  std::string order;
  for (const auto& pair : store.pairs()) {
    order += pair.key;
  }
  EXPECT_EQ(order, "bca");
  EXPECT_EQ(heard, "abcba");
}

TEST_F(PersistentStoreTest, ReportsEveryCutAndEveryChangedByte) {
  store.open(path);
  store.setString("ar.ip", "4e0f1c2a");
  store.setInt("n", 5);
  store.commit();
  const std::string sound = test::contentsOf(path);

  for (std::size_t at = 0; at < sound.size(); ++at) {
    std::string changed = sound;
    // Flipping bits guarantees a different byte. The cuts run from the empty file to the one
    // lacking its last byte.
    changed[at] ^= 0x7F;
    EXPECT_EQ(store.open(folder.write("store", changed)), StorageResult::Malformed) << at;
    EXPECT_EQ(store.open(folder.write("store", sound.substr(0, at))), StorageResult::Malformed) << at;
  }
  // Only the checksum's last byte was missing, so the run in progress can still be found.
  EXPECT_EQ(store.getString("ar.ip"), "4e0f1c2a");
}

TEST_F(PersistentStoreTest, AFailedCommitKeepsTheOldFileAndIsTriedAgain) {
  store.open(path);
  store.setInt("n", 1);
  store.commit();
  const std::string before = test::contentsOf(path);

  store.setInt("n", 2);
  EXPECT_FALSE(test::onFullDisk(10, [&] { return store.commit(); }));
  EXPECT_EQ(test::contentsOf(path), before);

  // Nothing was set since the failure, so this writes only if the failed commit left the change
  // pending.
  EXPECT_TRUE(store.commit());
  EXPECT_EQ(store.open(path), StorageResult::Ok);
  EXPECT_EQ(store.getInt("n"), 2);
}

TEST(EnginePrefs, TypedValuesSurviveARestart) {
  const test::FakeHost host;
  const EngineFilesystem files(host);
  {
    EnginePrefs prefs(files);
    // Comes back as exactly 1.5, as it would from text with six decimals.
    prefs.setFloat("float", 1.5000004);
    prefs.setInt("int", -7);
    prefs.setString("text", "Läufer");
    prefs.setString("two", "2");
    prefs.setData("data", ByteBuffer{0, 1, 0});
    // Empty data is stored as a value: it reads back as empty text, while a missing key gives
    // nullopt.
    prefs.setData("empty", {});
  }
  // No commit was called, so the file must have been written by the time the scope destroyed
  // prefs.
  EXPECT_TRUE(std::filesystem::exists(host.documentsPath("activity/pr.d")));

  const EnginePrefs prefs(files);
  EXPECT_EQ(prefs.getFloat("float"), 1.5);
  EXPECT_EQ(prefs.getInt("int"), -7);
  EXPECT_EQ(prefs.getString("text"), "Läufer");
  EXPECT_TRUE(prefs.getBool("two"));
  EXPECT_FALSE(prefs.getBool("text"));
  EXPECT_EQ(prefs.getData("data"), ByteBuffer({0, 1, 0}));
  EXPECT_EQ(prefs.getString("empty"), "");
  EXPECT_EQ(prefs.getString("missing"), std::nullopt);
  EXPECT_EQ(prefs.getInt("missing"), 0);
}

}  // namespace
}  // namespace velora::engine
