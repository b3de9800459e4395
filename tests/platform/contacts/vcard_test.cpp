/*
 * Checks parseVCards() by turning its cards into short text summaries, for the forms that exports
 * take and for damaged files.
 */
#include "platform/contacts/vcard.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace velora::platform {
namespace {

// Each card becomes "first|last|emails|thumbnail" on a line of its own, so a card in which nothing
// was understood still shows as "|||".
std::string summaryOf(const QByteArray& file) {
  QStringList cards;
  for (const Contact& card : parseVCards(file)) {
    cards << u"%1|%2|%3|%4"_s.arg(card.firstName, card.lastName, card.emails.join(u' '),
                                  QString::fromLatin1(card.thumbnail));
  }
  return cards.join(u'\n').toStdString();
}

// N wins over FN, which stands in as the first name when N is empty. Folded lines are joined, as
// in "b@" and " b.org", and an empty EMAIL is dropped. A photo given as a web address is left out.
TEST(VCard, ReadsWhatAddressBooksExport) {
  const std::pair<QByteArray, std::string> cases[] = {
      {"FN:Dr Bo Li\r\nN:Li;Bo;;Dr;\r\nitem1.email;TYPE=home:bo@a.org\r\nEMAIL:\r\nEMAIL:b@\r\n b.org",
       "Bo|Li|bo@a.org b@b.org|"},
      {"N:;;;;\nFN:Run Club\\, North", "Run Club, North|||"},
      {"N:A\\;B;Zoë", "Zoë|A;B||"},
      {"N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BC=\nller;Jo\nEMAIL:jo@a.org", "Jo|Müller|jo@a.org|"},
      {"N:;Ren\xE9", "René|||"},
      {"PHOTO;ENCODING=b;TYPE=PNG:cGl\n jcw==\nEMAIL:x@a.org", "||x@a.org|pics"},
      {"PHOTO:data:image/png;base64,cGljcw==", "|||pics"},
      {"PHOTO;VALUE=uri:https://example.com/a.png\nnonsense\n:\n;:", "|||"},
  };
  for (const auto& [body, expected] : cases) {
    EXPECT_EQ(summaryOf("BEGIN:VCARD\n" + body + "\nEND:VCARD\n"), expected);
  }
}

TEST(VCard, ABrokenCardDoesNotSpoilItsNeighbours) {
  EXPECT_EQ(summaryOf("\xEF\xBB\xBF"
                      "BEGIN:VCARD\nFN:A\nEND:VCARD\nBEGIN:VCARD\nEMAIL:torn@a.org\n"
                      "BEGIN:VCARD\nFN:B\nEND:VCARD\nEND:VCARD\nBEGIN:VCARD\nFN;QUOTED-PRINTABLE:="),
            "A|||\nB|||");
  EXPECT_EQ(summaryOf(" \n\xFF"), "");
}

}  // namespace
}  // namespace velora::platform
