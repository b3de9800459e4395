
/*
 * Checks the text helpers for URLs, HTML entities and substrings, and two small containers. These
 * are plain TESTs without a fixture, since the helpers get their input as arguments. Many cases
 * pin what happens to malformed input: a bad query pair is dropped, whereas a bad entity stays in
 * the text.
 */
#include "model/format/application_text.h"
#include "model/format/duplicates.h"
#include "model/format/float_array.h"
#include "model/format/html_entities.h"
#include "model/format/text_parts.h"
#include "model/format/url_encoding.h"
#include "tests/model/format/expect_texts.h"

namespace velora::model {
namespace {

// The RFC 2396 functions differ on text that already has escapes. The plain one escapes the
// percent sign again, %20 to %2520, unless "%" is passed as a character to leave. The strict one
// keeps valid escapes, and returns a text with a stray percent sign unchanged, spaces included.
TEST(UrlEncoding, AValueCannotBreakOutOfItsQuery) {
  expectTexts({
      {URLEncodeString(u"a&b=c d%é"_s), "a%26b%3Dc%20d%25%C3%A9"},
      {escapedString(u"a&b=c|"_s), "a%26b%3Dc%7C"},
      {stringWithQueryDictionary({{u"a b"_s, u"c+d&e=f"_s}, {u"z"_s, u"/"_s}}), "a%20b=c%2Bd%26e%3Df&z=/"},
      {toPostDataString({{u"name"_s, "Ann Lee"}, {u"age"_s, 30}}), "name=Ann%20Lee"},
      {encodePercentEscapesPerRFC2396(u"http://a/b c%20?d=e"_s), "http://a/b%20c%2520?d=e"},
      {encodePercentEscapesPerRFC2396(u"a b%20-"_s, "%", "-"), "a%20b%20%2D"},
      {encodePercentEscapesStrictlyPerRFC2396(u"b c%20"_s), "b%20c%20"},
      {encodePercentEscapesStrictlyPerRFC2396(u"100% "_s), "100% "},
  });
}

// Dropped are z without a value, a with two equals signs, the short escape %4 and the incomplete
// UTF-8 byte %C3. A semicolon separates pairs too, the last x wins, and a plus stays a plus.
TEST(UrlEncoding, SkipsMalformedPairs) {
  EXPECT_EQ(queryDictionaryUsingEncoding(u"x=0&x=1&y=%C3%A9+;z&a=b=c&bad=%4&cut=%C3"_s),
            (QueryDictionary{{u"x"_s, u"1"_s}, {u"y"_s, u"é+"_s}}));
  EXPECT_EQ(decodeAllPercentEscapes(u"caf%E9"_s, QStringConverter::Latin1), u"café"_s);
}

TEST(HtmlEntities, AreWrittenAndReadOnce) {
  expectTexts({
      {stringByEscapingForHTML(u"<é'€…>"_s), "&lt;é&apos;&euro;…&gt;"},
      {stringByEscapingForAsciiHTML(u"<é走>"_s), "&lt;&eacute;&#36208;&gt;"},
      {stringByUnescapingFromHTML(u"&amp;lt; &#x41;&#66; &thetasym;"_s), "&lt; AB ϑ"},
      {stringByUnescapingFromHTML(u"&#0; &#65535; &#1x; &nope; R&D &"_s), "&#0; &#65535; &#1x; &nope; R&D &"},
      {getRidOfHTMLEntities(u"Tom&#039;s &lt;run&gt; &amp;lt;"_s), "Tom's <run> &lt;"},
  });
}

// The index counts UTF-8 bytes, and a character that would be split is left out: the runner takes
// bytes 1 to 4, so 4 gives "a" and 5 includes it.
TEST(TextParts, CutsBetweenCharacters) {
  expectTexts({
      {characterSubstringToIndex(u"abé"_s, 3), "ab"},
      {characterSubstringToIndex(u"a🏃b"_s, 4), "a"},
      {characterSubstringToIndex(u"a🏃b"_s, 5), "a🏃"},
      {substringToString(u"key=a=b"_s, u"="_s), "key"},
      {substringAfterString(u"key=a=b"_s, u"="_s), "a=b"},
      {substringAfterString(u"key=value"_s, u"#"_s), "key=value"},
      {stringsFromCharacters(u"5.0"_s).join(u' '), "5 . 0"},
      {appName(), "Velora"},
  });
  // This is 2^53 + 1, which a double cannot hold, so the id must not pass through one.
  EXPECT_EQ(largeNumberFromServiceID(u"9007199254740993"_s), 9007199254740993);
  EXPECT_FALSE(largeNumberFromServiceID(u"12x"_s));
}

TEST(Duplicates, TheFirstOfEachStays) {
  EXPECT_EQ(arrayByRemovingDuplicateObjects(std::vector{1, 2, 1, 3, 2}), (std::vector{1, 2, 3}));
}

TEST(FloatArray, GrowsByPowersOfTwoAndKeepsItsValues) {
  VLFloatArray array;
  // The capacities expected after each of five appends. Shrinking the size afterwards leaves the
  // capacity at 8.
  for (const size_t capacity : {1, 2, 4, 4, 8}) {
    const int index = array.size();
    EXPECT_EQ(array.append(static_cast<float>(index) + 0.5F), index);
    EXPECT_EQ(array.capacity(), capacity);
  }
  array.setSize(2);
  EXPECT_TRUE(array.description().endsWith(u"(s = 2, c = 8)\n     0: 0.5\n     1: 1.5\n\n"));
}

}  // namespace

}  // namespace velora::model
