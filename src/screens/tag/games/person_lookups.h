#pragma once

#include "model/records/person.h"

namespace velora::screens {

// Keep the same runner from being invited twice.

/// The address counts without its surrounding blanks and its capitals, as people's addresses are stored.
bool containsEmail(const model::Refs<model::Person>& people, const QString& typedAddress);
/// "-1" finds everybody who is known only by e-mail.
bool containsID(const model::Refs<model::Person>& people, const QString& userID);

/// The first with exactly this address, or null.
model::Ref<model::Person> friendWithEmail(const model::Refs<model::Person>& people, const QString& address);
bool containsExactEmail(const model::Refs<model::Person>& people, const QString& address);

}  // namespace velora::screens
