#pragma once

#include "model/records/participant.h"
#include "model/settings/setting_types.h"

namespace velora::model {

class Workout;

/// The type of a game whose name at the service is none of ours.
inline constexpr auto kUnknownTagMode = static_cast<VLTagMode>(-1);

/// One Tag game. It is active until its end or until the service names who is IT; one that ends with nobody IT is
/// ignored. Its participants and comments are deleted with it.
class Challenge : public Entity<Challenge> {
public:
  static constexpr std::string_view kEntityName = "Challenge";

  /// The `serviceID` of a game that the service does not know.
  static constexpr qint64 kEmptyID = 0;
  static constexpr qint64 kNewID = -1;
  static constexpr qint64 kComposingID = -2;

  Attribute<qint64> serviceID{this, "serviceID", kEmptyID};
  Attribute<VLTagMode> typeOfChallenge{this, "typeOfChallenge"};
  /// The start, which for Last to Run is a random time after the invitation.
  Attribute<platform::Date> created{this, "created"};
  Attribute<platform::Date> serviceEndDate{this, "serviceEndDate"};
  /// The least distance that counts in Last to Run, in meters.
  Attribute<double> goal{this, "goal"};
  /// The others' results are hidden from a player who has not run.
  Attribute<bool> blind{this, "blind"};
  /// The owner's greeting.
  Attribute<QString> message{this, "message"};
  Attribute<int> serviceMemberCount{this, "serviceMemberCount"};
  Attribute<int> challengeMessageCount{this, "challengeMessageCount"};
  Attribute<int> status{this, "status"};
  Attribute<bool> userHasDeleted{this, "userHasDeleted"};

  ToMany<Participant> participants{this, "participants", "challenge"};
  ToMany<Message> messages{this, "messages", "challenge"};
  /// The user's run.
  ToOne<Workout> workout{this, "workout", "challenge"};

  // Not stored.

  /// The attached run met the least distance.
  bool goalCompleted = false;
  /// The number of comments that the user has seen.
  std::optional<int> oldChallengeMessageCount;

  // Finding and making games.

  static bool challengeExistsWithID(const QString& id);
  /// Made if need be. Null for an id that is no number.
  static Ref<Challenge> getChallengeForID(const QString& id);
  static Ref<Challenge> getNewChallengeObject();
  /// Saves.
  static void deleteEmptyChallenges();

  /// Reads a whole game, with its members and comments, and saves. Null without an id.
  static Ref<Challenge> getChallengeFromJSON(const platform::Value& json);
  /// Reads an entry of a list of games, and does not save. Null without an id.
  static Ref<Challenge> getChallengeFromAbbreviatedJSON(const platform::Value& json, const QString& userId);

  // Lists. The active games come newest first, the finished ones by their end, latest first.

  static Refs<Challenge> getAllChallenges();
  static Refs<Challenge> getAllActiveChallenges();
  static bool activeChallengeNotRanExist();
  /// Of these two, only games that have started.
  static Refs<Challenge> activeChallengeNotRan();
  static int numberOfActiveChallengesNotRun();
  /// The active games to which this run may be attached.
  static Refs<Challenge> getValidChallengesForWorkout(const Workout& run);

  static QStringList getAllFinishedChallengeIds();
  /// With `onlyMine`, the ended games that the user has kept, and ran in or somebody lost; else all that somebody lost.
  static Refs<Challenge> getAllFinishedChallenges(bool onlyMine);
  static Refs<Challenge> getAllFinishedChallengesThatUserParticipatedInOrHasItUser();
  static Refs<Challenge> getAllChallengesWhereCurrentUserIsIt();

  /// Adds the game unless one with its `serviceID` is there.
  static Refs<Challenge> addChallenge(const Ref<Challenge>& game, Refs<Challenge> games);
  void checkChallengeForIgnoredStateAndAddToArray(Refs<Challenge>& games) const;
  /// Leaves out Last to Run games as well.
  void checkChallengeForEveryoneRanAndIgnoredStateAndAddToArray(Refs<Challenge>& games) const;

  /// For a while after the user became IT, unless they have started a game since.
  static bool showITBanner(platform::Date lastITDate);

  // State.

  /// The earlier of the service's end and the end of a game's full length.
  platform::Date endDate() const;
  bool hasEndedByDate() const { return platform::Date::now() >= endDate(); }
  bool isActive() const;
  bool ignoredState() const { return hasEndedByDate() && !hasItUser(); }
  bool expired() const { return ignoredState(); }
  bool isLastToRunGame() const { return typeOfChallenge == VLTagMode::LastToRun; }
  /// Whether this is a Last to Run game that is past its end or, without `afterEnd`, one that is not.
  bool lastToRun(bool afterEnd) const;

  // Players. The lookups answer null when there is nobody.

  Ref<Person> getOwner() const;
  Ref<Participant> getItUser() const;
  bool hasItUser() const { return getItUser() != nullptr; }
  Ref<Participant> currentUserParticipant() const { return participants.find(&Participant::isCurrentUser); }
  bool currentUserIsOwner() const;
  bool currentUserIsIt() const;
  bool currentUserHasRun() const;
  bool everyoneRan() const;
  /// The one who is losing comes first.
  Refs<Participant> alreadyRan() const;
  /// The user comes first.
  Refs<Participant> yetToRun() const;

  /// Those who are not in the game yet.
  void addPeople(const Refs<Person>& people);
  /// Makes the attached run the user's result.
  void fillDataFromWorkout();
  Refs<Message> getSortedMessages(bool latestFirst) const;

  // Texts and pictures. An unknown type has no pictures.

  /// From the service's name of the type, and back; an unknown type has none.
  static VLTagMode numberFromTextChallengeName(const QString& serviceName);
  static QString serviceNameForChallengeType(VLTagMode type);
  static QString textChallengeName(VLTagMode type);
  static QString textChallengeDescription(VLTagMode type);
  static QString imageForChallengeType(VLTagMode type);
  static QString iconForChallengeType(VLTagMode type);

  VLTagMode getVLChallengeType() const { return typeOfChallenge(); }
  QString textChallengeName() const { return textChallengeName(typeOfChallenge()); }
  QString textChallengeDescription() const;
  QString imageForChallengeType() const { return imageForChallengeType(typeOfChallenge()); }
  QString iconForChallengeType() const { return iconForChallengeType(typeOfChallenge()); }
  /// Empty while nobody is.
  QString textWhosIT() const;

private:
  void prepareForDeletion() override;
};

}  // namespace velora::model
