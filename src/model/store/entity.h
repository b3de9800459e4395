#pragma once

#include "model/store/managed_object_context.h"
#include "model/store/relationship.h"

namespace velora::model {

/// Base of a record class `T`, which names its table in `kEntityName`. Everything here works on the shared context,
/// and sees unsaved insertions, changes and deletions.
///
///     Workout::fetch({.where = [](const Workout& run) { return run.serviceID == 0; },
///                     .sortedBy = descending(&Workout::date)});
template <typename T>
class Entity : public Record {
public:
  static EntityDescription entity() {
    return {T::kEntityName, []() -> Ref<Record> {
              auto record = std::make_shared<T>();
              fieldCounts_ = record->fieldCounts();
              return record;
            }};
  }

  /// Inserts a new record, which reaches the file with the next save.
  static Ref<T> create() { return std::static_pointer_cast<T>(managedObjectContext().insertObject(entity())); }

  static Refs<T> fetch(FetchRequest<T> request = {}) {
    Refs<T> records;
    for (Ref<Record>& record :
         managedObjectContext().executeFetchRequest(T::kEntityName, untyped(std::move(request)))) {
      records.push_back(std::static_pointer_cast<T>(std::move(record)));
    }
    return records;
  }

  /// Null when no record satisfies `where`.
  static Ref<T> first(Predicate<T> where, Ordering<T> sortedBy = {}) {
    const Refs<T> records = fetch({.where = std::move(where), .sortedBy = std::move(sortedBy), .limit = 1});
    return records.empty() ? nullptr : records.front();
  }

  static size_t countWhere(Predicate<T> where = {}) {
    return managedObjectContext().countForFetchRequest(T::kEntityName, untyped<T>({.where = std::move(where)}));
  }

  static double sum(Attribute<double> T::*key, Predicate<T> where = {}) {
    double total = 0;
    for (const Ref<T>& record : fetch({.where = std::move(where)})) {
      total += (*record.*key)();
    }
    return total;
  }

  /// Does not save.
  static void deleteWhere(Predicate<T> where) {
    for (const Ref<T>& record : fetch({.where = std::move(where)})) {
      record->deleteObject();
    }
  }

  /// Deletes every record of this entity, and saves.
  static void deleteAll() {
    deleteWhere({});
    save();
  }

  /// Saves the whole context.
  static bool save() { return managedObjectContext().save(); }

  /// A reference to this record. Being one, it does not pass on constness.
  Ref<T> ref() const { return std::static_pointer_cast<T>(std::const_pointer_cast<Record>(shared_from_this())); }

protected:
  Entity() : Record(fieldCounts_) {}

private:
  /// Those of the last record made, which every record of the class shares. Records are made on the main thread.
  static inline FieldCounts fieldCounts_;
};

}  // namespace velora::model
