/*
 * Tracks the unsaved changes of a record by keeping the column values from before the first one. A
 * saved record changed back to them counts as unchanged, and discarding restores them.
 */
#include "model/store/record.h"

#include "model/store/managed_object_context.h"
#include "model/store/relationship.h"

namespace velora::model {

bool Record::hasChanges() const {
  return context_ && (isNew_ || (savedValues_ && *savedValues_ != storedValues()));
}

void Record::deleteObject() {
  if (context_) {
    context_->deleteObject(*this);
  }
}

void Record::discard() {
  if (context_ && savedValues_) {
    restore(*savedValues_);
  }
}

// Must run before a field changes, since it reads the old values here. Later calls leave the first
// copy alone until a save drops it.
void Record::willChange() {
  if (!context_ || context_->isLoading_) {
    return;
  }
  ++revision_;
  if (!savedValues_) {
    savedValues_ = storedValues();
  }
  context_->noteChange(id_);
}

platform::Array Record::storedValues() const {
  platform::Array values;
  values.reserve(columns_.size());
  for (const Field* column : columns_) {
    values.push_back(column->storedValue());
  }
  return values;
}

void Record::restore(std::span<const platform::Value> values) {
  for (size_t i = 0; i < columns_.size(); ++i) {
    columns_[i]->restore(values[i]);
  }
}

void Record::detach() {
  for (Relationship* relationship : relationships_) {
    relationship->clear();
  }
  context_ = nullptr;
}

}  // namespace velora::model
