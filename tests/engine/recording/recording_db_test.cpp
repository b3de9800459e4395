/*
 * Exercises the record files byte by byte: what they hold after an append, what survives damage
 * and full disks, and how older formats are taken over. Tests write through one database object,
 * alter the file behind its back, call init again, and compare the records in memory with those
 * that a second object reads from disk. It is init that drops torn records, sets damaged files
 * aside and converts old ones, so a test that alters the file calls it again before reading
 * records().
 */
#include "engine/recording/recording_db.h"

#include <gmock/gmock.h>

#include "engine/base/engine_filesystem.h"
#include "engine/hub/activity_data_layout.h"
#include "support/engine/fake_host.h"
#include "support/engine/full_disk.h"

namespace velora::engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr double kStart = 0x4e0f1c2a;
// A step file's header holds its own size in bytes 0 to 3, the id in 4 to 7, the version in 8 and
// 9, the record size in 10, the record count in 11 to 14, and two times of four bytes each up to
// 22, all little-endian.
constexpr std::size_t kHeaderSize = 23;
const std::string kStartBytes = "\x2a\x1c\x0f\x4e";

StepRecord stepAt(double durationSec) {
  return {{.baseTimeUtcSec = kStart + durationSec, .distanceCm = 80}, durationSec};
}

LocationRecord fixAt(double durationSec) {
  return {{.baseTimeUtcSec = kStart + durationSec, .location = {.longitudeDegrees = -122.65, .latitudeDegrees = 45.5}},
          durationSec};
}

HybridDataRecord updateAt(double durationSec, std::uint32_t calories = 0) {
  return {{.baseTimeUtcSec = kStart + durationSec, .calories = calories}, durationSec};
}

template <typename Db>
std::vector<double> durationsIn(const Db& db) {
  std::vector<double> durations;
  for (const auto& record : db.records()) {
    durations.push_back(record.durationSec);
  }
  return durations;
}

class RecordingDBTest : public testing::Test {
protected:
  std::string contents() const { return test::contentsOf(path); }
  void overwrite(std::string_view bytes) const { host.root.write("Documents/run", bytes); }

  /// What a process that starts now would find, whether or not the writer has closed the file.
  template <typename Db>
  std::vector<double> durationsOnDisk() const {
    // Because init converts a legacy file and sets a damaged one aside, this check can itself
    // change what is on disk.
    Db db(host);
    EXPECT_TRUE(db.init(path));
    return durationsIn(db);
  }

  void writeSteps(std::initializer_list<double> durations) {
    ASSERT_TRUE(steps.init(path));
    for (const double duration : durations) {
      ASSERT_TRUE(steps.appendRecord(stepAt(duration)));
    }
  }

  // Stores stepData alone, without durationSec, so conversion has to work the durations out from
  // the times. With no times it merely reopens the ring at the given capacity.
  void writeLegacySteps(std::uint32_t capacity, std::initializer_list<double> times) const {
    LegacyRecordFile legacy(host, kLegacyStepFormat);
    ASSERT_TRUE(legacy.init(path, capacity));
    for (const double time : times) {
      ASSERT_TRUE(legacy.appendRecord(imageOf(stepAt(time).stepData)));
    }
  }

  // The host must be declared first, since path and steps are initialised from it in the order of
  // declaration.
  test::FakeHost host{kStart};
  std::filesystem::path path = host.documentsPath("run");
  StepRecordingDB steps{host};
};

TEST_F(RecordingDBTest, TheHeaderOnDiskIsCurrentAfterEveryRecord) {
  ASSERT_TRUE(steps.init(path));
  // The s suffix keeps the embedded zeros, at which a plain literal would end. 0x17 is the
  // header's 23 bytes and 0x20 the record's 32.
  EXPECT_EQ(contents(), "\x17\0\0\0Fsrd\1\0\x20\0\0\0\0"s + kStartBytes + kStartBytes);

  host.advance(1);
  steps.appendRecord(stepAt(1));
  EXPECT_EQ(contents().substr(11, 12), "\1\0\0\0"s + kStartBytes + "\x2b\x1c\x0f\x4e");
  EXPECT_EQ(contents().size(), kHeaderSize + 32);
}

