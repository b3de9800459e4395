#pragma once

#include <vector>

#include "model/store/record.h"

namespace velora::model {

struct ResultSection {
  struct Row {
    Ref<Record> record;
    /// The record's, when it was fetched.
    unsigned revision = 0;
  };

  double key = 0;
  std::vector<Row> rows;
};

struct ResultIndex {
  int section = 0;
  int row = 0;

  bool operator==(const ResultIndex&) const = default;
};

/// What turns one list of sections into another, as a table's batch of updates takes it: insertions count in the new
/// list, everything else in the old one. A move is a deletion and an insertion. The rows of an inserted or deleted
/// section are not listed.
struct ResultChanges {
  static ResultChanges between(const std::vector<ResultSection>& before, const std::vector<ResultSection>& after);

  bool operator==(const ResultChanges&) const = default;

  std::vector<int> deletedSections;
  std::vector<int> insertedSections;
  std::vector<ResultIndex> deletedRows;
  std::vector<ResultIndex> insertedRows;
  std::vector<ResultIndex> updatedRows;
};

}  // namespace velora::model
