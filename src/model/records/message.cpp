/*
 * Finds or makes game comments by their service id and fills them from JSON, leaving it to the
 * caller to save.
 */
#include "model/records/message.h"

#include "model/format/date_text.h"
#include "model/format/html_entities.h"
#include "model/format/text_parts.h"
#include "model/records/challenge.h"
#include "platform/text.h"

namespace velora::model {

Ref<Message> Message::getMessageForID(const QString& id) {
  const std::optional<qint64> number = largeNumberFromServiceID(id);
  if (!number) {
    return nullptr;
  }
  Ref<Message> message = first([&](const Message& m) { return m.messageID == *number; });
  if (!message) {
    message = create();
    message->messageID = number;
  }
  return message;
}

Ref<Message> Message::getMessageFromJSON(const platform::Value& json) {
  Ref<Message> message = getMessageForID(json[u"id"_s].toText());
  if (!message) {
    return nullptr;
  }
  // Only keys that are there overwrite the record. The text is stored with its HTML entities,
  // which `sanitizedMessageString` removes on reading.
  if (json.contains(u"message"_s)) {
    message->messageString = json[u"message"_s].toText();
  }
  if (json.contains(u"createDate"_s)) {
    message->created = dateFromServerString(json[u"createDate"_s].toText());
  }
  return message;
}

QString Message::sanitizedMessageString() const {
  return getRidOfHTMLEntities(messageString());
}

bool Message::isPostGameMessage() const {
  // A comment made at the very moment of the service's end is not yet post-game, and one without a
  // date or a game never is.
  return created.isSet() && challenge.isSet() && challenge()->serviceEndDate < created();
}

}  // namespace velora::model
