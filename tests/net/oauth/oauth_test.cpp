/*
 * Checks OAuth 1.0 signing in layers: the hash against Qt, the HMAC and signatures against
 * published vectors, then the header, form body and Base64 text. The last test sends signed
 * requests to a local server that answers with the status named in the path. There no callback
 * comes until the platform's loop is advanced, so each step is start, advance, compare.
 */
#include <QCryptographicHash>

#include "net/oauth/oauth_data_fetcher.h"
#include "net/oauth/oauth_encoding.h"
#include "net/oauth/oauth_request.h"
#include "net/oauth/sha1.h"
#include "platform/text.h"
#include "support/standin/test_standin.h"

namespace velora::net {
namespace {

TEST(Sha1, AgreesWithQtAroundEveryBlockBoundary) {
  // One object is used for every length, so final() must also leave it ready for a new message.
  Sha1 hash;
  // The lengths run from 0 to 199, past 55 and 56, where SHA-1 padding stops fitting into the
  // 64-byte block, and past the block ends at 64, 128 and 192. Appended bytes wrap: at length 37,
  // 37 * 7 = 259 becomes 3.
  for (QByteArray text; text.size() < 200; text += static_cast<char>(text.size() * 7)) {
    hash.update(text);
    ASSERT_EQ(hash.final(), QCryptographicHash::hash(text, QCryptographicHash::Sha1)) << text.size();
  }
}

TEST(HmacSha1, MatchesRfc2202) {
  const std::array<QByteArray, 3> cases[] = {
      {QByteArray(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
      {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {QByteArray(20, '\xaa'), QByteArray(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
      {QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), QByteArray(50, '\xcd'),
       "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
      {QByteArray(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
      {QByteArray(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
      {QByteArray(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
       "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"}};
  for (const auto& [key, text, digest] : cases) {
    // The cases list the key first, but hmacSha1 takes the text first. The 80-byte keys exceed the
    // 64-byte block, so HMAC hashes them before use.
    EXPECT_EQ(hmacSha1(text, key).toHex(), digest);
  }
}

TEST(OAuthSigning, MatchesRfc5849) {
  const auto sign = [](const QByteArray& method, const QString& url, const QString& pairs, const QString& tokenSecret) {
    // The pairs are decoded here because signatureBaseString encodes them itself; handed over
    // still encoded, they would be encoded once too often.
    const auto all =
        decodeParameters(u"oauth_consumer_key=dpf43f3p2l4k3l03&oauth_signature_method=HMAC-SHA1&"_s + pairs);
    // The key is both secrets joined by &, which stays even when the token secret is empty, as in
    // the first case.
    return OAuthHmacSha1Signer().signClearText(signatureBaseString(method, url, all),
                                               u"kd94hf93k423kf44&"_s + tokenSecret);
  };
  EXPECT_EQ(sign("POST", u"https://photos.example.net/initiate"_s,
                 u"oauth_timestamp=137131200&oauth_nonce=wIjqoS&oauth_callback=http://printer.example.com/ready"_s, {}),
            u"74KNZJeDHnMBp0EMJ9ZHt/XKycU="_s);
  EXPECT_EQ(sign("POST", u"https://photos.example.net/token"_s,
                 u"oauth_token=hh8y41x9cueuliin&oauth_timestamp=137131201&oauth_nonce=walatlh&"
                 "oauth_verifier=hfdp7dh39dks9884"_s,
                 u"hdhd0244k9j7ao03"_s),
            u"gKgrFCywp7rO0OXSjdot/IHF7IU="_s);
  EXPECT_EQ(sign("GET", u"http://photos.example.net/photos"_s,
                 u"oauth_token=nnpp935s01sl7vtp&oauth_timestamp=137131202&oauth_nonce=chapoH&file=vacation.jpg&"
                 "size=original"_s,
                 u"pfkkdhi9sl3r4s00"_s),
            u"MdpQcU8iPSUjWoN/UDMsK2sui9I="_s);
  // %3D%253D decodes to =%3D, is encoded to %3D%253D, and once more as part of the whole to
  // %253D%25253D. Names sort in encoded form: c%40 precedes c2 because % sorts before 2, although
  // a bare @ would sort after it. Equal names go by value, so a3=2 q precedes a3=a.
  EXPECT_EQ(signatureBaseString("POST", u"http://example.com/request"_s,
                                decodeParameters(u"b5=%3D%253D&a3=a&c%40=&a2=r%20b&c2&a3=2+q"_s)),
            u"POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%253D%25253D%26"
            "c%2540%3D%26c2%3D"_s);
}

TEST(OAuthRequest, WritesItsHeaderAndKeepsAFormsValuesApart) {
  const test::TestPlatform platform;
  OAuthRequest request(u"http://photos.example.net/photos?file=vacation.jpg&size=original"_s,
                       {u"dpf43f3p2l4k3l03"_s, u"kd94hf93k423kf44"_s}, {u"nnpp935s01sl7vtp"_s, u"pfkkdhi9sl3r4s00"_s});
  // Nonce and timestamp are part of what is signed, so they are fixed before prepare() to get a
  // known signature. The query's file and size are signed too, but stay out of the header.
  request.setNonceAndTimestamp(u"kllo9940pd9333jh"_s, u"1191242096"_s);
  request.prepare();
  EXPECT_EQ(request.requestHeader("Authorization"),
            R"(OAuth realm="", oauth_consumer_key="dpf43f3p2l4k3l03", oauth_token="nnch734d00sl2jdk", )"
            R"(oauth_signature_method="HMAC-SHA1", oauth_signature="tR3%2BTy81lMeYAr%2FFid0kMTYa%2FWM%3D", )"
            R"(oauth_timestamp="1191242096", oauth_nonce="kllo9940pd9333jh", oauth_version="1.0")");

  const OAuthParameters form{{u"status"_s, u"a&b=c+d 100% é/"_s}};
  request.setRequestMethod("POST");
  request.setParameters(form);
  // The &, = and + inside the value must be escaped, or reading the body back would split it or
  // turn + into a space.
  EXPECT_EQ(request.postBody(), "status=a%26b%3Dc%2Bd%20100%25%20%C3%A9/");
  EXPECT_TRUE(parametersOf(request) == form);
  // A % that starts no valid escape becomes %25, while the existing %20 is kept and not encoded
  // again.
  EXPECT_EQ(normalizedEncoding(u"5% a%20b%"_s), u"5%25%20a%20b%25"_s);
}

TEST(OAuthBase64, EndsFullLinesAndRefusesASmallBuffer) {
  std::array<char, 74> buffer{};
  EXPECT_EQ(base64EncodeData("a", buffer), 4u);
  // 54 bytes make 72 characters, a full line, and the line end brings them to 74, exactly the
  // buffer. A 55th byte needs another group of four, so that call returns nothing.
  EXPECT_EQ(base64EncodeData(QByteArray(54, 0), buffer), 74u);
  EXPECT_EQ(QByteArray(buffer.data(), 74), QByteArray(72, 'A') + "\r\n");
  EXPECT_EQ(base64EncodeData(QByteArray(55, 0), buffer), std::nullopt);
}

/// Answers with the status that the path names, and the signature method that it was sent.
class StatusEcho : public standin::Service {
  standin::Response handle(const standin::Request& request) override {
    const bool signedByHmac = request.header("Authorization").contains(R"(oauth_signature_method="HMAC-SHA1")");
    return {request.path().section(u'/', -1).toInt(), "text/plain", signedByHmac ? "signed" : "unsigned"};
  }
};

TEST(OAuthAsynchronousDataFetcher, SignsAsItStartsAndReportsUntilCancelled) {
  test::OnlinePlatform online;
  online.standin.server.mount<StatusEcho>(u"echo"_s);
  std::string calls;
  const auto fetcherFor = [&](const QString& url) {
    return OAuthAsynchronousDataFetcher(
        std::make_unique<OAuthRequest>(url, OAuthClientKey{u"key"_s, u"secret"_s}),
        [&](const OAuthServiceTicket& ticket, const QByteArray& data) {
          calls += (ticket.didSucceed ? "finished " : "refused ") + data.toStdString();
        },
        [&](const OAuthServiceTicket& ticket, const HTTPError& error) {
          // A 401 is still a reply and goes to the other callback as refused; this one takes
          // errors such as the request to example.org. The ? would expose a failure whose ticket
          // claims success.
          calls += ticket.didSucceed ? "?" : "failed " + std::to_string(static_cast<int>(error.code));
        });
  };
  const QString echo = online.standin.server.address() + u"/echo/"_s;
  const std::pair<QString, std::string> cases[] = {
      {echo + u"200"_s, "finished signed"},
      {echo + u"401"_s, "refused signed"},
      // Credentials go in the clear to loopback only.
      {u"http://example.org/200"_s, "failed 5"},
  };
  for (const auto& [url, outcome] : cases) {
    auto fetcher = fetcherFor(url);
    calls.clear();
    fetcher.start();
    EXPECT_EQ(calls, "");
    online.platform.loop.advance(60);
    EXPECT_EQ(calls, outcome) << url.toStdString();
  }

  auto fetcher = fetcherFor(echo + u"200"_s);
  calls.clear();
  fetcher.start();
  // Cancelling silences the request under way, yet the same fetcher can be started again and then
  // reports once.
  fetcher.cancel();
  online.platform.loop.advance(60);
  EXPECT_EQ(calls, "");
  fetcher.start();
  online.platform.loop.advance(60);
  EXPECT_EQ(calls, "finished signed");
}

}  // namespace

}  // namespace velora::net