TEST_F(RecordingDBTest, EventFilesHaveTheirOwnHeaderAndAnyVersionButZero) {
  const RecordingEventData pause{RecordingEventType::Pause, kStart, kStart + 25};
  RecordingEventDB events(host);
  events.init(path);
  events.appendRecord(pause);
  // Here the version comes first, in a single byte, and 0x13 gives a header of 19 bytes. Both
  // times stay at kStart although the pause ends 25 s later; the host's clock has not moved.
  EXPECT_EQ(contents().substr(0, 19), "\1AEre\x20\x13\1\0\0\0"s + kStartBytes + kStartBytes);

  overwrite("\7" + contents().substr(1));
  events.init(path);
  EXPECT_THAT(events.records(), ElementsAre(pause));

  overwrite('\0' + contents().substr(1));
  events.init(path);
  EXPECT_EQ(events.getRecordCount(), 0U);
}

TEST_F(RecordingDBTest, ReadsByIndexAndZeroesTheRecordOnFailure) {
  writeSteps({1, 2});
  StepRecord record;
  EXPECT_EQ(steps.getRecordAtIndex(1, record), StorageResult::Ok);
  EXPECT_EQ(record, stepAt(2));
  EXPECT_EQ(steps.getRecordAtIndex(2, record), StorageResult::OutOfRange);
  EXPECT_EQ(record, StepRecord());

  // Record 1 starts 32 bytes behind the header, so 40 bytes leave it only 8 of its 32. Its index
  // is still within the count, hence Malformed and not OutOfRange.
  std::filesystem::resize_file(path, kHeaderSize + 40);
  EXPECT_EQ(steps.getRecordAtIndex(1, record), StorageResult::Malformed);

  steps.close();
  EXPECT_EQ(steps.getRecordAtIndex(0, record), StorageResult::NotOpen);
  EXPECT_FALSE(steps.appendRecord(stepAt(3)));
  EXPECT_THAT(steps.records(), IsEmpty());
}

TEST_F(RecordingDBTest, FusedUpdatesAreOrderedByDurationThenArrival) {
  HybridDataRecordingDB updates(host);
  updates.init(path);
  // Calories 1 and 2 tell the two updates at 10 s apart, so the later arrival must stand behind
  // the earlier one. The update at -0.3 belongs before all that are stored.
  for (const auto& update : {updateAt(5), updateAt(10, 1), updateAt(7), updateAt(10, 2), updateAt(-0.3)}) {
    EXPECT_TRUE(updates.appendRecordOrdered(update));
    EXPECT_EQ(durationsIn(updates), durationsOnDisk<HybridDataRecordingDB>());
  }
  updates.releaseResources();
  EXPECT_THAT(updates.records(),
              ElementsAre(updateAt(-0.3), updateAt(5), updateAt(7), updateAt(10, 1), updateAt(10, 2)));
}

TEST_F(RecordingDBTest, ATornOrChangedHeaderIsSetAsideAndRecordingGoesOn) {
  writeSteps({1});
  const std::string sound = contents();
  std::vector<std::string> damagedFiles;
  for (std::size_t size = 0; size < kHeaderSize; ++size) {
    damagedFiles.push_back(sound.substr(0, size));
  }
  for (const std::size_t headerSizeIdVersionOrRecordSize : {0, 4, 8, 10}) {
    damagedFiles.push_back(sound);
    // The file keeps its length, and one header field is wrong at a time: 0x17 becomes 0x15,
    // version 1 becomes 3 and record size 0x20 becomes 0x22.
    damagedFiles.back()[headerSizeIdVersionOrRecordSize] ^= 2;
  }

  for (const std::string& damaged : damagedFiles) {
    overwrite(damaged);
    writeSteps({9});
    EXPECT_THAT(durationsOnDisk<StepRecordingDB>(), ElementsAre(9));
    // The path for files set aside is the same in each round, so the latest damaged bytes must
    // replace the earlier ones.
    EXPECT_EQ(test::contentsOf(setAsidePath(path)), damaged);
  }
}

