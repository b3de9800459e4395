/*
 * Parses vCard text in stages: folded lines are joined, each line is split into name, parameters
 * and value, and the properties between BEGIN and END fill one contact. Text and pictures are
 * decoded only once a property is known to be wanted. Nothing here reports an error; what does not
 * fit is skipped.
 */
#include "platform/contacts/vcard.h"

#include <optional>

#include <QStringDecoder>

#include "platform/text.h"

namespace velora::platform {
namespace {

constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";

/// "item1.EMAIL;TYPE=home:bo@example.com"
struct Property {
  explicit Property(const QByteArray& line) {
    // Only the first colon separates, as the value may hold more of them, as in "data:image/png".
    // A line without one keeps an empty name, which matches no property.
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) {
      return;
    }
    // Names and parameters are compared in upper case; the value keeps its own.
    parameters = line.left(colon).toUpper().split(';');
    // Taking the first part off leaves only parameters in the list. A group prefix goes as well:
    // "ITEM1.EMAIL" becomes "EMAIL".
    name = parameters.takeFirst().split('.').last();
    value = line.mid(colon + 1);
  }

  bool isEncodedAs(const QByteArray& encoding) const {
    // Version 2.1 also allows the bare form, ";BASE64" instead of ";ENCODING=BASE64".
    return parameters.contains("ENCODING=" + encoding) || parameters.contains(encoding);
  }
  bool isQuotedPrintable() const { return isEncodedAs("QUOTED-PRINTABLE"); }

  QByteArray name;
  QByteArrayList parameters;
  QByteArray value;
};

/// A long line goes on after a blank or, in quoted-printable text, after a final "=".
QByteArrayList unfoldedLines(QByteArray file) {
  QByteArrayList lines;
  bool softBreak = false;
  bool quoted = false;
  for (const QByteArray& line : file.replace("\r\n", "\n").split('\n')) {
    // Tested before the blank, because a blank that follows a soft break belongs to the text.
    // "M=C3=" and "=BCller" join to "M=C3=BCller", which is "Müller".
    if (softBreak) {
      lines.last().chop(1);
      lines.last() += line;
    } else if (!lines.isEmpty() && (line.startsWith(' ') || line.startsWith('\t'))) {
      lines.last() += line.mid(1);
    } else {
      lines << line;
      quoted = Property(line).isQuotedPrintable();
    }
    // The encoding matters here: base64 data may end with "=" as padding, and that must not
    // swallow the next line.
    softBreak = quoted && line.endsWith('=');
  }
  return lines;
}

QString decodedText(const Property& property) {
  const QByteArray bytes =
      property.isQuotedPrintable() ? QByteArray::fromPercentEncoding(property.value, '=') : property.value;
  // Old cards are often Latin-1 without saying so.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The conversion to `QString` is what runs the decoder, so it has to come before `hasError`.
  const QString text = utf8(bytes);
  return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

/// The parts between the semicolons; there is always one.
QStringList fieldsOf(const Property& property) {
  QStringList fields{QString()};
  bool escaped = false;
  for (const QChar character : decodedText(property)) {
    // The character after a backslash is taken as it is, except that "\n" becomes a blank.
    // "Smith\;Jones;Bo" gives "Smith;Jones" and "Bo".
    if (std::exchange(escaped, false)) {
      fields.last() += character.toLower() == u'n' ? QChar(u' ') : character;
    } else if (character == u'\\') {
      escaped = true;
    } else if (character == u';') {
      fields << QString();
    } else {
      fields.last() += character;
    }
  }
  for (QString& field : fields) {
    field = field.simplified();
  }
  return fields;
}

QByteArray embeddedPicture(const Property& property) {
  if (property.value.startsWith("data:")) {
    return QByteArray::fromBase64(property.value.mid(property.value.indexOf(',') + 1));
  }
  // Without an encoding the value is taken for a link, and the picture stays empty.
  return property.isEncodedAs("B") || property.isEncodedAs("BASE64") ? QByteArray::fromBase64(property.value)
                                                                     : QByteArray();
}

void addProperty(Contact& contact, const Property& property) {
  if (property.name == "N") {
    // The name in parts wins over the formatted one, whichever comes first.
    if (const QStringList parts = fieldsOf(property); !(parts.value(0) + parts.value(1)).isEmpty()) {
      contact.lastName = parts.value(0);
      contact.firstName = parts.value(1);
    }
  } else if (property.name == "FN" && contact.firstName.isEmpty() && contact.lastName.isEmpty()) {
    // A semicolon in a formatted name is plain text, so the fields are put together again. A later
    // N with a name in it overwrites this.
    contact.firstName = fieldsOf(property).join(u"; "_s);
  } else if (property.name == "EMAIL") {
    if (const QString address = fieldsOf(property).first(); !address.isEmpty()) {
      contact.emails << address;
    }
  } else if (property.name == "PHOTO") {
    contact.thumbnail = embeddedPicture(property);
  }
}

}  // namespace

std::vector<Contact> parseVCards(QByteArray file) {
  // Left in place, the mark would become part of the first line's name, and the first BEGIN would
  // be missed.
  if (file.startsWith(kByteOrderMark)) {
    file.remove(0, kByteOrderMark.size());
  }
  std::vector<Contact> contacts;
  std::optional<Contact> card;
  for (const QByteArray& line : unfoldedLines(std::move(file))) {
    const Property property(line);
    if (property.name == "BEGIN") {
      // A card still open at this point had no END and is dropped.
      card.emplace();
    } else if (card && property.name == "END") {
      contacts.push_back(std::move(*card));
      // Lines between cards are ignored from here until the next BEGIN.
      card.reset();
    } else if (card) {
      addProperty(*card, property);
    }
  }
  return contacts;
}

}  // namespace velora::platform
