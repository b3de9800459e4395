#pragma once

#include "model/store/entity.h"

namespace velora::model {

class Challenge;
class Participant;

/// One comment in a Tag game.
class Message : public Entity<Message> {
public:
  static constexpr std::string_view kEntityName = "Message";

  Attribute<qint64> messageID{this, "messageID"};
  /// As the service sends it, with HTML entities.
  Attribute<QString> messageString{this, "messageString"};
  Attribute<platform::Date> created{this, "created"};

  /// Unset when the author is unknown.
  ToOne<Participant> participant{this, "participant", "messages"};
  ToOne<Challenge> challenge{this, "challenge", "messages"};

  /// Both make the message if need be, and answer null for an id that is no number.
  static Ref<Message> getMessageForID(const QString& id);
  static Ref<Message> getMessageFromJSON(const platform::Value& json);

  QString sanitizedMessageString() const;
  /// Written after the game's end at the service.
  bool isPostGameMessage() const;
};

}  // namespace velora::model
