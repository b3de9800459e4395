/*
 * Checks that a LiveQuery turns changes in the store into batches of section and row positions.
 * The fixture starts with sections 11 to 13, 21 and 31; tests change books, then let the loop turn
 * or save, and compare the batch that onChange received.
 */
#include "model/store/live_query.h"

#include "tests/model/store/library.h"

namespace velora::model {
namespace {

using testing::ElementsAre;

/// Books with a positive number, in a section for each ten.
struct Live : Library {
  Live() {
    query.emplace(
        FetchRequest<Book>{.where = [](const Book& b) { return b.number > 0; }, .sortedBy = ascending(&Book::number)},
        [](const Book& b) { return b.number() / 10; });
    query->onChange = [this](const ResultChanges& changes) { reports.push_back(changes); };
  }

  // These are created before the constructor's body makes the query, so they are its starting
  // content and not reported as insertions.
  Refs<Book> books{book(11), book(12), book(13), book(21), book(31)};
  std::optional<LiveQuery<Book>> query;
  std::vector<ResultChanges> reports;
};

TEST_F(Live, ReportsOneBatchAndHoldsStillUntilThen) {
  books[3]->deleteObject();
  books[4]->weight = 1;
  books[0]->number = 19;
  book(1);
  book(32);
  book(-1);
  EXPECT_EQ(query->at(1, 0), books[3]);

  platform.loop.advance(0);
  // Deletions use the old positions, insertions the new ones. Moving 11 to 19 is a deletion at {0,
  // 0} and an insertion at {1, 2}, behind 12 and 13, because book 1 opened a new first section.
  // Rows of whole new or removed sections are not listed.
  EXPECT_THAT(reports, ElementsAre(ResultChanges{.deletedSections = {1},
                                                 .insertedSections = {0},
                                                 .deletedRows = {{0, 0}},
                                                 .insertedRows = {{1, 2}, {2, 1}},
                                                 .updatedRows = {{2, 0}}}));
  EXPECT_EQ(query->at(1, 2), books[0]);
  EXPECT_EQ(query->totalCount(), 6);
  EXPECT_FALSE(query->at(3, 0));
}

TEST_F(Live, ReportsAtASaveButNotWhatLiesOutsideIt) {
  book(0);
  Book::save();
  EXPECT_TRUE(reports.empty());
  books[1]->number = 22;
  Book::save();
  EXPECT_THAT(reports, ElementsAre(ResultChanges{.deletedRows = {{0, 1}}, .insertedRows = {{1, 1}}}));
}

TEST_F(Live, ItsCallbackMaySaveAndMayDestroyIt) {
  int calls = 0;
  query->onChange = [&](const ResultChanges&) {
    if (++calls == 2) {
      // This destroys the query while its callback runs. The calls after it are static and read
      // nothing the lambda captured.
      query.reset();
    }
    book(5);
    Book::save();
  };
  book(4);
  Book::save();
  // The save inside the callback does not call it again at once; the second batch waits for the
  // loop.
  EXPECT_EQ(calls, 1);
  platform.loop.advance(1);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace velora::model
