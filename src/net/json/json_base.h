#pragma once

#include <vector>

#include <QString>

namespace velora::net {

struct JsonError {
  enum class Code {
    Unsupported = 1,
    MalformedNumber = 2,
    Syntax = 3,
    Fragment = 4,
    ControlCharacter = 5,
    Unicode = 6,
    Depth = 7,
    Escape = 8,
    TrailingComma = 9,
    TrailingGarbage = 10,
    EndOfInput = 11,
    NoInput = 12,
  };

  Code code;
  QString description;
};

/// What the parser and the writer share: the nesting limit and the errors of the last call.
class JsonBase {
public:
  /// From the innermost error to the outermost; each one underlies the next.
  const std::vector<JsonError>& errorTrace() const { return errorTrace_; }

  /// 0 means no limit.
  unsigned maxDepth() const { return maxDepth_; }
  void setMaxDepth(unsigned maxDepth) { maxDepth_ = maxDepth; }

protected:
  /// Starts a call with no errors and at the top level.
  void reset();
  /// Answers false, for the caller to return.
  bool addError(JsonError::Code code, QString description);

  bool enterContainer();
  void leaveContainer() { --depth_; }
  unsigned depth() const { return depth_; }

private:
  std::vector<JsonError> errorTrace_;
  unsigned depth_ = 0;
  unsigned maxDepth_ = 512;
};

}  // namespace velora::net
