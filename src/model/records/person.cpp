/*
 * Looks up, makes, lists and merges the records of people, who are known by member id, by e-mail
 * address or by both. The lookups by id and by address create a missing record without saving it,
 * while the lookup by screen name only searches. One person can thus end up in two records, one
 * for each key; `addEmailToPerson` and `reconcile` remove the spare ones once a record has both.
 * Pictures are fetched through the `RunDatabase` host.
 */
#include "model/records/person.h"

#include <QImage>

#include "model/format/text_parts.h"
#include "model/records/participant.h"
#include "model/records/run_database.h"
#include "platform/text.h"

namespace velora::model {

namespace {

// Addresses are stored in lower case, so only the argument is converted. An empty address finds
// nobody, since records without one are passed over.
Ref<Person> findByEmail(const QString& address) {
  return Person::first([lower = address.toLower()](const Person& p) { return p.hasEmail() && p.email == lower; });
}

}  // namespace

Ref<Person> Person::currentUser() {
  return first([](const Person& person) { return person.isCurrentUser(); });
}

// Loops because more than one record may carry the flag. Clearing it is what lets the next search
// move on and the loop end.
void Person::clearCurrentUser() {
  while (const Ref<Person> user = currentUser()) {
    user->isCurrentUser = false;
  }
  save();
}

Ref<Person> Person::personForID(const QString& id) {
  const std::optional<qint64> number = largeNumberFromServiceID(id);
  // Everyone known only by e-mail shares `kNoMemberID`, so looking it up would answer an arbitrary
  // one of them.
  if (!number || number == kNoMemberID) {
    return nullptr;
  }
  Ref<Person> person = first([&](const Person& p) { return p.userID == *number; });
  if (!person) {
    person = create();
    person->userID = number;
  }
  return person;
}

Ref<Person> Person::personForEmail(const QString& address) {
  Ref<Person> person = findByEmail(address);
  if (!person && !address.isEmpty()) {
    person = create();
    person->email = address.toLower();
    // `reconcile` looks for this very value when it deletes the records that have only an address.
    person->userID = kNoMemberID;
  }
  return person;
}

bool Person::personExistsForEmail(const QString& address) {
  return findByEmail(address) != nullptr;
}

Ref<Person> Person::personForScreenName(const QString& name) {
  return first([&](const Person& person) { return !name.isEmpty() && person.screenName == name; });
}

Refs<Person> Person::friends() {
  return fetch({.where = [](const Person& person) {
    return person.isFriend() && !person.isCurrentUser() && (person.hasEmail() || !person.screenName().isEmpty());
  }});
}

Refs<Person> Person::veloraUsers() {
  return fetch({.where = [](const Person& person) {
    return !person.screenName().isEmpty() && !person.isCurrentUser() && !person.isFriend();
  }});
}

Refs<Person> Person::alphabetizedBestDisplayNameWithPeople(Refs<Person> people) {
  std::ranges::stable_sort(people, precedesByScreenName);
  return people;
}

// A member without a screen name is shown as "velora user", not by the e-mail address, which only
// stands in for people who have no member id.
QString Person::bestDisplayName() const {
  return fallbackName(screenName(), isEmailSource() ? email() : QString(), {});
}

QString Person::bestDisplayNameForFriendList() const {
  return fallbackName(screenName(), displayName(), email());
}

QString Person::fallbackName(const QString& first, const QString& second, const QString& third) {
  for (const QString& name : {first, second, third}) {
    if (!name.isEmpty()) {
      return name;
    }
  }
  return u"velora user"_s;
}

QString Person::defaultAvatar() {
  return u"genericTaloAvatar"_s;
}

bool Person::avatarImageAvailable() const {
  return hasValidAvatarImagePath() && RunDatabase::host().isFileDownloaded(remoteAvatarPath());
}

// Until the file is there, each call answers a null image and asks for the download again.
QImage Person::avatarImage() const {
  if (avatarImageAvailable()) {
    return RunDatabase::host().downloadedImage(remoteAvatarPath());
  }
  if (hasValidAvatarImagePath()) {
    RunDatabase::host().downloadAvatar(remoteAvatarPath());
  }
  return {};
}

void Person::addEmailToPerson(const QString& address) {
  if (address.isEmpty() || isDeleted()) {
    return;
  }
  // Must be set before the deletion, which compares the others with this address. This record
  // survives because its id equals itself.
  email = address.toLower();
  save();
  deleteWhere(
      [this](const Person& other) { return hasSameEmail(other) && other.userID.optional() != userID.optional(); });
}

void Person::reconcile() {
  if (!isParticipantSource() || isDeleted()) {
    return;
  }
  // This record matches neither half: it has an address, and its id is not `kNoMemberID`.
  deleteWhere([this](const Person& other) {
    return (!other.hasEmail() && hasSameMemberID(other)) || (other.userID == kNoMemberID && hasSameEmail(other));
  });
  // Has to follow the deletion above, which leaves players without a person.
  Participant::deleteWhere([](const Participant& player) { return !player.person.isSet(); });
  save();
}

bool precedesByScreenName(const Ref<Person>& a, const Ref<Person>& b) {
  return QString::compare(a ? a->screenName() : QString(), b ? b->screenName() : QString(), Qt::CaseInsensitive) < 0;
}

}  // namespace velora::model
