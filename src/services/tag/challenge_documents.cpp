/*
 * Builds the XML documents that create a Tag game and that send a message to an existing one. Each
 * is assembled as an element tree, and saved() writes a copy to the caches folder and returns the
 * bytes to post. Creating a game also sets its creation date, so that function changes the game it
 * is given.
 */
#include "services/tag/challenge_documents.h"

#include "model/records/workout.h"
#include "net/xml/xml_element.h"
#include "platform/date_format.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/random_source.h"
#include "platform/text.h"

namespace velora::tag {

using model::Challenge;
using model::VLTagMode;
using net::XmlElement;
using platform::Date;

namespace {

// Far enough ahead for everyone to read the invitation, and spread too widely to be guessed.
constexpr quint32 kEarliestStartSec = 43'200;
// The random part runs from 0 to 215,999 seconds, so a start lies at least 12 hours ahead and just
// under 72.
constexpr quint32 kStartSpreadSec = 216'000;

QString nameFormat(VLTagMode type) {
  switch (type) {
    case VLTagMode::Distance:
      return u"%@'s Distance Game"_s;
    case VLTagMode::Time:
      return u"%@'s Time Game"_s;
    default:
      return u"%@'s Last To Run Game"_s;
  }
}

// Each entry ends with a comma, the last one too: users 12 and 34 give "12,34,". Players without a
// person are left out.
QString playerList(const Challenge& game) {
  QString list;
  for (const auto& player : game.participants()) {
    if (const auto person = player->person()) {
      // A comma in an address would invite somebody else; escaped, it has the service refuse the address.
      list += person->isEmailSource() ? person->email().replace(u',', u"%2C"_s) : QString::number(person->userID());
      list += u',';
    }
  }
  return list;
}

void addRules(XmlElement& definition, const Challenge& game) {
  // A goal of 5000 is sent as 5.000000. Without a goal the element is left out rather than sent as
  // zero.
  if (game.goal.isSet()) {
    definition.add(u"comparatorValue"_s, platform::stringWithFormat(u"%f"_s, game.goal() / 1000));
  }
  definition.add(u"displayUnit"_s, u"km"_s);
  definition.add(u"workoutType"_s, u"hybrid"_s);
  definition.add(u"isPublished"_s, u"true"_s);
  definition.add(u"accessType"_s, u"private"_s);
  definition.add(u"isBlind"_s, game.blind() ? u"1"_s : u"0"_s);
  if (const auto run = game.workout()) {
    definition.add(u"runId"_s, QString::number(run->serviceID()));
  }
  definition.add(u"participants"_s, playerList(game));
}

/// The post does not depend on the copy, so a full disk does not stop it.
QByteArray saved(const XmlElement& root, const QString& fileName) {
  const QByteArray document = net::writeXml(root, net::XmlEncoding::Latin1);
  platform::writeFileAtomically(platform::Folders::shared().caches(fileName), document);
  return document;
}

}  // namespace

QByteArray generateXMLForPostingTagChallenge(Challenge& game) {
  XmlElement root{u"veloraService"_s};
  XmlElement& challenge = root.add(u"challenge"_s);
  XmlElement& definition = challenge.add(u"definition"_s);
  challenge.add(u"greeting"_s, game.message().isEmpty() ? u"don't be it!"_s : game.message());

  // A type for which the service has no name gets no name, start time or type element, and its
  // creation date is left alone. The rules are still added.
  if (const QString type = Challenge::serviceNameForChallengeType(game.typeOfChallenge()); !type.isEmpty()) {
    const auto user = model::Person::currentUser();
    challenge.add(u"name"_s, platform::stringWithFormat(nameFormat(game.typeOfChallenge()),
                                                        user ? user->screenName() : QString()));
    // The order matters, because the start time is read from the creation date. A last-to-run game
    // gets its future date first, so that this date is sent. Other games send the date they
    // already had, or the present if they had none, and are stamped with the current time
    // afterwards.
    if (game.isLastToRunGame()) {
      game.created = Date::now() + (kEarliestStartSec + platform::RandomSource::shared().next() % kStartSpreadSec);
    }
    challenge.add(u"startTime"_s, utcStringForDate(game));
    if (!game.isLastToRunGame()) {
      game.created = Date::now();
    }
    definition.add(u"type"_s, type);
  }
  addRules(definition, game);
  return saved(root, u"newchallenge.xml"_s);
}

// Leaves the game unchanged and sends only its service id, the text as given and a fixed locale.
QByteArray generateXMLForUpdatingTagChallenge(const Challenge& game, const QString& text) {
  XmlElement root{u"veloraService"_s};
  root.add(u"challengeID"_s, QString::number(game.serviceID()));
  root.add(u"message"_s, text);
  root.add(u"createLocale"_s, u"en_US"_s);
  return saved(root, u"trashtalk.xml"_s);
}

// The time is written in the local zone, with the zone after it. The fixed locale keeps the
// device's language out of the text, and a game without a creation date gets the present time.
QString utcStringForDate(const Challenge& game) {
  return platform::DateFormat(u"yyyy-MM-dd'T'kk:mm:ss ZZZZ"_s, platform::TimeZone::Local, QLocale(u"en_US"_s))
      .format(game.created.optional().value_or(Date::now()));
}

}  // namespace velora::tag
