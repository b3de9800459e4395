#pragma once

#include <functional>

#include "model/store/field.h"

namespace velora::model {

/// One end of a link between records. Changing either end changes the other, which is named by `inverse`, and deleting
/// a record undoes its links. Only to-one ends have a column.
class Relationship : public Field {
public:
  void clear();

protected:
  enum class Kind { ToOne, ToMany };

  Relationship(Record* owner, const char* name, const char* inverse, Kind kind);
  ~Relationship() = default;

  /// Does nothing when either record is deleted.
  void link(Record& target);
  void unlink(Record& target);
  bool isLinkedTo(const Record& target) const;
  /// In the order of their insertion into the store.
  const std::vector<Record*>& targets() const { return targets_; }

  template <typename T>
  static Ref<T> refTo(Record* record) {
    return std::static_pointer_cast<T>(record->shared_from_this());
  }

private:
  ColumnType columnType() const override { return kind_ == Kind::ToOne ? ColumnType::Integer : ColumnType::None; }
  platform::Value storedValue() const override;
  void restore(const platform::Value& stored) override;

  Relationship* inverseIn(Record& target) const;
  void addTarget(Record& target);
  void removeTarget(Record& target);

  const char* inverse_;
  Kind kind_;
  std::vector<Record*> targets_;
};

/// `cheer->workout = run;` links, `cheer->workout()` answers the run or null.
template <typename T>
class ToOne final : public Relationship {
public:
  ToOne(Record* owner, const char* name, const char* inverse) : Relationship(owner, name, inverse, Kind::ToOne) {}

  Ref<T> operator()() const { return isSet() ? refTo<T>(targets().front()) : nullptr; }
  bool isSet() const { return !targets().empty(); }

  ToOne& operator=(const Ref<T>& target) {
    if (target && !target->isDeleted()) {
      link(*target);
    } else {
      clear();
    }
    return *this;
  }

  bool operator==(const Ref<T>& target) const { return target && isLinkedTo(*target); }
};

template <typename T>
class ToMany final : public Relationship {
public:
  ToMany(Record* owner, const char* name, const char* inverse) : Relationship(owner, name, inverse, Kind::ToMany) {}

  /// A copy, oldest record first, so that one may delete while walking it.
  Refs<T> operator()() const {
    Refs<T> records;
    for (Record* target : targets()) {
      records.push_back(refTo<T>(target));
    }
    return records;
  }

  size_t size() const { return targets().size(); }
  bool empty() const { return targets().empty(); }
  void add(const Ref<T>& record) { link(*record); }
  void remove(const Ref<T>& record) { unlink(*record); }

  /// The first record that satisfies `predicate`, or null.
  template <typename Predicate>
  Ref<T> find(Predicate predicate) const {
    for (Record* target : targets()) {
      if (std::invoke(predicate, static_cast<const T&>(*target))) {
        return refTo<T>(target);
      }
    }
    return nullptr;
  }

  template <typename Predicate>
  Refs<T> filter(Predicate predicate) const {
    Refs<T> records = (*this)();
    std::erase_if(records, [&](const Ref<T>& record) { return !std::invoke(predicate, *record); });
    return records;
  }
};

}  // namespace velora::model
