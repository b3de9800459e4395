/*
 * Works out how one list of sections became another. Sections are aligned by key, then the rows of
 * each kept section by object id, both in the same way: items found in both lists are matched, the
 * longest run still in its old order is kept, and whatever lies outside it is reported as deleted,
 * inserted or both.
 */
#include "model/store/result_changes.h"

namespace velora::model {

namespace {

struct Match {
  int before = 0;
  int after = 0;
};

struct Alignment {
  std::vector<Match> kept;
  std::vector<int> deleted;
  std::vector<int> inserted;
};

/// The longest run of `matches` that rises in the old list too: the items that need not move.
std::vector<Match> longestInOrder(const std::vector<Match>& matches) {
  constexpr int kNone = -1;
  // For each length, the match that ends the best run of that length.
  std::vector<int> ends;
  std::vector<int> previous(matches.size(), kNone);
  for (int i = 0; i < std::ssize(matches); ++i) {
    // The old indexes behind `ends` rise, which allows a binary search. For old indexes 2, 0, 1
    // the 0 replaces the 2 as the best run of one, and the 1 extends it, so 0, 1 is kept and 2
    // counts as moved.
    const auto place = std::ranges::lower_bound(ends, matches[i].before, {}, [&](int j) { return matches[j].before; });
    if (place != ends.begin()) {
      previous[i] = *(place - 1);
    }
    if (place == ends.end()) {
      ends.push_back(i);
    } else {
      *place = i;
    }
  }
  std::vector<Match> run;
  for (int i = ends.empty() ? kNone : ends.back(); i != kNone; i = previous[i]) {
    run.push_back(matches[i]);
  }
  std::ranges::reverse(run);
  return run;
}

std::vector<int> indexesNotKept(size_t count, const std::vector<Match>& kept, int Match::*side) {
  std::vector<int> indexes;
  for (int i = 0; i < static_cast<int>(count); ++i) {
    // The kept matches rise on both sides, so either one can be searched.
    if (!std::ranges::binary_search(kept, i, {}, side)) {
      indexes.push_back(i);
    }
  }
  return indexes;
}

template <typename Item, typename Identity>
Alignment align(const std::vector<Item>& before, const std::vector<Item>& after, Identity identity) {
  std::map<std::invoke_result_t<Identity, Item>, int> oldIndexes;
  for (int i = 0; i < std::ssize(before); ++i) {
    // If an identity recurs, its first old index stands for it, and as the kept run rises
    // strictly, only one new item can keep that index.
    oldIndexes.emplace(identity(before[i]), i);
  }
  std::vector<Match> matches;
  for (int i = 0; i < std::ssize(after); ++i) {
    if (const auto found = oldIndexes.find(identity(after[i])); found != oldIndexes.end()) {
      matches.push_back({found->second, i});
    }
  }
  const std::vector<Match> kept = longestInOrder(matches);
  return {kept, indexesNotKept(before.size(), kept, &Match::before), indexesNotKept(after.size(), kept, &Match::after)};
}

}  // namespace

ResultChanges ResultChanges::between(const std::vector<ResultSection>& before,
                                     const std::vector<ResultSection>& after) {
  const Alignment sections = align(before, after, [](const ResultSection& section) { return section.key; });
  ResultChanges changes{.deletedSections = sections.deleted, .insertedSections = sections.inserted};
  for (const Match section : sections.kept) {
    const auto& oldRows = before[section.before].rows;
    const auto& newRows = after[section.after].rows;
    const Alignment rows =
        align(oldRows, newRows, [](const ResultSection::Row& row) { return row.record->objectID(); });
    for (const int row : rows.deleted) {
      changes.deletedRows.push_back({section.before, row});
    }
    for (const int row : rows.inserted) {
      changes.insertedRows.push_back({section.after, row});
    }
    for (const Match row : rows.kept) {
      // Both rows may hold the same record object, so only the revisions copied at each fetch can
      // tell them apart.
      if (oldRows[row.before].revision != newRows[row.after].revision) {
        changes.updatedRows.push_back({section.before, row.before});
      }
    }
  }
  return changes;
}

}  // namespace velora::model