TEST_F(RecordingDBTest, ATornRecordIsDroppedAndOverwritten) {
  writeSteps({1, 2, 3});
  // The third record keeps 27 of its 32 bytes. The next append must start where that record did,
  // or it would be read from a shifted offset.
  std::filesystem::resize_file(path, contents().size() - 5);
  writeSteps({4});
  EXPECT_THAT(durationsOnDisk<StepRecordingDB>(), ElementsAre(1, 2, 4));
}

TEST_F(RecordingDBTest, AChangedByteCostsOneRecordAndYieldsNoWildValue) {
  LocationRecordingDB fixes(host);
  fixes.init(path);
  fixes.appendRecord(fixAt(1));
  fixes.appendRecord(fixAt(2));
  const std::string sound = contents();

  for (std::size_t at = kHeaderSize; at < kHeaderSize + 112; ++at) {
    overwrite(std::string(sound).replace(at, 1, "\xFF"));
    fixes.init(path);
    // Has to stop the test on failure, because front() below needs at least one record. If the
    // damaged record was dropped, front() is the second one, and the bounds hold for it too.
    ASSERT_THAT(fixes.records(), testing::Contains(fixAt(2))) << at;
    EXPECT_LE(std::abs(fixes.records().front().locationData.location.latitudeDegrees), 90) << at;
    EXPECT_LE(std::abs(fixes.records().front().durationSec), 1e9) << at;
  }

  overwrite(std::string(sound).replace(kHeaderSize, 112, 112, '\0'));
  fixes.init(path);
  EXPECT_THAT(fixes.records(), ElementsAre(fixAt(2)));

  // The header now claims 4294967295 records, yet two are counted, so the number has to agree with
  // what the file can hold.
  overwrite(std::string(sound).replace(11, 4, 4, '\xFF'));
  fixes.init(path);
  EXPECT_EQ(fixes.getRecordCount(), 2U);
}

TEST_F(RecordingDBTest, RecordsThatAPowerCutLeftBlankAreLeftOut) {
  writeSteps({1, 2, 3});
  overwrite(contents().replace(kHeaderSize + 32, 32, 32, '\0'));
  EXPECT_THAT(durationsOnDisk<StepRecordingDB>(), ElementsAre(1, 3));
  EXPECT_FALSE(isPlausible(HybridDataRecord{}));
  EXPECT_FALSE(isPlausible(RecordingEventData{}));
}

TEST_F(RecordingDBTest, OrderedInsertionLooksPastADamagedRecord) {
  HybridDataRecordingDB updates(host);
  updates.init(path);
  for (const double duration : {1, 5, 6}) {
    updates.appendRecordOrdered(updateAt(duration));
  }
  // An update takes 64 bytes, so offset 128 is the third record, the one at 6 s. Filled with 0xFF
  // its duration is a NaN, which compares false with any number, and a search for the place of 3
  // must not stop there.
  overwrite(contents().replace(kHeaderSize + 128, 64, 64, '\xFF'));
  updates.init(path);
  EXPECT_THAT(durationsIn(updates), ElementsAre(1, 5));

  updates.appendRecordOrdered(updateAt(3));
  EXPECT_THAT(durationsIn(updates), ElementsAre(1, 3, 5));
  EXPECT_THAT(durationsOnDisk<HybridDataRecordingDB>(), ElementsAre(1, 3, 5));
}

TEST_F(RecordingDBTest, AFailedWriteChangesNothing) {
  HybridDataRecordingDB updates(host);
  updates.init(path);
  updates.appendRecordOrdered(updateAt(5));
  updates.appendRecordOrdered(updateAt(10));

  for (const double duration : {12, 1}) {
    // Two updates end 128 bytes behind the header, so a limit of 150 leaves 22 bytes for a record
    // of 64. 12 belongs at the end and 1 at the front, so both a plain append and an insertion
    // fail halfway.
    EXPECT_FALSE(test::onFullDisk(kHeaderSize + 150, [&] { return updates.appendRecordOrdered(updateAt(duration)); }));
    EXPECT_EQ(updates.getRecordCount(), 2U);
    EXPECT_THAT(durationsOnDisk<HybridDataRecordingDB>(), ElementsAre(5, 10));
  }
  EXPECT_TRUE(updates.appendRecordOrdered(updateAt(15)));
  EXPECT_THAT(durationsOnDisk<HybridDataRecordingDB>(), ElementsAre(5, 10, 15));
}

