/*
 * Exercises the store against real SQLite files: what a save keeps, how fetches and relationships
 * treat unsaved work, and what opening does with an older, damaged, locked or half-written file.
 * Most tests change books through the open context, save, and call reopen() to read from disk
 * alone. The tests of damaged files first close the context, because they replace the file and its
 * companions underneath it. A second SqliteDatabase on the same path plays the other program.
 */
#include <QDir>

#include "model/store/profiler.h"
#include "model/store/sqlite.h"
#include "platform/files.h"
#include "platform/startup_error.h"
#include "support/engine/full_disk.h"
#include "tests/model/store/library.h"

namespace velora::model {
namespace {

using Store = Library;
using testing::ElementsAre;

TEST_F(Store, KeepsWhatWasSavedAndNothingElse) {
  // 2^53 + 1 has no exact double, so it would come back changed if numbers passed through one.
  const Ref<Book> old = book(9'007'199'254'740'993, 0.1);
  // The quote would end an SQL literal and the NUL a C string, so the title survives only if it is
  // bound with its length.
  old->title = u"'; DROP 走\0!"_s;
  old->lent = false;
  old->bought = platform::Date::since1970(1e9 + 0.125);
  old->shelf = Shelf::create();
  // A null QString is still a value that was set, and has to be told apart from a label never
  // given.
  old->shelf()->label = QString();
  ASSERT_TRUE(Book::save());
  old->weight = 2;
  book(2);

  reopen();
  ASSERT_EQ(Book::countWhere(), 1u);
  const Ref<Book> read = Book::first({});
  EXPECT_EQ(read->number(), old->number());
  EXPECT_EQ(read->title(), old->title());
  EXPECT_EQ(read->weight(), 0.1);
  EXPECT_EQ(read->lent.optional(), false);
  EXPECT_EQ(read->bought(), old->bought());
  EXPECT_TRUE(read->shelf()->label.isSet());
  EXPECT_THAT(read->shelf()->books(), ElementsAre(read));
  EXPECT_FALSE(context->hasChanges());
  // Records of the closed context can still be held: they keep their plain values, but count as
  // deleted and have lost their links.
  EXPECT_TRUE(old->isDeleted());
  EXPECT_FALSE(old->shelf());
}

TEST_F(Store, FetchesSeeUnsavedWorkAndNullSatisfiesNoComparison) {
  const auto edited = book(1, 1), deleted = book(2, 20), unweighed = book(3);
  Book::save();
  edited->weight = 30;
  deleted->deleteObject();
  const auto added = book(4, 5);

  // An unset weight sorts below every number, so it comes last when descending and first when
  // ascending.
  EXPECT_THAT(Book::fetch({.sortedBy = descending(&Book::weight)}), ElementsAre(edited, added, unweighed));
  EXPECT_THAT(Book::fetch({.sortedBy = ascending(&Book::weight), .limit = 2}), ElementsAre(unweighed, added));
  EXPECT_EQ(Book::sum(&Book::weight), 35);
  EXPECT_EQ(Book::countWhere([](const Book& b) { return b.weight < 99; }), 2u);
  // Only the weight of 30 matches. The unset one fails even "not equal", whichever side it stands
  // on.
  EXPECT_EQ(Book::countWhere([](const Book& b) { return b.weight != 5 || 5 != b.weight; }), 1u);
  EXPECT_EQ(Book::countWhere([](const Book& b) { return b.weight == 0 || b.weight >= 99; }), 0u);
}

TEST_F(Store, KeepsBothEndsOfARelationship) {
  const auto left = Shelf::create(), right = Shelf::create();
  const auto a = book(1), b = book(2);
  left->books.add(b);
  a->shelf = left;
  EXPECT_THAT(left->books(), ElementsAre(a, b));
  // A book has one shelf, so adding it here takes it off the left one.
  right->books.add(a);
  EXPECT_THAT(left->books(), ElementsAre(b));

  left->showpiece = a;
  right->showpiece = a;
  EXPECT_FALSE(left->showpiece());
  // Both ends hold a single record: moving the showpiece to the right clears the left, and giving
  // the right another book clears the first book's end.
  b->shownOn = right;
  EXPECT_FALSE(a->shownOn());
  EXPECT_EQ(right->showpiece(), b);
}

TEST_F(Store, ADeletedRecordIsSafeToHoldAndStaysDeleted) {
  const auto shelf = Shelf::create();
  const auto gone = book(7);
  gone->shelf = shelf;
  Book::save();
  int calls = 0;
  gone->onDeletion = [&] {
    // Adds 1 only if the shelf is still linked when the callback runs, so the total of 1 proves
    // both that and a single call. The nested deletion must not start a second round.
    calls += gone->shelf.isSet();
    gone->deleteObject();
  };
  gone->deleteObject();
  gone->deleteObject();
  // Writes, links and discard() after the deletion must neither revive the record nor put it back
  // on the shelf.
  gone->weight = 1;
  gone->shelf = shelf;
  gone->discard();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(gone->number(), 7);
  EXPECT_TRUE(shelf->books.empty());
  Book::save();
  reopen();
  EXPECT_EQ(Book::countWhere(), 0u);
}

TEST_F(Store, DiscardGoesBackToTheLastSave) {
  const auto shelf = Shelf::create();
  const auto a = book(1, 1);
  a->shelf = shelf;
  Book::save();
  a->weight = 2;
  Book::save();
  a->weight = 3;
  a->shelf = nullptr;
  a->shownOn = shelf;
  EXPECT_TRUE(context->hasChanges());
  a->discard();
  // The value is that of the latest save, 2, not the 1 of the first. Links are undone at both
  // ends, so the shelf has its book back and no showpiece.
  EXPECT_EQ(a->weight(), 2);
  EXPECT_THAT(shelf->books(), ElementsAre(a));
  EXPECT_FALSE(shelf->showpiece());
  EXPECT_FALSE(context->hasChanges());
}

TEST_F(Store, AFailedSaveWritesNothingAndIsTriedAgain) {
  const auto doomed = book(1);
  Book::save();
  doomed->deleteObject();
  book(2);
  book(3);
  SqliteDatabase other(path);
  // RAISE(FAIL) stops the statement but leaves earlier changes of the transaction in place.
  // Undoing the deletion and the insertion of book 2 is therefore up to the save itself.
  other.execute("CREATE TRIGGER no BEFORE INSERT ON Book WHEN new.number = 3 BEGIN SELECT RAISE(FAIL, 'no'); END");
  const auto before = platform::readFile(path);
  EXPECT_FALSE(Book::save());
  EXPECT_EQ(platform::readFile(path), before);
  ASSERT_TRUE(context->saveError());
  EXPECT_EQ(context->saveError()->message, u"no"_s);
  EXPECT_FALSE(context->saveError()->isReadOnly() || context->saveError()->isFull());

  other.execute("DROP TRIGGER no");
  // The retry has to carry all the pending work: the deletion of book 1 and the insertion of both
  // 2 and 3.
  EXPECT_TRUE(Book::save());
  EXPECT_FALSE(context->saveError());
  reopen();
  EXPECT_EQ(Book::countWhere([](const Book& b) { return b.number > 1; }), 2u);
  EXPECT_EQ(Book::countWhere(), 2u);
}

// A lifetime of runs is read in pieces side by side; it must come back whole, gaps and links and all.
TEST_F(Store, ReadsALargeFileWhole) {
  const std::array shelves{Shelf::create(), Shelf::create()};
  for (int i = 0; i < 1300; ++i) {
    const Ref<Book> added = book(i, i);
    // Removes 3, 10, 17 and so on, 186 of the 1300, and leaves 1114 books split between the
    // shelves by even and odd numbers.
    if (i % 7 == 3) {
      added->deleteObject();
    } else {
      shelves.at(i % 2)->books.add(added);
    }
  }
  const auto numbersOn = [](const Ref<Shelf>& shelf) {
    std::vector<qint64> numbers;
    for (const Ref<Book>& onShelf : shelf->books()) {
      numbers.push_back(onShelf->number());
    }
    return numbers;
  };
  const std::array before{numbersOn(shelves[0]), numbersOn(shelves[1])};
  ASSERT_TRUE(Book::save());

  reopen();
  EXPECT_EQ(Book::countWhere(), before[0].size() + before[1].size());
  // Weight and number were written equal, so a row put together from two different ones would show
  // here.
  EXPECT_EQ(Book::countWhere([](const Book& b) { return b.weight != static_cast<double>(b.number()); }), 0u);
  const Refs<Shelf> read = Shelf::fetch({});
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(numbersOn(read[0]), before[0]);
  EXPECT_EQ(numbersOn(read[1]), before[1]);
}

TEST_F(Store, AddsMissingTablesAndColumnsAndKeepsUnknownOnes) {
  // The context is closed first so that the file can be replaced by one with an older table.
  context.reset();
  QFile::remove(path);
  SqliteDatabase other(path);
  other.execute("CREATE TABLE Book (id INTEGER PRIMARY KEY, title TEXT, shelf INTEGER, future TEXT)");
  other.execute("INSERT INTO Book VALUES (5, 'Old', 99, 'kept')");
  reopen();
  // The old table has no number column, so the record reads as the attribute's default of 0.
  const auto old = Book::first([](const Book& b) { return b.number == 0; });
  ASSERT_TRUE(old);
  EXPECT_EQ(old->title(), u"Old"_s);
  // Shelf 99 does not exist, and a link to a missing record reads as none.
  EXPECT_FALSE(old->shelf());
  old->shelf = Shelf::create();
  EXPECT_TRUE(Book::save());
  SqliteStatement select = other.prepare("SELECT future FROM Book");
  ASSERT_TRUE(select.step());
  EXPECT_EQ(select.column(0).toText(), u"kept"_s);
}

TEST_F(Store, SetsADamagedFileAsideAndSaysSo) {
  for (int i = 0; i < 2000; ++i) {
    book(i);
  }
  Book::save();
  const QByteArray whole = *platform::readFile(path);
  // One content is no database at all; the other starts as a valid one and breaks off halfway.
  for (const QByteArray& damaged : {"not a database"_ba.repeated(99), whole.left(whole.size() / 2)}) {
    context.reset();
    platform::writeFileAtomically(path, damaged);
    reopen();
    // The message ends with the new file's path and one more character. That path begins with the
    // old one, so cutting from there and dropping the last character gives the name.
    const QString aside = context->loadProblem().mid(context->loadProblem().indexOf(path)).chopped(1);
    EXPECT_EQ(platform::readFile(aside), damaged);
    EXPECT_EQ(Book::countWhere(), 0u);
    book(1);
    EXPECT_TRUE(Book::save());
  }
}

// Pages that another program left in a write-ahead log beside the file belong to it: both are kept as they were, under
// names that still make them a pair.
TEST_F(Store, KeepsADamagedFileAndItsLogAsTheyWere) {
  for (int i = 0; i < 2000; ++i) {
    book(i);
  }
  Book::save();
  context.reset();
  QByteArray log;
  {
    SqliteDatabase other(path);
    other.execute("PRAGMA journal_mode = WAL");
    other.execute("UPDATE Book SET title = 'newer' WHERE number < 5");
    // The log is read while the connection is open, because closing the last one moves the log
    // into the file and deletes it.
    log = *platform::readFile(path + u"-wal"_s);
  }
  // An index that SQLite makes again from the log, and which the other program took with it.
  QFile::remove(path + u"-shm"_s);
  const QByteArray whole = *platform::readFile(path);
  const QByteArray damaged = whole.left(whole.size() / 2);
  const QString copy = platform::Folders::shared().documents(u"copy.sqlite"_s);
  // The copy is never opened by the store. It shows what plain SQLite makes of the same damaged
  // pair.
  for (const QString& file : {path, copy}) {
    platform::writeFileAtomically(file, damaged);
    platform::writeFileAtomically(file + u"-wal"_s, log);
  }
  // The log of a file set aside before, which the user has since removed, must not be taken for this one's.
  platform::writeFileAtomically(path + u".damaged-wal"_s, "stray");
  reopen();
  const QString aside = path + u".damaged-2"_s;
  ASSERT_TRUE(context->loadProblem().contains(aside)) << context->loadProblem().toStdString();
  EXPECT_EQ(platform::readFile(path + u".damaged-wal"_s), "stray");
  const auto sizeOf = [](const QString& file) { return QFileInfo(file).size(); };
  // The bytes are compared before content() opens the pair, since SQLite may change both files.
  // Comparing inside EXPECT_TRUE keeps a failure from printing them whole.
  EXPECT_TRUE(platform::readFile(aside) == damaged) << sizeOf(aside) << " bytes, not " << damaged.size();
  EXPECT_TRUE(platform::readFile(aside + u"-wal"_s) == log)
      << sizeOf(aside + u"-wal"_s) << " bytes, not " << log.size();
  for (const QString& leftOver : {aside + u"-shm"_s, path + u"-wal"_s, path + u"-shm"_s}) {
    EXPECT_FALSE(QFile::exists(leftOver)) << leftOver.toStdString();
  }
  const auto content = [](const QString& file) {
    QStringList rows;
    try {
      SqliteDatabase database(file);
      for (SqliteStatement select = database.prepare("SELECT title FROM Book WHERE number < 5"); select.step();) {
        rows << select.column(0).toText();
      }
      for (SqliteStatement check = database.prepare("PRAGMA quick_check"); check.step();) {
        rows << check.column(0).toText();
      }
    } catch (const SqliteError& error) {
      // An error becomes a row as well, so two files that fail in the same way still compare
      // equal.
      rows << error.message;
    }
    return rows;
  };
  const QStringList kept = content(aside);
  // Books 0 to 4 had their titles changed, which makes five rows ahead of the check's own output.
  EXPECT_EQ(kept.mid(0, 5), QStringList(5, u"newer"_s));
  EXPECT_EQ(kept, content(copy));
  book(1);
  EXPECT_TRUE(Book::save());
}

// A save that was cut short leaves a journal beside the file, which opening it plays back: the file opens whole, or is
// kept, damaged all the same, as it was and with its journal.
TEST_F(Store, KeepsADamagedFileAndItsJournalAsTheyWere) {
  for (int i = 0; i < 2000; ++i) {
    book(i);
  }
  Book::save();
  context.reset();
  QByteArray cutShort, journal;
  {
    // So small a cache writes the changes into the file before they are committed.
    SqliteDatabase other(path);
    other.execute("PRAGMA cache_size = 1");
    other.execute("BEGIN");
    other.execute("UPDATE Book SET title = 'newer' WHERE number < 300");
    // File and journal are copied in the middle of the transaction, because ROLLBACK restores the
    // one and removes the other.
    cutShort = *platform::readFile(path);
    journal = *platform::readFile(path + u"-journal"_s);
    other.execute("ROLLBACK");
  }
  const QString aside = path + u".damaged"_s;
  // The whole file has to come first: its round expects nothing set aside, and the second round
  // leaves such a file behind.
  for (const QByteArray& found : {cutShort, cutShort.left(cutShort.size() / 2)}) {
    platform::writeFileAtomically(path, found);
    platform::writeFileAtomically(path + u"-journal"_s, journal);
    reopen();
    const bool isWhole = found == cutShort;
    // No title was ever committed, so one that is set would mean the journal had not been played
    // back.
    EXPECT_EQ(Book::countWhere([](const Book& b) { return b.title.isSet(); }), 0u);
    EXPECT_EQ(Book::countWhere(), isWhole ? 2000u : 0u);
    EXPECT_EQ(QFile::exists(aside), !isWhole);
    if (!isWhole) {
      EXPECT_TRUE(platform::readFile(aside) == found) << QFileInfo(aside).size() << " bytes, not " << found.size();
      EXPECT_EQ(platform::readFile(aside + u"-journal"_s), journal);
    }
    const QStringList files = QDir(QFileInfo(path).path()).entryList(QDir::Files);
    // The listing is sorted by name and must match exactly, so a leftover journal or log fails the
    // test as well.
    EXPECT_EQ(files, isWhole ? QStringList{u"library.sqlite"_s}
                             : QStringList({u"library.sqlite"_s, u"library.sqlite.damaged"_s,
                                            u"library.sqlite.damaged-journal"_s}));
    book(1);
    EXPECT_TRUE(Book::save());
    context.reset();
  }
}

TEST_F(Store, LeavesTheFileAloneWhenItIsLockedOrTheDiskIsFull) {
  book(1);
  Book::save();
  {
    SqliteDatabase other(path);
    other.execute("BEGIN EXCLUSIVE");
    // A lock is no damage: opening throws instead of setting the file aside. The context is empty
    // until the next reopen().
    EXPECT_THROW(reopen(), platform::StartupError);
  }
  {
    const test::FullDisk fullDisk(0);
    reopen();
    book(2);
    EXPECT_FALSE(Book::save());
  }
  // Book 2 stayed pending through the failed save and is written once there is room again.
  EXPECT_TRUE(Book::save());
  reopen();
  EXPECT_EQ(Book::countWhere(), 2u);
  EXPECT_EQ(context->loadProblem(), QString());
}

TEST_F(Store, AVerboseContextStartsStopwatches) {
  Profiler& profiler = Profiler::sharedInstance();
  Book::create();
  // The first book was made before the context was verbose, so no stopwatch runs yet.
  EXPECT_EQ(profiler.checkProfile(u"insertObject"_s, false), Profiler::kNotStarted);
  context->setVerboseEnabled(true);
  Book::create();
  platform.loop.advance(2);
  // The two virtual seconds are given in milliseconds. Passing true also ends the stopwatch, as
  // the next check shows.
  EXPECT_EQ(profiler.checkProfile(u"insertObject"_s, true), 2000u);
  EXPECT_EQ(profiler.checkProfile(u"insertObject"_s, true), Profiler::kNotStarted);
}

}  // namespace
}  // namespace velora::model
