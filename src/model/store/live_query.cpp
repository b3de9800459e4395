/*
 * Holds the records of a request in sections and, when told that objects changed, fetches them all
 * again and reports the difference from the previous result.
 */
#include "model/store/live_query.h"

namespace velora::model {

// `sections_` is filled by a fetch that uses the other three members, so it must stay declared
// after them.
LiveQueryBase::LiveQueryBase(std::string_view entityName, FetchRequest<Record> request,
                             std::function<double(const Record&)> sectionKey)
    : entityName_(entityName),
      request_(std::move(request)),
      sectionKey_(std::move(sectionKey)),
      sections_(fetchSections()) {
  managedObjectContext().addObserver(*this);
}

int LiveQueryBase::rowCount(int section) const {
  return section >= 0 && section < sectionCount() ? static_cast<int>(sections_[section].rows.size()) : 0;
}

int LiveQueryBase::totalCount() const {
  int count = 0;
  for (int section = 0; section < sectionCount(); ++section) {
    count += rowCount(section);
  }
  return count;
}

Ref<Record> LiveQueryBase::recordAt(int section, int row) const {
  return row >= 0 && row < rowCount(section) ? sections_[section].rows[row].record : nullptr;
}

void LiveQueryBase::objectsDidChange() {
  const std::vector<ResultSection> before = std::exchange(sections_, fetchSections());
  const ResultChanges changes = ResultChanges::between(before, sections_);
  // `sections_` is already new when the callback runs. The callback is a copy, so it may replace
  // `onChange` while running.
  if (const auto callback = onChange; callback && changes != ResultChanges()) {
    callback(changes);
  }
}

std::vector<ResultSection> LiveQueryBase::fetchSections() const {
  std::vector<ResultSection> sections;
  for (const Ref<Record>& record : managedObjectContext().executeFetchRequest(entityName_, request_)) {
    const double key = sectionKey_(*record);
    // Only the last section is compared, so the request's order must keep equal keys together:
    // keys 1, 1, 2, 1 make three sections.
    if (sections.empty() || sections.back().key != key) {
      sections.push_back({.key = key});
    }
    sections.back().rows.push_back({record, record->revision()});
  }
  return sections;
}

}  // namespace velora::model