TEST_F(RecordingDBTest, FailsWhereNoFileCanBe) {
  EXPECT_FALSE(steps.init(host.documentsPath("missing/run")));
  // Ten bytes cannot hold even the 23 of the header.
  EXPECT_FALSE(test::onFullDisk(10, [&] { return steps.init(path); }));
  std::filesystem::create_directory(path);
  EXPECT_FALSE(steps.init(path));
  EXPECT_FALSE(steps.isOpen());
}

TEST_F(RecordingDBTest, OnlyValidKeysNameFiles) {
  const EngineFilesystem files(host);
  const auto own = host.root.write("Documents/activity/ar/st/4e", "");
  const auto other = host.root.write("Documents/activity/pr.d", "");
  // From activity/ar/st this key would lead up to activity/pr.d, a file that is not a recording.
  EXPECT_FALSE(steps.init(StepRecordingDB::pathForKey(files, "../../pr.d")));
  StepRecordingDB::erase(files, "../../pr.d");
  StepRecordingDB::erase(files, "4e");
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_FALSE(std::filesystem::exists(own));
}

TEST_F(RecordingDBTest, ConvertsALegacyFileInPlace) {
  // The legacy header has 0x1A = 26 bytes and gives a record size of 0x68 = 104, that of a
  // LocationRecord without its durationSec.
  std::string legacy = "AEld\x68\x1A\2\0\0\0\0\0\0\0\0\0\0\0"s + kStartBytes + kStartBytes;
  legacy += textOf(imageOf(fixAt(0).locationData));
  legacy += textOf(imageOf(fixAt(1.5).locationData));
  overwrite(legacy);

  LocationRecordingDB fixes(host);
  EXPECT_FALSE(test::onFullDisk(100, [&] { return fixes.init(path); }));
  // The old file must stay whole until the new one is complete, as it is the only copy of the run.
  EXPECT_EQ(contents(), legacy);

  EXPECT_TRUE(fixes.init(path));
  EXPECT_THAT(fixes.records(), ElementsAre(fixAt(0), fixAt(1.5)));
  EXPECT_EQ(contents().substr(4, 4), "Flrd");
  EXPECT_EQ(listFolder(host.hostFolders.documents)->size(), 1U);
}

TEST_F(RecordingDBTest, ConvertsALegacyRingOldestFirst) {
  writeLegacySteps(3, {1, 2, 4, 8, 16});
  // A ring of three keeps the times 4, 8 and 16. Durations count from the oldest record kept,
  // which gives 0, 4 and 12.
  EXPECT_THAT(durationsOnDisk<StepRecordingDB>(), ElementsAre(0, 4, 12));
}

TEST_F(RecordingDBTest, ALegacyRingRebuiltSmallerKeepsItsNewestRecords) {
  writeLegacySteps(4, {1, 2, 4, 8, 16});
  writeLegacySteps(2, {});
  // The ring of four holds 2, 4, 8 and 16, and shrinking it to two leaves 8 and 16, hence the
  // durations 0 and 8.
  EXPECT_THAT(durationsOnDisk<StepRecordingDB>(), ElementsAre(0, 8));
}

TEST_F(RecordingDBTest, ATornLegacyRingIsSetAside) {
  writeLegacySteps(3, {1, 2, 4, 8});
  const std::string torn = contents().substr(0, 60);
  overwrite(torn);
  EXPECT_THAT(durationsOnDisk<StepRecordingDB>(), IsEmpty());
  EXPECT_EQ(test::contentsOf(setAsidePath(path)), torn);
}

}  // namespace
}  // namespace velora::engine
