/*
 * Writes XML piece by piece, remembering just the names of the open elements and whether the last
 * start tag still lacks its end. That tag is left open so that attributes can follow, and the next
 * child, content or end tag closes it. Everything passes through put, which counts the bytes
 * before handing them to the subclass.
 */
#include "engine/base/xml_encoder.h"

#include <algorithm>

#include "engine/base/engine_file.h"
#include "engine/base/text_conversion.h"

namespace velora::engine {

namespace {

std::string_view entityFor(char special) {
  switch (special) {
    case '"':
      return "&quot;";
    case '\'':
      return "&apos;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    // The callers' sets of specials leave only "&" for this branch.
    default:
      return "&amp;";
  }
}

bool isTerminatedText(ByteView data) {
  // The first byte outside 0x20 to 0x7F decides. A tab, a line break or a missing NUL therefore
  // leads to base64, while bytes behind the NUL are not looked at.
  const auto end = std::ranges::find_if(data, [](std::uint8_t byte) { return byte < 0x20 || byte >= 0x80; });
  return end != data.end() && *end == 0;
}

}  // namespace

void XmlEncoder::open() {
  put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

void XmlEncoder::startElem(std::string_view name) {
  // The parent's tag is closed here and not by closeStartTag, because a line break may follow it
  // only when a child comes next, not text.
  if (startTagOpen_) {
    put(">\n");
  }
  startTagOpen_ = true;
  openElements_.emplace_back(name);
  put("<");
  put(name);
}

void XmlEncoder::setAttr(std::string_view name, std::string_view value) {
  put(" ");
  put(name);
  put("=\"");
  putEscaped(value, "\"&'<>");
  put("\"");
}

void XmlEncoder::setData(std::string_view text) {
  closeStartTag();
  if (usesCdata_) {
    putCdata(text);
  } else {
    putEscaped(text, "&<>");
  }
}

void XmlEncoder::setData(ByteView data) {
  if (isTerminatedText(data)) {
    setData(terminatedTextOf(data));
    return;
  }
  // Empty data has no NUL, so it gets this far. The start tag stays open, and endElem completes it
  // without the enc attribute.
  if (data.empty()) {
    return;
  }
  if (startTagOpen_) {
    setAttr("enc", "base64");
    closeStartTag();
  }
  put("\n" + encodeToBase64(data, LineBreaks::Every68Characters) + "\n");
}

void XmlEncoder::endElem(std::size_t count) {
  closeStartTag();
  for (; count > 0 && !openElements_.empty(); --count) {
    put("</" + openElements_.back() + ">\n");
    openElements_.pop_back();
  }
}

void XmlEncoder::setData(std::string_view name, std::string_view text) {
  startElem(name);
  setData(text);
  endElem();
}

void XmlEncoder::setData(std::string_view name, ByteView data) {
  startElem(name);
  setData(data);
  endElem();
}

void XmlEncoder::setElementDataString(std::string_view name, std::string_view text) {
  // The added NUL is what lets printable ASCII pass isTerminatedText and go out as text.
  setData(name, bytesOf(std::string(text) + '\0'));
}

void XmlEncoder::put(std::string_view bytes) {
  byteCount_ += bytes.size();
  write(bytes);
}

void XmlEncoder::putEscaped(std::string_view text, std::string_view specials) {
  for (auto at = text.find_first_of(specials); at != std::string_view::npos; at = text.find_first_of(specials)) {
    put(text.substr(0, at));
    put(entityFor(text[at]));
    // What has been written is cut off, so the "&" of an entity is not escaped again.
    text.remove_prefix(at + 1);
  }
  put(text);
}

void XmlEncoder::putCdata(std::string_view text) {
  // An end mark inside the text would let the rest be read as markup, so it is split over two sections.
  constexpr std::string_view kEndMark = "]]>";
  put("<![CDATA[");
  for (auto at = text.find(kEndMark); at != std::string_view::npos; at = text.find(kEndMark)) {
    // The cut falls between "]]" and ">". For "a]]>b" the first section ends with "a]]" and the
    // next begins with ">b", so neither contains the end mark.
    const std::size_t split = at + kEndMark.size() - 1;
    put(text.substr(0, split));
    put("]]><![CDATA[");
    text.remove_prefix(split);
  }
  put(text);
  put(kEndMark);
}

void XmlEncoder::closeStartTag() {
  if (startTagOpen_) {
    put(">");
    startTagOpen_ = false;
  }
}

void XmlEncodeToFile::write(std::string_view bytes) {
  if (!file_.write(bytesOf(bytes))) {
    writeError_ = true;
  }
}

}  // namespace velora::engine
