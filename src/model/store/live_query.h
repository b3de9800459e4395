#pragma once

#include "model/store/managed_object_context.h"
#include "model/store/result_changes.h"

namespace velora::model {

/// The part of `LiveQuery` that is the same for every entity. Protected rather than private, because the class that
/// derives last destroys the virtual `Tracked` inside the observer, and must be allowed to.
class LiveQueryBase : protected ContextObserver {
public:
  LiveQueryBase(const LiveQueryBase&) = delete;
  LiveQueryBase& operator=(const LiveQueryBase&) = delete;

  /// Called after a save, or on the turn of the run loop after a change. The results change only then, just before the
  /// call, so a table that shows them is never out of step. It may destroy the query.
  std::function<void(const ResultChanges&)> onChange;

  /// No section is empty.
  int sectionCount() const { return static_cast<int>(sections_.size()); }
  /// 0 for a section that does not exist.
  int rowCount(int section) const;
  int totalCount() const;
  bool isEmpty() const { return sections_.empty(); }

protected:
  LiveQueryBase(std::string_view entityName, FetchRequest<Record> request,
                std::function<double(const Record&)> sectionKey);

  Ref<Record> recordAt(int section, int row) const;

private:
  void objectsDidChange() override;
  std::vector<ResultSection> fetchSections() const;

  std::string_view entityName_;
  FetchRequest<Record> request_;
  std::function<double(const Record&)> sectionKey_;
  std::vector<ResultSection> sections_;
};

/// The results of a fetch, in sections, kept current for as long as the query lives.
template <typename T>
class LiveQuery : public LiveQueryBase {
public:
  /// Neighbours with the same `sectionKey`, such as a flag or the seconds of a date, share a section. Without one, all
  /// records do.
  explicit LiveQuery(FetchRequest<T> request, std::function<double(const T&)> sectionKey = {})
      : LiveQueryBase(T::kEntityName, untyped(std::move(request)), [sectionKey](const Record& record) {
          return sectionKey ? sectionKey(static_cast<const T&>(record)) : 0.0;
        }) {}

  /// Null outside the results.
  Ref<T> at(int section, int row) const { return std::static_pointer_cast<T>(recordAt(section, row)); }
};

}  // namespace velora::model
