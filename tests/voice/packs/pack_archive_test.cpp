/*
 * Packs a file into an archive in a temporary folder and unpacks it again, covering names, dates,
 * passwords, overwriting and damage. The pack and unpack helpers share the paths "source", "a.zip"
 * and "out", so a test may call them repeatedly or alter the archive in between. The fixture is
 * also the archive's delegate.
 */
#include "voice/archive/pack_archive.h"

#include <QFileInfo>

#include "platform/files.h"
#include "support/platform/test_platform.h"

namespace velora::voice {
namespace {

using platform::readFile;
using platform::writeFileAtomically;

class PackArchiveTest : public testing::Test, public PackArchiveDelegate {
protected:
  QString path(const char* name) const { return test::toQString(platform.folder / name); }

  // Void because the ASSERT macros return from the function they stand in. The source file is left
  // in place, so that its date can be compared with the unpacked one.
  void pack(const QString& entryName, const QString& password = {}) {
    writeFileAtomically(path("source"), content);
    PackArchive archive;
    ASSERT_TRUE(archive.createArchive(path("a.zip"), password));
    ASSERT_TRUE(archive.addFileToZip(path("source"), entryName));
    ASSERT_TRUE(archive.closeArchive());
  }

  bool unpack(bool overWrite = true, const QString& password = {}) {
    PackArchive archive;
    archive.setDelegate(this);
    return archive.openForUnpacking(path("a.zip"), password) && archive.unpackTo(path("out"), overWrite);
  }

  // Refuses every overwrite it is asked about, so an old file survives only if the archive really
  // asks.
  bool overWriteOperation(const QString& /*path*/) override { return false; }

  test::TestPlatform platform;
  // 20 bytes repeated 500 times make 10,000 bytes.
  const QByteArray content = QByteArray("more than one block ").repeated(500);
};

TEST_F(PackArchiveTest, BackslashesMakeFoldersAndTheDateIsKept) {
  pack(u"de\\audio\\fünf.m4a"_s);
  ASSERT_TRUE(unpack());
  EXPECT_EQ(readFile(path("out/de/audio/fünf.m4a")), content);
  // Archives count in steps of two seconds.
  const QDateTime unpacked = QFileInfo(path("out/de/audio/fünf.m4a")).lastModified();
  EXPECT_LE(std::abs(unpacked.secsTo(QFileInfo(path("source")).lastModified())), 2);
}

TEST_F(PackArchiveTest, AsksBeforeOverwritingOnlyWhenToldTo) {
  pack(u"file"_s);
  writeFileAtomically(path("out/file"), "old");
  // A refused overwrite skips the entry and still counts as success, so the old content has to be
  // checked separately.
  EXPECT_TRUE(unpack(false));
  EXPECT_EQ(readFile(path("out/file")), QByteArray("old"));
  EXPECT_TRUE(unpack(true));
  EXPECT_EQ(readFile(path("out/file")), content);
}

TEST_F(PackArchiveTest, NeedsTheRightPassword) {
  pack(u"file"_s, u"sesame"_s);
  EXPECT_FALSE(unpack(true, u"barley"_s));
  EXPECT_TRUE(unpack(true, u"sesame"_s));
  EXPECT_EQ(readFile(path("out/file")), content);
}

TEST_F(PackArchiveTest, ReadsAnEntryThatAnotherProgramEncrypted) {
  writeFileAtomically(
      path("a.zip"),
      QByteArray::fromBase64(
          "UEsDBBQACQAIAI6Oml0AiFkLFwAAABgAAAABABwAZlVUCQAD3P4va9z+L2t1eAsAAQQAAAAABAAAAACAGCVLutCJhYk0sVXFaaSfur2Hf/"
          "sOAVBLBwgAiFkLFwAAABgAAABQSwECHgMUAAkACACOjppdAIhZCxcAAAAYAAAAAQAYAAAAAAABAAAApIEAAAAAZlVUBQAD3P4va3V4CwABBA"
          "AAAAAEAAAAAFBLBQYAAAAAAQABAEcAAABiAAAAAAA="));
  EXPECT_TRUE(unpack(true, u"sesame"_s));
  EXPECT_EQ(readFile(path("out/f")), QByteArray("hello hello hello hello\n"));
}

TEST_F(PackArchiveTest, RefusesEntriesThatLeaveTheFolder) {
  // A parent step, the same with backslashes, and an absolute path. Since backslashes become
  // folders, the second name leads from out/de up two levels to "escaped" beside "out", so a check
  // for forward slashes alone would miss it.
  for (const QString& name : {u"../escaped"_s, u"de\\..\\..\\escaped"_s, path("escaped")}) {
    pack(name);
    EXPECT_FALSE(unpack()) << name.toStdString();
    EXPECT_FALSE(QFile::exists(path("escaped")));
  }
}

TEST_F(PackArchiveTest, NoticesADamagedEntry) {
  pack(u"file"_s);
  QByteArray bytes = *readFile(path("a.zip"));
  // A zip entry starts with 30 fixed bytes and its name, here four more, so the offset lies past
  // both. Inverting the byte guarantees a change whatever it held.
  constexpr qsizetype kInsideTheData = 45;
  bytes[kInsideTheData] = static_cast<char>(~bytes[kInsideTheData]);
  writeFileAtomically(path("a.zip"), bytes);
  EXPECT_FALSE(unpack());
}

}  // namespace
}  // namespace velora::voice
