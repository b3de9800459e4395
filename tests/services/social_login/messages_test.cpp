/*
 * Exercises the value types of the social login client directly, with no application running and
 * no service involved. Texts, addresses and dictionaries go into SocialObject, the signature
 * functions and SocialResponse, and the results are compared with literal values. The tests share
 * no state, so they can run in any order. Those with a table print the failing input beside the
 * result.
 */
#include <gtest/gtest.h>

#include "platform/text.h"
#include "services/social_login/login_pages.h"
#include "services/social_login/signature.h"

namespace velora::social_login {
namespace {

using platform::Dictionary;

TEST(SocialObject, ConvertsOrFallsBack) {
  const auto object = *SocialObject::objectWithJSONString(uR"({"a":"42abc","t":"TRUE","one":"1","n":5,"o":{"x":1}})"_s);
  // A number is read from the leading digits, so "42abc" gives 42. A text counts as true when it
  // spells the word in whatever case; "1" does not.
  EXPECT_EQ(object.getInt(u"a"_s), 42);
  EXPECT_TRUE(object.getBool(u"t"_s));
  EXPECT_FALSE(object.getBool(u"one"_s));
  EXPECT_EQ(object.getString(u"n"_s), u"5"_s);
  EXPECT_EQ(object.getString(u"o"_s), uR"({"x":1})"_s);
  // A nested object has no integer value, so the default comes back. Without a default, a missing
  // key throws instead.
  EXPECT_EQ(object.getInt(u"o"_s, 7), 7);
  EXPECT_THROW(object.getInt(u"absent"_s), SocialObjectError);
  EXPECT_THROW(object.getArray(u"o"_s), SocialObjectError);
  EXPECT_EQ(SocialResponse::withError(kNoConnection, {}, {}).data.getInt(u"a"_s, 7), 7);
  EXPECT_FALSE(SocialObject::objectWithJSONString(u"[1]"_s));
}

TEST(SocialObject, WritesAndReadsQueries) {
  // Keys are sorted by character code, which puts "B" before "a". A space becomes %20, not a plus
  // sign, and "~" stays as it is.
  EXPECT_EQ(SocialObject({{u"b"_s, "x y&~"}, {u"a"_s, "é🏃"}, {u"B"_s, 2}}).toQueryString(),
            u"B=2&a=%C3%A9%F0%9F%8F%83&b=x%20y%26~");
  // The query and the fragment are both read, and the query's a=2 wins over the fragment's a=1. A
  // plus sign means a space here, while %2B gives a real plus.
  EXPECT_EQ(SocialObject::objectWithURL(u"x://y/?a=2&b&c=x+y%21%2B%3D#a=1&d=4"_s)->toDictionary(),
            (Dictionary{{u"a"_s, "2"}, {u"b"_s, ""}, {u"c"_s, "x y!+="}, {u"d"_s, "4"}}));
  // %E9 alone is not valid UTF-8, and one such value rejects the whole address.
  EXPECT_FALSE(SocialObject::objectWithURL(u"x://y/?a=%E9"_s));
  EXPECT_FALSE(SocialObject::objectWithURL(u"no address"_s));
}

TEST(SocialObject, KeepsTheKeysOfAnAddressAsWritten) {
  // Values are decoded but keys are not. An entry is cut at its equals signs and the first two
  // pieces are kept, so "%42=2?c=3" gives "2?c" and loses the 3.
  const std::pair<QString, Dictionary> cases[] = {
      {u"x://y/?%41=%41&a%20b=1"_s, {{u"%41"_s, "A"}, {u"a%20b"_s, "1"}}},
      {u"x://y/#%42=2?c=3"_s, {{u"%42"_s, "2?c"}}},
      {u"x://y/?#"_s, {{u""_s, ""}}},
  };
  for (const auto& [url, entries] : cases) {
    EXPECT_EQ(SocialObject::objectWithURL(url)->toDictionary(), entries) << url.toStdString();
  }
}

TEST(Signature, CoversTheNormalizedAddressAndTheParameters) {
  // The method is upper-cased, scheme and host are lower-cased and the default port goes, but the
  // path keeps its case. The value is escaped twice: "a b" becomes a%20b, then a%2520b.
  EXPECT_EQ(calcOAuth1BaseString(u"post"_s, u"HTTPS://Id.Example:443/a.B"_s, SocialObject({{u"q"_s, "a b"}})),
            u"POST&https%3A%2F%2Fid.example%2Fa.B&q%3Da%2520b");
  // RFC 2202, case 2.
  EXPECT_EQ(fromBase64(calcSignature(u"what do ya want for nothing?"_s, fromBase64(u"SmVmZQ=="_s))).toHex(),
            "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
}

TEST(SocialResponse, OnlyAReadableReplyIsASuccess) {
  // A readable reply without an errorCode counts as 0. Text that is neither JSON nor a known XML
  // reply, an empty text and a code that is no number all end as kUnspecifiedError.
  const std::pair<QString, int> cases[]{
      {u"{}"_s, 0},
      {uR"( {"errorCode":403003})"_s, 403003},
      {u"<r><errorCode>0</errorCode></r>"_s, 0},
      {u"<r><errorCode>7</errorCode></r>"_s, 7},
      {uR"({"errorCode":"bad"})"_s, kUnspecifiedError},
      {u"{cut"_s, kUnspecifiedError},
      {u"<html>Hotel</html>"_s, kUnspecifiedError},
      {{}, kUnspecifiedError},
  };
  for (const auto& [text, code] : cases) {
    EXPECT_EQ(SocialResponse::withResponseText(text).errorCode, code) << qPrintable(text);
  }
}

TEST(SocialResponse, WritesItsOwnErrors) {
  EXPECT_EQ(SocialResponse::withError(kInvalidSession, {}, u"login"_s).responseText,
            uR"({errorCode:403000,errorMessage:"Invalid or missing session"})");
  // The root element is the method name followed by "Response", and the message is escaped for
  // XML.
  EXPECT_TRUE(SocialResponse::withError(1, u"xml"_s, u"login"_s, {}, u"a<b&"_s)
                  .responseText.endsWith(u"<errorMessage>a&lt;b&amp;</errorMessage></loginResponse>"));
}

TEST(LoginPages, ARedirectWithoutATokenIsNoLogin) {
  // The description is split at " - ", so "403 - No - more" gives code 403 and message "No". The
  // %E9 case makes objectWithURL return nothing, which responseToRedirect must accept as well.
  const std::tuple<QString, int, QString> cases[]{
      {u"access_token=t"_s, 0, {}},
      {u"error_description=403+-+No+-+more"_s, 403, u"No"_s},
      {u"error_description=denied"_s, kUnspecifiedError, u"Unspecified Error"_s},
      {u"access_token="_s, kInvalidSession, u"Invalid or missing session"_s},
      {u"access_token=%E9"_s, kUnspecifiedError, u"Unspecified Error"_s},
  };
  for (const auto& [fragment, code, message] : cases) {
    const auto response =
        responseToRedirect(SocialObject::objectWithURL(u"x://y/#"_s + fragment), EventType::Login, {});
    EXPECT_EQ(response.errorCode, code) << qPrintable(fragment);
    EXPECT_EQ(response.errorMessage, message);
  }
}

}  // namespace

}  // namespace velora::social_login
