#pragma once

#include "model/records/person.h"
#include "platform/tracked.h"

namespace velora::screens {

using Invitee = model::Ref<model::Person>;
using Invitees = model::Refs<model::Person>;

/// Besides the owner.
inline constexpr int kMaximumInvitees = 25;

/// The keeper of the invite list, as the screens that change it see it.
class InviteListDelegate : public virtual platform::Tracked {
public:
  virtual const Invitees& runnersToInvite() const = 0;
  /// Those who are not listed yet are added: all of them or, with an alert, none.
  virtual void addedPeople(const Invitees& people) = 0;
  virtual void removedPerson(const Invitee& person) = 0;
};

/// As addresses are stored.
inline QString sanitizeEmail(const QString& address) {
  return address.trimmed().toLower();
}

inline bool isAmong(const Invitees& people, const Invitee& person) {
  return std::ranges::find(people, person) != people.end();
}

}  // namespace velora::screens
