/*
 * Turns plain text into HTML and back, relying on libxml's entity table in both directions. The
 * two escaping functions share one loop and differ only in which UTF-16 units they look up.
 * Unescaping cuts out each reference, has it translated into a code and puts the character in its
 * place. The last function does without the table and replaces a short fixed list.
 */
#include "model/format/html_entities.h"

#include <QRegularExpression>

#include <libxml/HTMLparser.h>

#include "platform/text.h"

namespace velora::model {
namespace {

// From "&lt;" to "&thetasym;".
constexpr qsizetype kShortestReference = 4;
constexpr qsizetype kLongestReference = 10;

// A reference is replaced by a single QChar, so one with a higher code, such as "&#128512;", stays
// as written.
constexpr unsigned kHighestReferredUnit = 0xFFFE;

constexpr QStringView kSpecialCharacters = u"\"&'<>ŒœŠšŸˆ˜\u2002\u2003\u2009\u200C\u200D\u200E\u200F–—‘’‚“”„†‡‰‹›€";

enum class Escaping { SpecialCharacters, AllButAscii };

QString escaped(const QString& text, Escaping escaping) {
  const bool toAscii = escaping == Escaping::AllButAscii;
  QString html;
  for (const QChar unit : text) {
    // The table also knows accented letters, so the set has to be asked first; otherwise "é" would
    // become "&eacute;" in both modes.
    const htmlEntityDesc* entity =
        toAscii || kSpecialCharacters.contains(unit) ? htmlEntityValueLookup(unit.unicode()) : nullptr;
    if (entity) {
      html += u'&' + QString::fromLatin1(entity->name) + u';';
    } else if (toAscii && unit > u'\x7F') {
      // Units without a named entity get their decimal code: "ő" becomes "&#337;".
      html += u"&#%1;"_s.arg(int{unit.unicode()});
    } else {
      html += unit;
    }
  }
  return html;
}

/// `name` is what stands between "&" and ";". 0 when it means nothing.
unsigned codeOfReference(const QString& name) {
  // The groups hold a decimal code, a hexadecimal code and a name. Without a match all three are
  // empty, and the lookup of the empty name ends in 0.
  static const QRegularExpression kForms(uR"(\A(?:#([0-9]+)|#[xX]([0-9A-Fa-f]+)|([A-Za-z0-9]+))\z)"_s);
  const QRegularExpressionMatch form = kForms.match(name);
  if (form.hasCaptured(1)) {
    return form.captured(1).toUInt();
  }
  if (form.hasCaptured(2)) {
    return form.captured(2).toUInt(nullptr, 16);
  }
  const QByteArray letters = form.captured(3).toLatin1();
  const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(letters.constData()));
  return entity ? entity->value : 0;
}

}  // namespace

QString stringByEscapingForHTML(const QString& text) {
  return escaped(text, Escaping::SpecialCharacters);
}

QString stringByEscapingForAsciiHTML(const QString& text) {
  return escaped(text, Escaping::AllButAscii);
}

QString stringByUnescapingFromHTML(const QString& text) {
  QString plain = text;
  // Backwards, so that an ampersand that comes out of a reference starts no other.
  for (qsizetype start = plain.size() - 1; start >= 0; --start) {
    if (plain.at(start) != u'&') {
      continue;
    }
    // Counts from "&" through ";", so "&amp;" gives 5. Without a semicolon in reach, indexOf gives
    // -1 and the length is 0, which the next test rejects.
    const qsizetype length = QStringView(plain).mid(start, kLongestReference).indexOf(u';') + 1;
    if (length < kShortestReference) {
      continue;
    }
    const unsigned code = codeOfReference(plain.sliced(start + 1, length - 2));
    if (code != 0 && code <= kHighestReferredUnit) {
      // Only text from `start` on changes, so the positions still to be visited remain valid.
      plain.replace(start, length, QChar(code));
    }
  }
  return plain;
}

QString getRidOfHTMLEntities(const QString& text) {
  // The ampersand comes last, or "&amp;lt;" would be unescaped twice.
  static constexpr std::pair<QLatin1StringView, QLatin1StringView> kEntities[] = {
      {"&#x27;"_L1, "'"_L1}, {"&#039;"_L1, "'"_L1},  {"&lt;"_L1, "<"_L1},
      {"&gt;"_L1, ">"_L1},   {"&quot;"_L1, "\""_L1}, {"&amp;"_L1, "&"_L1},
  };
  QString plain = text;
  for (const auto& [entity, character] : kEntities) {
    plain.replace(entity, character);
  }
  return plain;
}

}  // namespace velora::model
