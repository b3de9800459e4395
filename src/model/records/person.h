#pragma once

#include "model/store/entity.h"

class QImage;

namespace velora::model {

class Participant;

/// The user, a friend, or someone invited to a Tag game. A member is known by `userID`, anybody else by `email`.
class Person : public Entity<Person> {
public:
  static constexpr std::string_view kEntityName = "Person";

  /// The `userID` of everyone who is known only by e-mail.
  static constexpr qint64 kNoMemberID = -1;

  Attribute<qint64> userID{this, "userID"};
  /// In lower case.
  Attribute<QString> email{this, "email"};
  Attribute<QString> screenName{this, "screenName"};
  /// First and last name, from the friends list.
  Attribute<QString> displayName{this, "displayName"};
  Attribute<bool> genderMale{this, "genderMale"};
  Attribute<QString> avatarPath{this, "avatarPath"};
  Attribute<QString> remoteAvatarPath{this, "remoteAvatarPath"};
  Attribute<bool> isFriend{this, "isFriend"};
  Attribute<bool> isCurrentUser{this, "isCurrentUser"};

  ToMany<Participant> participations{this, "participations", "person"};

  /// Null until the service has named the user in a game.
  static Ref<Person> currentUser();
  /// Saves.
  static void clearCurrentUser();

  /// Both make the person if need be. Null for what names nobody: an empty text, "-1", an id that is no number.
  static Ref<Person> personForID(const QString& id);
  static Ref<Person> personForEmail(const QString& address);
  static bool personExistsForEmail(const QString& address);
  /// Makes nobody.
  static Ref<Person> personForScreenName(const QString& name);

  /// Neither list has the user. The second has the members who are no friends.
  static Refs<Person> friends();
  static Refs<Person> veloraUsers();
  /// By screen name.
  static Refs<Person> alphabetizedBestDisplayNameWithPeople(Refs<Person> people);

  QString bestDisplayName() const;
  QString bestDisplayNameForFriendList() const;
  static QString fallbackName(const QString& first, const QString& second, const QString& third);

  /// The name of the picture to show where `avatarImage` is null.
  static QString defaultAvatar();
  bool hasValidAvatarImagePath() const { return !remoteAvatarPath().isEmpty(); }
  bool avatarImageAvailable() const;
  /// Asks for the download of a picture that is not here yet.
  QImage avatarImage() const;
  /// To be called when that download has arrived.
  void downloadedImage() { save(); }

  /// Saves the address, and then deletes whoever else has it under another id. An empty one changes nothing.
  void addEmailToPerson(const QString& address);
  /// Once both the id and the address of a member are known, deletes the records that had only one of them, with
  /// their places in games, and saves.
  void reconcile();

  bool isEmailSource() const { return !userID.isSet() || userID == kNoMemberID; }
  bool isParticipantSource() const { return hasEmail() && userID() != kNoMemberID; }
  bool isFriendServiceSource() const { return !hasEmail(); }

  bool hasEmail() const { return !email().isEmpty(); }
  /// Neither holds between two people who merely both lack one.
  bool hasSameMemberID(const Person& other) const { return !other.isEmailSource() && userID == other.userID(); }
  bool hasSameEmail(const Person& other) const { return other.hasEmail() && email == other.email(); }
};

/// The order of screen names, whatever their case. Nobody at all comes first.
bool precedesByScreenName(const Ref<Person>& a, const Ref<Person>& b);

}  // namespace velora::model
