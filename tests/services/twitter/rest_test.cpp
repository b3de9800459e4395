#include "platform/text.h"
#include "services/twitter/pin/pin_text.h"
#include "services/twitter/rest/base64.h"
#include "services/twitter/rest/lib_xml_parser.h"
#include "services/twitter/rest/twitter_rest_client.h"
#include "services/twitter/rest/xml_parser.h"
#include "support/standin/test_standin.h"

namespace velora::twitter {
namespace {

using platform::Value;

// The user inside the first status has an `id` of its own, the text is escaped twice, `geo` is
// empty, and a blank lies between the two statuses.
const QByteArray kStatuses =
    "<statuses><status><created_at>Wed Aug 27 13:08:45 +0000 2008</created_at><id>210462857140252673</id>"
    "<user><id>7</id><protected>true</protected></user><text>a &amp;gt; b</text><favorited>true</favorited><geo/>"
    "</status> <status><truncated>false</truncated></status></statuses>";

TEST(TwitterReplies, AreReadAsTextsOrTyped) {
  const Value plain = parseReply(kStatuses, ReplyKind::Statuses, RequestType::Replies).objects;
  const Value typed = parseTypedReply(kStatuses, ReplyKind::Statuses, RequestType::Replies).objects;
  const std::tuple<QString, Value, Value> fields[] = {
      {u"id"_s, "210462857140252673", 210462857140252673},
      {u"text"_s, "a &gt; b", "a > b"},
      {u"favorited"_s, "true", true},
      {u"geo"_s, "", {}},
      {u"created_at"_s, "Wed Aug 27 13:08:45 +0000 2008", platform::Date::since1970(1219842525)},
      {kSourceRequestType, 7, 7}};
  for (const auto& [key, asText, asTyped] : fields) {
    EXPECT_TRUE(plain.at(0)[key] == asText) << key.toStdString();
    EXPECT_TRUE(typed.at(0)[key] == asTyped) << key.toStdString();
  }
  // These two flags become booleans in both parsers, unlike `favorited`, which the plain one
  // leaves as text.
  for (const Value& statuses : {plain, typed}) {
    EXPECT_TRUE(statuses.at(0)[u"user"_s][u"protected"_s] == true);
    EXPECT_TRUE(statuses.at(1)[u"truncated"_s] == false);
  }
}

TEST(TwitterReplies, OfOtherKindsAndBrokenOnes) {
  const auto first = [](const QByteArray& xml, ReplyKind kind) {
    return Value(parseReply(xml, kind, {}).objects).at(0);
  };
  // The nested status comes first, but its ID 1 must not be taken for the user's own, 2.
  EXPECT_TRUE(first("<user><status><id>1</id></status><id>2</id></user>", ReplyKind::Users)[u"id"_s] == "2");
  EXPECT_TRUE(first("<direct_message><sender><id>1</id></sender></direct_message>",
                    ReplyKind::Messages)[u"sender"_s][u"id"_s] == "1");
  EXPECT_TRUE(first("<hash><remaining_hits>9</remaining_hits></hash>", ReplyKind::Misc)[u"remaining_hits"_s] == 9);
  EXPECT_TRUE(first("<ok>true</ok>", ReplyKind::Misc)[u"ok"_s] == "true");
  // Cutting 30 bytes ends the text inside `</truncated>`. An empty reply counts as broken as well.
  for (const QByteArray& broken : {kStatuses.chopped(30), QByteArray(), QByteArray("<status></user>")}) {
    EXPECT_TRUE(parseReply(broken, ReplyKind::Statuses, {}).error);
    EXPECT_TRUE(parseTypedReply(broken, ReplyKind::Statuses, {}).error);
  }
}

TEST(TwitterBase64, TheTwoPairsDifferInLinesAndLeftovers) {
  EXPECT_EQ(base64EncodingWithLineLength(QByteArray(60, 0), 80), QString(80, u'A') + u'\n');
  // Lines break only between groups of four: 17 groups make 68 characters, so the 18th completes
  // the line at 72. A line that reaches the length gets its break even at the end of the text, as
  // the case above shows.
  EXPECT_EQ(base64EncodingWithLineLength(QByteArray(60, 0), 70), QString(72, u'A') + u"\nAAAAAAAA"_s);
  // 48 bytes fill a line of 64 characters, and the 49th goes to the next.
  EXPECT_EQ(base64EncodedString(QByteArray(49, 0)), QString(64, u'A') + u"\r\nAA=="_s);
  // This decoder drops an unpadded rest, here `ZA`, and stops after padding. The other one skips
  // `=` and line breaks and still decodes the rest to `d`.
  EXPECT_EQ(dataWithBase64EncodedString(u"YWJj ZA"_s), "abc");
  EXPECT_EQ(dataWithBase64EncodedString(u"YWJj ZA==YWJj"_s), "abcd");
  EXPECT_EQ(dataFromBase64String(u"YW=Jj\nZA"_s), "abcd");
}

TEST(TwitterPin, IsTheFirstRunOfExactlySevenDigits) {
  EXPECT_EQ(locateAuthPin(u"12345678 123456 7654321. 1111111 "_s), u"7654321"_s);
  EXPECT_EQ(locateAuthPin(u"Your PIN:\n1234567\n"_s), u"1234567"_s);
  // A run of seven digits counts only if another character follows it, so the same text without
  // its last line break gives nothing.
  EXPECT_EQ(locateAuthPin(u"Your PIN:\n1234567"_s), QString());
  EXPECT_EQ(locateAuthPin(u"Call 12345678"_s), QString());
  EXPECT_TRUE(isPin(u"0123456"_s));
  EXPECT_FALSE(isPin(u"123456a"_s) || isPin(u"1234567 "_s) || isPin(u"1234567\n"_s) || isPin({}));
}

TEST(TwitterRestClient, KeepsOutsideTextInItsPlace) {
  test::OnlinePlatform online;
  TwitterRestClient client(nullptr);
  const auto sent = [&](const ConnectionID&) {
    // Lets the request reach the server, whose latest one is then the one just made.
    online.platform.loop.advance(0);
    return online.standin.server.received("/twitter").back();
  };
  client.setUsername(u"ada"_s, QString(100, u'x'));

  const auto blocking = sent(client.block(u"../a?b"_s));
  EXPECT_EQ(blocking.target, "/twitter/blocks/create/..%2Fa%3Fb.xml");
  EXPECT_EQ(blocking.body, "?source=twitterrestclient");
  // 104 bytes make 140 characters of base64, beyond the 64 at which `base64EncodedString` breaks
  // its lines. The header needs them in one piece.
  EXPECT_EQ(blocking.header("Authorization"), "Basic " + ("ada:" + QByteArray(100, 'x')).toBase64());
  EXPECT_EQ(sent(client.getUpdate(1ULL << 40)).target, "/twitter/statuses/show/1099511627776.xml");

  // The emoji takes two UTF-16 units, 141 in all. Cutting at 140 would split it, so it goes as a
  // whole.
  const auto update = sent(client.sendUpdate(QString(139, u'a') + u"🏃"_s));
  EXPECT_EQ(update.rawQuery(), "status=" + QByteArray(139, 'a'));
  EXPECT_EQ(update.body, update.rawQuery() + "&source=twitterrestclient");
  EXPECT_TRUE(client.sendUpdate({}).isEmpty());
  EXPECT_EQ(client.numberOfConnections(), 0u);
}

}  // namespace

}  // namespace velora::twitter
