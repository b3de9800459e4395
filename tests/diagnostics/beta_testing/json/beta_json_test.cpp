/*
 * Checks a JSON reader and writer by the texts they take, the errors they give and the containers
 * they build. The cases on syntax and options mostly go through rewritten(), which reads a text
 * and writes it again, so that one expected string covers both directions or else the error. The
 * others work on the objects themselves: which are shared, which may be changed, and what the
 * writer does with values it cannot write. The last test runs the reader over a folder of
 * conformance files.
 */
#include "diagnostics/beta_testing/json/json_decoder.h"
#include "diagnostics/beta_testing/json/json_serializer.h"
#include "diagnostics/beta_testing/json/json_values.h"
#include "support/paths.h"
#include "support/platform/test_platform.h"

namespace velora::beta_testing {
namespace {

using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

/// The text read and written again, or else the error.
std::string rewritten(std::string_view text, unsigned parseOptions = 0, unsigned serializeOptions = 0) {
  BetaJsonError error;
  const JsonRef object = BetaJsonDecoder(parseOptions).objectWithData(text, &error);
  // A null object is what marks a failed read. A failed write is not expected here: value() would
  // throw.
  return object ? serializeCollection(object, serializeOptions).value() : error.description;
}

TEST(BetaJson, ReadsStrictlyAndSaysWhatIsWrong) {
  const std::pair<std::string, const char*> cases[] = {
      {R"([18446744073709551615,-5,-0,0.1,5e-324,true,null,"\ud83d\ude00/\t"])",
       R"([18446744073709551615,-5,-0,0.10000000000000001,4.9406564584124654e-324,true,null,"😀/\t"])"},
      {R"({"a":1,"a":2})", R"({"a":2})"},
      {"", "Reached the end of the buffer."},
      {"[[", "Internal error: Object == NULL"},
      {"1 ", "Expected either '[' or '{'."},
      {" ", "Unexpected token, wanted"},
      {"[1]x", "A valid JSON object was parsed but"},
      {"[1,]", "Unexpected ']'."},
      {"[01]", "Unexpected value."},
      {"[1:2]", "Expected a comma or a ']', not ':'"},
      {R"({"a" 1})", "Expected ':'."},
      {R"({"a":1,2})", R"(Expected a "STRING", not '2')"},
      {"[18446744073709551616]", "The value '18446744073709551616' exceeded the maximum value"},
      {"[1e400]", "The value '1e400' could not be represented as a 'double' due to overflow."},
      {"[1e-400]", "The value '1e-400' could not be represented as a 'double' due to underflow."},
      {"[\"\x01\"]", "Invalid character < 0x20 found in string: 0x01."},
      {"[\"\xff\"]", "Illegal UTF8 sequence"},
      {"[\"\xe2\x82", "End of buffer reached while parsing UTF8"},
      {R"(["\ud83dx"])", "Required a second"},
      {R"(["\u0000"])", R"(Illegal \u Unicode escape sequence.)"},
      {std::string(100'000, '['), "Nested too deep."},
  };
  for (const auto& [text, expected] : cases) {
    // Only the beginning is compared, since a message may go on with details.
    EXPECT_THAT(rewritten(text), StartsWith(expected));
  }
  BetaJsonError error;
  BetaJsonDecoder().objectWithData("[\r\n1,\r\n?]", &error);
  EXPECT_EQ(std::pair(error.atIndex, error.lineNumber), std::pair(size_t{7}, size_t{3}));
}

TEST(BetaJson, FollowsItsOptions) {
  EXPECT_EQ(rewritten("[1/*/,//x\u2028\"\xff\\ud83d\\n\"] and more", kAllParseOptions), "[1,\"\uFFFD\uFFFD\\n\"]");
  EXPECT_THROW(BetaJsonDecoder(16), std::invalid_argument);
  EXPECT_EQ(rewritten(R"(["é😀/\u0001"])", 0, kSerializeOptionEscapeNonASCII | kSerializeOptionEscapeSlash),
            R"(["\u00e9\ud83d\ude00\/\u0001"])");
  // The keys come out as a, b though they were read as b, a, and an empty array still gets an
  // indented line of its own.
  EXPECT_EQ(rewritten(R"({"b":[true,true],"a":[]})", 0, kSerializeOptionPretty),
            "{\n  \"a\": [\n    \n  ],\n  \"b\": [\n    true,\n    true\n  ]\n}");
  EXPECT_EQ(serializeString(makeJson(std::string(3000, '\1')), 0, false)->size(), 18000);
}

TEST(BetaJson, ADecoderSharesRepeatedValuesUntilItsCacheIsCleared) {
  BetaJsonDecoder decoder;
  const auto firstOf = [&](std::string_view text) {
    return decoder.objectWithData(text)->as<BetaJsonArray>()->objectAtIndex(0);
  };
  const JsonRef key = decoder.objectWithData(R"({"k":1})")->as<BetaJsonDictionary>()->entries().front().key;
  // The references are compared, not the texts: a key of one document and a value of another are
  // the same object until the cache is cleared, after which an equal text gives a new one.
  EXPECT_EQ(firstOf(R"(["k"])"), key);
  decoder.clearCache();
  EXPECT_NE(firstOf(R"(["k"])"), key);
}

TEST(BetaJson, OnlyMutableContainersChange) {
  const JsonRef fixed = BetaJsonDecoder().objectWithData("[1,2,3]");
  EXPECT_THAT([&] { fixed->as<BetaJsonArray>()->addObject(fixed); },
              ThrowsMessage<std::logic_error>(HasSubstr("immutable")));
  EXPECT_EQ(copy(fixed), fixed);
  // An insertion may also go at the end, so three elements allow the indexes 0 to 3 and the bound
  // in the message is 4.
  EXPECT_THAT([&] { mutableCopy(fixed)->as<BetaJsonArray>()->insertObject(fixed, 4); },
              ThrowsMessage<std::out_of_range>(HasSubstr("index (4) beyond bounds (4)")));

  const JsonRef object = BetaJsonDecoder().mutableObjectWithData("{}");
  BetaJsonDictionary& dictionary = *object->as<BetaJsonDictionary>();
  for (int number = 0; number < 300; ++number) {
    dictionary.setObject(fixed, makeJson(std::to_string(number)));
  }
  // Taking out every other key leaves gaps among the rest, and the lookups below show that the 150
  // odd ones are still found and the even ones are not.
  for (int number = 0; number < 300; number += 2) {
    dictionary.removeObjectForKey(makeJson(std::to_string(number)));
  }
  EXPECT_EQ(dictionary.count(), 150);
  for (int number = 0; number < 300; ++number) {
    EXPECT_EQ(dictionary.objectForKey(std::to_string(number)) != nullptr, number % 2 == 1) << number;
  }
}

TEST(BetaJson, WritesDatesOnlyThroughAFormatterAndNeverACycle) {
  const JsonRef dates = jsonFromValue(platform::Array{platform::Date::since1970(5)});
  BetaJsonError error;
  EXPECT_EQ(serializeCollection(dates, 0, {}, &error), std::nullopt);
  EXPECT_EQ(error.description, "Unable to serialize object class Date.");
  // What the formatter returns is written in the date's place, so 5.0 comes out as 5.
  EXPECT_EQ(serializeCollection(dates, 0, [](const UnsupportedObject&) { return makeJson(5.0); }), "[5]");

  // The array becomes its own only element. The writer has to give up instead of descending for
  // ever, and the removal afterwards undoes the cycle.
  dates->as<BetaJsonArray>()->replaceObjectAtIndex(0, dates);
  EXPECT_EQ(serializeCollection(dates), std::nullopt);
  dates->as<BetaJsonArray>()->removeObjectAtIndex(0);
}

TEST(BetaJson, FollowsTheConformanceFilesButForScalarsAndNoncharacters) {
  SKIP_WITHOUT_SHARED_DATA();
  for (const auto& file : std::filesystem::directory_iterator(test::sharedDataPath("json"))) {
    const std::string name = file.path().stem();
    const std::string text = test::contentsOf(file);
    BetaJsonError error;
    const bool accepted = BetaJsonDecoder().objectWithData(text, &error) != nullptr;
    EXPECT_FALSE(accepted && name.starts_with("n_")) << name;
    // Files named n_ must be refused and those named y_ accepted, save for two kinds: a text
    // without any bracket, as the reader wants an array or an object outermost, and one refused
    // with a message that starts with "Illegal". For other names either outcome will do.
    if (!accepted && name.starts_with("y_")) {
      const bool isScalar = text.find_first_of("[{") == std::string::npos;
      EXPECT_TRUE(isScalar || error.description.starts_with("Illegal")) << name << ": " << error.description;
    }
  }
}

}  // namespace
}  // namespace velora::beta_testing
