/*
 * Reads an XML reply into a list of dictionaries, one per status, user, message or other item. The
 * parser moves forward through the document once, and its methods share the reader's position:
 * each one that handles an element reads on through a closing tag, so the caller continues behind
 * it. The Fields tables say which values become numbers, booleans, dates or nested users; the rest
 * stay text. An XML error stops the reading and discards the whole result.
 */
#include "services/twitter/rest/lib_xml_parser.h"

#include <QDateTime>

#include <libxml/xmlreader.h>

#include "platform/text.h"

namespace velora::twitter {
namespace {

using platform::Dictionary;
using platform::Value;

// CDATA sections are merged into text nodes, which is why nodeValue() needs to look for text
// alone. Nothing is fetched over the network.
constexpr int kOptions =
    XML_PARSE_NOBLANKS | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET;

/// The fields of one kind of object that are not texts.
struct Fields {
  QStringList integers;
  QStringList booleans = {};
  QStringList users = {};
  /// Statuses and messages have a date, and carry the request type.
  bool isPost = false;
};

const Fields kStatus{{u"id"_s, u"in_reply_to_user_id"_s, u"in_reply_to_status_id"_s},
                     {u"truncated"_s, u"favorited"_s},
                     {u"user"_s},
                     true};
const Fields kUser{{u"id"_s, u"followers_count"_s, u"friends_count"_s, u"favourites_count"_s, u"statuses_count"_s},
                   {u"protected"_s}};
const Fields kMessage{
    {u"id"_s, u"sender_id"_s, u"recipient_id"_s}, {u"protected"_s}, {u"sender"_s, u"recipient"_s}, true};
const Fields kHash{{u"hourly-limit"_s, u"remaining-hits"_s, u"reset-time-in-seconds"_s}};

QString fromXml(const xmlChar* text) {
  return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

Value asString(QString text) {
  // The XML parser has already decoded one level of escapes. This removes a second one for the
  // angle brackets: "&amp;gt;" in the reply arrives here as "&gt;" and becomes ">".
  return text.replace(u"&gt;"_s, u">"_s, Qt::CaseInsensitive).replace(u"&lt;"_s, u"<"_s, Qt::CaseInsensitive);
}

/// "Wed Aug 27 13:08:45 +0000 2008"
Value asDate(const QString& text) {
  // Day and time are read apart, so that the local time zone has no say.
  const QDate day = QLocale::c().toDate(text.section(u' ', 1, 2) + u' ' + text.section(u' ', 5), u"MMM dd yyyy"_s);
  // For the date above, the parts read are "Aug 27 2008" and "13:08:45 +0000". The offset is
  // matched as fixed text, so any other offset gives a null value and the field is left out.
  const QTime time = QLocale::c().toTime(text.section(u' ', 3, 4), u"HH:mm:ss' +0000'"_s);
  if (!day.isValid() || !time.isValid()) {
    return {};
  }
  return platform::Date::since1970(static_cast<double>(QDateTime(day, time, Qt::UTC).toSecsSinceEpoch()));
}

class TwitterRestLibXMLParser {
public:
  TwitterRestLibXMLParser(const QByteArray& xml, RequestType requestType, const QString& url)
      : reader_(
            xmlReaderForMemory(xml.constData(), static_cast<int>(xml.size()), qUtf8Printable(url), nullptr, kOptions),
            xmlFreeTextReader),
        requestType_(requestType) {}

  ParsedReply parse(ReplyKind kind) {
    switch (kind) {
      case ReplyKind::Statuses:
        collect(u"status"_s, kStatus, u"statuses"_s);
        break;
      case ReplyKind::Users:
        collect(u"user"_s, kUser, u"users"_s);
        break;
      case ReplyKind::Messages:
        collect(u"direct_message"_s, kMessage, u"direct-messages"_s);
        break;
      case ReplyKind::Misc:
        collectMisc();
        break;
    }
    // Objects collected before the error are dropped as well, so a caller does not get part of a
    // list as if it were whole.
    if (failed_) {
      return {{}, TwitterError{TwitterError::kReplyDomain, 0, u"The reply is not well-formed."_s}};
    }
    return {std::move(objects_)};
  }

private:
  bool read() {
    // libxml answers 1 for a node, 0 at the end and a negative number for an error. A missing
    // reader or an earlier failure counts as an error too, so failed_ stays set and every reading
    // loop ends.
    const int status = reader_ && !failed_ ? xmlTextReaderRead(reader_.get()) : -1;
    failed_ = status < 0;
    return status == 1;
  }

  bool isAt(xmlReaderTypes type) const { return xmlTextReaderNodeType(reader_.get()) == type; }
  bool isEmptyElement() const { return xmlTextReaderIsEmptyElement(reader_.get()) == 1; }
  QString name() const { return fromXml(xmlTextReaderConstName(reader_.get())); }

  /// Moves to the next opening tag before the closing tag `end`.
  bool nextElementBefore(const QString& end) {
    while (read() && !(isAt(XML_READER_TYPE_END_ELEMENT) && name() == end)) {
      if (isAt(XML_READER_TYPE_ELEMENT)) {
        return true;
      }
    }
    return false;
  }

  void keep(Value object) {
    if (!object.isNull()) {
      objects_.push_back(std::move(object));
    }
  }

  void collect(const QString& element, const Fields& fields, const QString& end) {
    // The root's opening tag also comes by here; its name differs from the element's, so the loop
    // simply goes on to its children.
    while (nextElementBefore(end)) {
      if (name() == element) {
        keep(dictionary(fields));
      }
    }
  }

  void collectMisc() {
    // For an element with content, both branches below read through a closing tag themselves. One
    // that is met here belongs to an enclosing element and ends the reply.
    while (read() && !isAt(XML_READER_TYPE_END_ELEMENT)) {
      if (!isAt(XML_READER_TYPE_ELEMENT)) {
        continue;
      }
      if (const QString element = name(); element == u"hash") {
        keep(dictionary(kHash));
      } else if (const auto text = nodeValue()) {
        keep(Dictionary{{element, asString(*text)}});
      }
    }
  }

  Value dictionary(const Fields& fields) {
    // An element written as <user/> has no closing tag to stop at, and the search for one would
    // swallow the elements that follow.
    if (isEmptyElement()) {
      return {};
    }
    // The name is copied now because the reader moves on.
    const QString end = name();
    Dictionary entries;
    while (nextElementBefore(end)) {
      const QString key = name();
      // Fields without a value get no key, so an empty element looks the same as an absent one.
      if (Value value = fieldValue(key, fields); !value.isNull()) {
        entries[key] = std::move(value);
      }
    }
    if (fields.isPost) {
      entries[kSourceRequestType] = requestType_;
    }
    return entries;
  }

  Value fieldValue(const QString& key, const Fields& fields) {
    if (fields.users.contains(key)) {
      // The nested call reads up to the user's closing tag, so the outer loop continues with the
      // next field of the post. kUser lists no users itself, which limits this to one level.
      return dictionary(kUser);
    }
    const auto text = nodeValue();
    if (!text) {
      return {};
    }
    if (fields.integers.contains(key)) {
      return Value(*text).toInt64();
    }
    if (fields.booleans.contains(key)) {
      // Any other text, "True" or "1" for instance, counts as false.
      return *text == u"true";
    }
    return fields.isPost && key == u"created_at" ? asDate(*text) : asString(*text);
  }

  /// The last text before the next closing tag.
  std::optional<QString> nodeValue() {
    if (isEmptyElement()) {
      return std::nullopt;
    }
    // Stays unset when the element holds no text, and fieldValue() then leaves the field out
    // instead of storing a zero or false.
    std::optional<QString> text;
    while (read() && !isAt(XML_READER_TYPE_END_ELEMENT)) {
      if (isAt(XML_READER_TYPE_TEXT)) {
        text = fromXml(xmlTextReaderConstValue(reader_.get()));
      }
    }
    return text;
  }

  std::unique_ptr<xmlTextReader, void (*)(xmlTextReaderPtr)> reader_;
  RequestType requestType_;
  platform::Array objects_;
  bool failed_ = false;
};

}  // namespace

ParsedReply parseTypedReply(const QByteArray& xml, ReplyKind kind, RequestType requestType, const QString& url) {
  // The parser is a temporary that is gone when this statement ends, so the bytes of the reply
  // outlast its reader.
  return TwitterRestLibXMLParser(xml, requestType, url).parse(kind);
}

}  // namespace velora::twitter
