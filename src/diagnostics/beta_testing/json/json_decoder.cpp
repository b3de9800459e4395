#include "diagnostics/beta_testing/json/json_decoder.h"

#include <QString>

#include "diagnostics/beta_testing/json/json_tokenizer.h"

namespace velora::beta_testing {
namespace {

using Type = JsonToken::Type;

/// Where a container stands, which says what may come next.
enum class Place { Start, AfterItem, AfterComma };

class Parser {
public:
  Parser(JsonTokenizer& tokens, BetaJsonTokenCache& cache, bool isMutable)
      : tokens_(tokens), cache_(cache), isMutable_(isMutable) {}

  /// Null when the text ends inside the container that the token begins.
  JsonRef objectFor(const JsonToken& token, int depth) {
    static const JsonRef kTrue = makeJson(true);
    static const JsonRef kFalse = makeJson(false);
    static const JsonRef kNull = makeJson(nullptr);
    if (token.type == Type::Number || token.type == Type::String) {
      return cache_.object(token.value);
    }
    if (token.type != Type::ArrayBegin && token.type != Type::ObjectBegin) {
      return token.type == Type::Null ? kNull : token.type == Type::True ? kTrue : kFalse;
    }
    if (depth == kMaxJsonDepth) {
      tokens_.fail("Nested too deep.");
    }
    return token.type == Type::ArrayBegin ? parseArray(depth + 1) : parseDictionary(depth + 1);
  }

private:
  JsonRef parseArray(int depth) {
    std::vector<JsonRef> objects;
    for (Place place = Place::Start; !tokens_.isAtEnd();) {
      const JsonToken token = tokens_.next();
      if (token.beginsValue()) {
        require(place != Place::AfterItem, "Unexpected value.");
        objects.push_back(objectFor(token, depth));
        require(objects.back() != nullptr, "Internal error: Object == NULL");
        place = Place::AfterItem;
      } else if (token.type == Type::ArrayEnd) {
        require(place != Place::AfterComma, "Unexpected ']'.");
        return makeJson(BetaJsonArray(std::move(objects), isMutable_));
      } else {
        place = takeComma(token, place, "a value", "a ']'");
      }
    }
    return nullptr;
  }

  JsonRef parseDictionary(int depth) {
    std::vector<BetaJsonDictionary::Entry> entries;
    for (Place place = Place::Start; !tokens_.isAtEnd();) {
      const JsonToken token = tokens_.next();
      if (token.type == Type::String) {
        require(place != Place::AfterItem, "Unexpected string.");
        entries.push_back(parseMember(token, place, depth));
        place = Place::AfterItem;
      } else if (token.type == Type::ObjectEnd) {
        require(place != Place::AfterComma, "Unexpected '}'.");
        return makeJson(BetaJsonDictionary(entries, isMutable_));
      } else {
        place = takeComma(token, place, "a \"STRING\"", "a '}'");
      }
    }
    return nullptr;
  }

  BetaJsonDictionary::Entry parseMember(const JsonToken& key, Place place, int depth) {
    BetaJsonDictionary::Entry entry = cache_.key(key.value);
    require(tokens_.next().type == Type::Colon, "Expected ':'.");
    const JsonToken value = tokens_.next();
    if (!value.beginsValue()) {
      failExpecting(value, place, "a value", "a '}'");
    }
    entry.object = objectFor(value, depth);
    require(entry.object != nullptr, "Internal error: Object == NULL.");
    return entry;
  }

  Place takeComma(const JsonToken& token, Place place, const char* item, const char* closing) const {
    if (token.type != Type::Comma) {
      failExpecting(token, place, item, closing);
    }
    require(place == Place::AfterItem, "Unexpected ','.");
    return Place::AfterComma;
  }

  [[noreturn]] void failExpecting(const JsonToken& token, Place place, const char* item, const char* closing) const {
    std::string expected = place == Place::AfterItem ? "a comma" : item;
    if (place != Place::AfterComma) {
      expected = expected + " or " + closing;
    }
    tokens_.fail("Expected " + expected + ", not '" + std::string(token.text) + "'");
  }

  void require(bool condition, const char* description) const {
    if (!condition) {
      tokens_.fail(description);
    }
  }

  JsonTokenizer& tokens_;
  BetaJsonTokenCache& cache_;
  bool isMutable_;
};

JsonRef parseRoot(JsonTokenizer& tokens, Parser parser) {
  if (tokens.isAtEnd()) {
    return nullptr;
  }
  const JsonToken first = tokens.next();
  if (first.type != Type::ArrayBegin && first.type != Type::ObjectBegin) {
    tokens.fail("Expected either '[' or '{'.");
  }
  return parser.objectFor(first, 0);
}

JsonRef failWith(BetaJsonError failure, BetaJsonError* error) {
  if (error) {
    *error = std::move(failure);
  }
  return nullptr;
}

}  // namespace

BetaJsonDecoder::BetaJsonDecoder(unsigned parseOptions) : options_(parseOptions) {
  if (parseOptions > kAllParseOptions) {
    throw std::invalid_argument("Invalid parse options.");
  }
}

JsonRef BetaJsonDecoder::parse(std::string_view text, bool isMutable, BetaJsonError* error) try {
  JsonTokenizer tokens(text, options_);
  JsonRef root = parseRoot(tokens, Parser(tokens, cache_, isMutable));
  if (!root) {
    tokens.fail("Reached the end of the buffer.");
  }
  tokens.skipWhitespace();
  if (!tokens.isAtEnd() && !(options_ & kParseOptionAllowTrailingText)) {
    tokens.fail("A valid JSON object was parsed but there were additional non-white-space characters remaining.");
  }
  return root;
} catch (const BetaJsonError& failure) {
  return failWith(failure, error);
}

JsonRef BetaJsonDecoder::parse(const QString& text, bool isMutable, BetaJsonError* error) {
  if (!text.isValidUtf16()) {
    return failWith({"An error occurred converting the contents of a NSString to UTF8."}, error);
  }
  return parse(std::string_view(text.toStdString()), isMutable, error);
}

}  // namespace velora::beta_testing
