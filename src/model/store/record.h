#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace velora::model {

class Field;
class Relationship;
class VLManagedObjectContext;

/// A record may be held for as long as one likes. Once deleted it keeps its attributes, has no relationships, and
/// nothing done to it reaches the store.
template <typename T>
using Ref = std::shared_ptr<T>;

template <typename T>
using Refs = std::vector<Ref<T>>;

/// Unique among the records of all entities, and rising in the order of insertion.
using ObjectID = qint64;

/// One row of the store, of which there is never a second object. Entities derive through `Entity`.
class Record : public std::enable_shared_from_this<Record> {
public:
  virtual ~Record() = default;
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;

  ObjectID objectID() const { return id_; }
  /// Also true of a record that has outlived its store.
  bool isDeleted() const { return context_ == nullptr; }
  /// Whether the next save would write this record.
  bool hasChanges() const;
  /// Rises with every change, saved or not.
  unsigned revision() const { return revision_; }

  /// Takes the record out of all fetches and relationships at once, and out of the file with the next save.
  void deleteObject();
  /// Puts the attributes and to-one relationships back as they were saved, or as a new record has them.
  void discard();

protected:
  /// How many fields a record of a class has, known once one has been made.
  struct FieldCounts {
    size_t columns = 0;
    size_t relationships = 0;
  };

  Record() = default;
  /// Makes room for the fields at once; a lifetime of runs is made in one go as the store opens.
  explicit Record(FieldCounts room) {
    columns_.reserve(room.columns);
    relationships_.reserve(room.relationships);
  }
  FieldCounts fieldCounts() const { return {columns_.size(), relationships_.size()}; }

  /// Called once, while the record still has its relationships. It may delete other records.
  virtual void prepareForDeletion() {}

private:
  friend class Field;
  friend class Relationship;
  friend class StoreFile;
  friend class VLManagedObjectContext;

  void willChange();
  platform::Array storedValues() const;
  void restore(std::span<const platform::Value> values);
  void detach();

  VLManagedObjectContext* context_ = nullptr;
  std::string_view entityName_;
  ObjectID id_ = 0;
  unsigned revision_ = 0;
  bool isNew_ = false;
  bool isBeingDeleted_ = false;
  /// The fields that have a column, in the order of their declaration.
  std::vector<Field*> columns_;
  std::vector<Relationship*> relationships_;
  /// What the columns held before the first change since the last save.
  std::optional<platform::Array> savedValues_;
};

/// What the store must know of a record class.
struct EntityDescription {
  std::string_view name;
  Ref<Record> (*make)();
};

}  // namespace velora::model
