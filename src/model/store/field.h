#pragma once

#include "model/store/record.h"

namespace velora::model {

enum class ColumnType { None, Integer, Real, Text };

/// A named member of a record that the store looks after. It makes itself known to its record when constructed.
class Field {
public:
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  const char* name() const { return name_; }

  virtual ColumnType columnType() const = 0;
  virtual platform::Value storedValue() const = 0;
  virtual void restore(const platform::Value& stored) = 0;

protected:
  Field(Record* owner, const char* name, bool hasColumn) : owner_(*owner), name_(name) {
    if (hasColumn) {
      owner_.columns_.push_back(this);
    }
  }
  ~Field() = default;

  Record& owner() const { return owner_; }
  void willChange() { owner_.willChange(); }

private:
  Record& owner_;
  const char* name_;
};

}  // namespace velora::model
