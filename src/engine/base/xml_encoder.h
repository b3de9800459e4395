#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/byte_buffer.h"

namespace velora::engine {

class EngineFile;

/// Streams an XML document without building a tree. There is no indentation; a line ends after each end tag, and
/// after a start tag that is followed by a child.
class XmlEncoder {
public:
  virtual ~XmlEncoder() = default;

  /// Writes the declaration.
  void open();
  void startElem(std::string_view name);
  /// Must directly follow `startElem` or another attribute.
  void setAttr(std::string_view name, std::string_view value);
  void setData(std::string_view text);
  /// Bytes that are printable ASCII up to a NUL go out as text, all others as base64 with the attribute enc="base64".
  void setData(ByteView data);
  /// Closes that many elements, or all that are open.
  void endElem(std::size_t count = 1);

  /// A whole element with its content.
  void setData(std::string_view name, std::string_view text);
  void setData(std::string_view name, ByteView data);
  /// A whole element that holds the text and its NUL as bytes, so text beyond printable ASCII goes out as base64.
  void setElementDataString(std::string_view name, std::string_view text);

  /// Text is wrapped in CDATA sections until this is turned off.
  void setUsesCdata(bool usesCdata) { usesCdata_ = usesCdata; }
  bool usesCdata() const { return usesCdata_; }
  std::size_t getEncodedByteCount() const { return byteCount_; }

protected:
  /// Receives every byte of the document.
  virtual void write(std::string_view bytes) = 0;

private:
  void put(std::string_view bytes);
  void putEscaped(std::string_view text, std::string_view specials);
  void putCdata(std::string_view text);
  void closeStartTag();

  std::vector<std::string> openElements_;
  std::size_t byteCount_ = 0;
  /// A start tag still lacks its ">".
  bool startTagOpen_ = false;
  bool usesCdata_ = true;
};

/// Encodes into a file that the caller opens and closes. Closing can fail too, since it writes the last bytes.
class XmlEncodeToFile final : public XmlEncoder {
public:
  explicit XmlEncodeToFile(EngineFile& file) : file_(file) {}

  bool hasWriteError() const { return writeError_; }

private:
  void write(std::string_view bytes) override;

  EngineFile& file_;
  bool writeError_ = false;
};

}  // namespace velora::engine
