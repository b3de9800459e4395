/*
 * Keeps the two ends of a link in step: linking and unlinking edit the target list here and the
 * list of the inverse, found by name in the other record. Clearing and restoring go through the
 * same two methods. Each list stays sorted by object id, and every edit is announced before it is
 * made.
 */
#include "model/store/relationship.h"

#include "model/store/managed_object_context.h"

namespace velora::model {

Relationship::Relationship(Record* owner, const char* name, const char* inverse, Kind kind)
    : Field(owner, name, kind == Kind::ToOne), inverse_(inverse), kind_(kind) {
  owner->relationships_.push_back(this);
}

void Relationship::clear() {
  // Each unlink shortens this list, so the loop looks up the last target afresh instead of
  // iterating.
  while (!targets_.empty()) {
    unlink(*targets_.back());
  }
}

void Relationship::link(Record& target) {
  if (owner().isDeleted() || target.isDeleted() || isLinkedTo(target)) {
    return;
  }
  Relationship* inverse = inverseIn(target);
  VELORA_ASSERT(inverse, "a relationship has no inverse");
  // Both ends give up an old partner first. With one-to-one links A–B and C–D, linking A to D
  // leaves B and C unlinked.
  for (Relationship* end : {this, inverse}) {
    if (end->kind_ == Kind::ToOne) {
      end->clear();
    }
  }
  addTarget(target);
  inverse->addTarget(owner());
}

void Relationship::unlink(Record& target) {
  if (!isLinkedTo(target)) {
    return;
  }
  removeTarget(target);
  inverseIn(target)->removeTarget(owner());
}

bool Relationship::isLinkedTo(const Record& target) const {
  return std::ranges::find(targets_, &target) != targets_.end();
}

platform::Value Relationship::storedValue() const {
  return targets_.empty() ? platform::Value() : targets_.front()->objectID();
}

void Relationship::restore(const platform::Value& stored) {
  const Ref<Record> target = stored.isNull() ? nullptr : owner().context_->existingObjectWithID(stored.toInt64());
  // In an edited file the id may be that of another entity's record.
  const Relationship* inverse = target ? inverseIn(*target) : nullptr;
  // The names must point at each other in both directions, or the stored id is treated as no link.
  if (inverse && std::string_view(inverse->inverse_) == name()) {
    link(*target);
  } else {
    clear();
  }
}

Relationship* Relationship::inverseIn(Record& target) const {
  const auto found = std::ranges::find(target.relationships_, std::string_view(inverse_), &Relationship::name);
  return found == target.relationships_.end() ? nullptr : *found;
}

void Relationship::addTarget(Record& target) {
  willChange();
  targets_.insert(std::ranges::upper_bound(targets_, target.objectID(), {}, &Record::objectID), &target);
}

void Relationship::removeTarget(Record& target) {
  willChange();
  std::erase(targets_, &target);
}

}  // namespace velora::model
