/*
 * Searches lists of people by address or id, scanning from the front and stopping at the first
 * match. The entries are dereferenced unchecked, so the lists must hold no null.
 */
#include "screens/tag/games/person_lookups.h"

namespace velora::screens {

using People = model::Refs<model::Person>;

bool containsEmail(const People& people, const QString& typedAddress) {
  return containsExactEmail(people, typedAddress.trimmed().toLower());
}

// Ids are compared as decimal text, so "007" does not find 7. People without an id are skipped.
bool containsID(const People& people, const QString& userID) {
  return std::ranges::any_of(people, [&](const auto& person) {
    return person->userID.isSet() && QString::number(person->userID()) == userID;
  });
}

model::Ref<model::Person> friendWithEmail(const People& people, const QString& address) {
  const auto found = std::ranges::find_if(
      people, [&](const auto& person) { return person->hasEmail() && person->email() == address; });
  return found == people.end() ? nullptr : *found;
}

bool containsExactEmail(const People& people, const QString& address) {
  return friendWithEmail(people, address) != nullptr;
}

}  // namespace velora::screens
