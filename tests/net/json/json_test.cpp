/*
 * Checks the JSON reader and writer from both ends: text is parsed and written back, and broken
 * input must give an exact trace of errors. Free functions serve the plain conversions, while a
 * JsonCodec is used where settings or errors matter. A codec keeps the trace of a failed call,
 * innermost error first, and traceOf flattens it into one string to compare.
 */
#include "net/json/json.h"

#include "net/json/json_codec.h"
#include "support/paths.h"
#include "support/platform/test_platform.h"

namespace velora::net {
namespace {

using platform::Array;
using platform::Dictionary;
using platform::Value;

// Joins the entries in the codec's own order, so "[01]" gives the number's error, code 2, ahead of
// the array's, code 3.
std::string traceOf(const JsonCodec& codec) {
  QStringList entries;
  for (const JsonError& error : codec.errorTrace()) {
    entries << QString::number(static_cast<int>(error.code)) + u' ' + error.description;
  }
  return entries.join(u" < "_s).toStdString();
}

TEST(Json, WritesBackWhatItReadDigitForDigit) {
  // The 30-digit integer fits no 64-bit type and the long fraction has more digits than a double
  // holds, so the text matches only if no digits are lost on the way.
  for (const char* text : {"[0.1,-9223372036854775808,123456789012345678901234567890,3.141592653589793238462643]",
                           R"({"a":{"b":[true,false,null,[],{}]},"c":"/\n\u0001\"\\ü😀"})"}) {
    EXPECT_EQ(jsonRepresentation(jsonValue(text)), text);
  }
  // The missing commas are accepted, the surrogate pair becomes one character, and of the two
  // values for k the later one, 2, stays.
  EXPECT_EQ(jsonValue(R"([1E+2 "\ud83d\ude00" {"k":1 "k":2}])"), Value(Array{100, "😀", Dictionary{{u"k"_s, 2}}}));
  EXPECT_EQ(jsonFragmentValue("42"), Value(42));
}

TEST(Json, TracesAnErrorFromTheInsideOut) {
  const std::pair<QByteArray, const char*> cases[] = {
      {QByteArray(), "12 Input was 'nil'"},
      {" ", "11 Unexpected end of string"},
      {"42", "4 Valid fragment, but not JSON"},
      {"truex", "10 Garbage after JSON"},
      {"[1,2,]", "9 Trailing comma disallowed in array"},
      {"[1", "11 End of input while parsing array"},
      {"[01]", "2 Leading 0 disallowed in number < 3 Expected value while parsing array"},
      {R"({"a":1e})", "2 No digits after exponent < 3 Object value expected for key: a"},
      {"{\"a\tb\":1}", "5 Unescaped control character '0x9' < 3 Object key string expected"},
      {"\"a\xe2\x82\"", "5 Unescaped control character '0xe2'"},
      {R"("\x")", "8 Illegal escape sequence '0x78'"},
      {R"("\u12)", "6 Missing hex digit in quad < 6 Missing hex quad < 6 Broken unicode character"},
      {R"("\ud83dx")", "6 Missing low character in surrogate pair < 6 Broken unicode character"},
      {R"("\udc00")", "6 Invalid high character in surrogate pair < 6 Broken unicode character"},
  };
  JsonCodec codec;
  // One codec serves all the cases, so each call has to start its trace afresh, or entries of the
  // case before would show up.
  for (const auto& [text, trace] : cases) {
    EXPECT_EQ(codec.objectWithString(text), std::nullopt);
    EXPECT_EQ(traceOf(codec), trace);
  }
  EXPECT_EQ(codec.stringWithObject(Dictionary{{u"when"_s, platform::Date()}}), std::nullopt);
  EXPECT_EQ(traceOf(codec), "1 JSON serialisation not supported for Date < 1 Unsupported value for key when in object");
}

TEST(Json, LimitsNestingUnlessToldNotTo) {
  // nested(2) is [[]]. By default 512 levels pass and 513 fail; a limit of 0 switches the check
  // off.
  const auto nested = [](int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); };
  JsonCodec codec;
  EXPECT_TRUE(codec.objectWithString(nested(512)));
  EXPECT_FALSE(codec.objectWithString(nested(513)));
  EXPECT_EQ(codec.errorTrace().front().code, JsonError::Code::Depth);
  codec.setMaxDepth(0);
  EXPECT_TRUE(codec.objectWithString(nested(513)));
}

TEST(Json, IndentsForPeople) {
  JsonCodec codec;
  codec.setHumanReadable(true);
  EXPECT_EQ(codec.stringWithObject(jsonValue(R"({"b":{},"a":[1,2]})")),
            "{\n  \"a\" : [\n    1,\n    2\n  ],\n  \"b\" : {}\n}"_ba);
}

TEST(Json, SortsKeysAndHandsOverTheOutermostError) {
  JsonCodec codec;
  codec.setSortKeys(true);
  EXPECT_EQ(codec.stringWithObject(Dictionary{{u"b"_s, 1}, {u"a"_s, 2}}), R"({"a":2,"b":1})"_ba);
  const auto described = [](const JsonError& error) {
    return QString::number(static_cast<int>(error.code)) + u' ' + error.description;
  };
  JsonError error;
  // The trace for this text is code 2, then code 3; the error parameter receives the last of them,
  // the outermost.
  EXPECT_EQ(codec.objectWithString("[01]", &error), std::nullopt);
  EXPECT_EQ(described(error), u"3 Expected value while parsing array");
  EXPECT_EQ(codec.fragmentWithString("truex", &error), std::nullopt);
  EXPECT_EQ(described(error), u"10 Garbage after JSON");
  EXPECT_EQ(codec.stringWithObject(Value(5), &error), std::nullopt);
  EXPECT_EQ(described(error), u"4 Not valid type for JSON");
  EXPECT_EQ(codec.stringWithFragment(Array{platform::Date()}, &error), std::nullopt);
  EXPECT_EQ(described(error), u"1 JSON serialisation not supported for Date");
  EXPECT_EQ(codec.stringWithFragment(Value(5), &error), "5"_ba);
}

TEST(Json, FollowsTheConformanceFilesButForItsKnownLeniency) {
  SKIP_WITHOUT_SHARED_DATA();
  std::set<std::string> differing;
  for (const auto& file : std::filesystem::directory_iterator(test::sharedDataPath("json"))) {
    const std::string name = file.path().stem();
    const bool accepted = jsonFragmentValue(QByteArray::fromStdString(test::contentsOf(file))).has_value();
    // A name is noted when an n_ file was accepted or a y_ file refused; other prefixes match
    // neither way. The set sorts the names, so the order in which the directory is read does not
    // matter.
    if (name.starts_with(accepted ? "n_" : "y_")) {
      differing.insert(name);
    }
  }
  // Commas are optional, a form feed is white space, and a NUL ends the text.
  EXPECT_THAT(differing, testing::ElementsAre("n_array_1_true_without_comma", "n_array_inner_array_no_comma",
                                              "n_multidigit_number_then_00", "n_structure_whitespace_formfeed"));
}

}  // namespace
}  // namespace velora::net
