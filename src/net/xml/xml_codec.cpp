/*
 * Turns a tree of `XmlElement` into an XML document and back through libxml2. `writeXml` builds
 * library nodes from the root down, without the characters that XML forbids, and lets the library
 * escape and encode them. `parseXml` walks the parsed nodes and copies names, attributes and texts
 * out. The way back is not exact: `isCData` is not set, and text that stood between children is
 * joined into one.
 */
#include <libxml/chvalid.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "net/xml/xml_element.h"

namespace velora::net {

namespace {

using Document = std::unique_ptr<xmlDoc, void (*)(xmlDoc*)>;

// The pointer lasts as long as the array. A temporary passed here lives to the end of the full
// expression, which covers the library call around it.
const xmlChar* xmlText(const QByteArray& utf8) {
  return reinterpret_cast<const xmlChar*>(utf8.constData());
}

QString fromXmlText(const xmlChar* text) {
  return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

std::u32string legalCharacters(const QString& text) {
  // Filtering goes by whole code points, since a character beyond U+FFFF is two surrogates in a
  // QString, and each alone would count as forbidden.
  std::u32string characters = text.toStdU32String();
  std::erase_if(characters, [](char32_t character) { return !xmlIsCharQ(character); });
  return characters;
}

QByteArray toUtf8(const std::u32string& characters) {
  return QString::fromStdU32String(characters).toUtf8();
}

void addText(xmlNode* node, const std::u32string& text) {
  if (!text.empty()) {
    xmlAddChild(node, xmlNewDocText(node->doc, xmlText(toUtf8(text))));
  }
}

void addSection(xmlNode* node, const std::u32string& text) {
  const QByteArray utf8 = toUtf8(text);
  xmlAddChild(node, xmlNewCDataBlock(node->doc, xmlText(utf8), static_cast<int>(utf8.size())));
}

// A character reference means nothing inside a CDATA section, so what needs one stands between two sections. The
// library itself splits a section at "]]>".
void addCData(xmlNode* node, const std::u32string& text, XmlEncoding encoding) {
  const auto fits = [encoding](char32_t character) { return encoding == XmlEncoding::Utf8 || character <= 0xFF; };
  // Without this an empty text would leave no section at all, as the loop does not run.
  if (text.empty()) {
    addSection(node, text);
  }
  // Each turn writes a run that fits and then a run that does not. For Latin-1, "a€b" gives a
  // section "a", a text node "€" and a section "b".
  for (auto start = text.begin(); start != text.end();) {
    const auto misfit = std::find_if_not(start, text.end(), fits);
    if (misfit != start) {
      addSection(node, {start, misfit});
    }
    start = std::find_if(misfit, text.end(), fits);
    addText(node, {misfit, start});
  }
}

// Names go in as given, so they must be valid XML names; the filter covers texts and attribute
// values.
xmlNode* nodeFrom(const XmlElement& element, xmlDoc* document, XmlEncoding encoding) {
  xmlNode* node = xmlNewDocNode(document, nullptr, xmlText(element.name.toUtf8()), nullptr);
  for (const auto& [key, value] : element.attributes) {
    xmlNewProp(node, xmlText(key.toUtf8()), xmlText(toUtf8(legalCharacters(value))));
  }
  if (element.isCData) {
    addCData(node, legalCharacters(element.text), encoding);
  } else {
    addText(node, legalCharacters(element.text));
  }
  for (const XmlElement& child : element.children) {
    xmlAddChild(node, nodeFrom(child, document, encoding));
  }
  return node;
}

// Joins the direct text alone: an element that holds "one", a child and "two" gives "onetwo", and
// the child's own text is left to the child.
QString textAmong(const xmlNode* first) {
  QString text;
  for (const xmlNode* node = first; node; node = node->next) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      text += fromXmlText(node->content);
    }
  }
  return text;
}

// The parser limits the depth.
XmlElement elementFrom(const xmlNode& node) {
  XmlElement element{.name = fromXmlText(node.name), .text = textAmong(node.children)};
  for (const xmlAttr* attribute = node.properties; attribute; attribute = attribute->next) {
    element.attributes.emplace_back(fromXmlText(attribute->name), textAmong(attribute->children));
  }
  for (const xmlNode* child = node.children; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) {
      element.children.push_back(elementFrom(*child));
    }
  }
  return element;
}

}  // namespace

QByteArray writeXml(const XmlElement& root, XmlEncoding encoding) {
  const Document document(xmlNewDoc(xmlText("1.0")), xmlFreeDoc);
  // The document takes the nodes over and frees them with itself.
  xmlDocSetRootElement(document.get(), nodeFrom(root, document.get(), encoding));
  xmlChar* bytes = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(document.get(), &bytes, &size, encoding == XmlEncoding::Latin1 ? "ISO-8859-1" : "UTF-8");
  const QByteArray result(reinterpret_cast<const char*>(bytes), size);
  xmlFree(bytes);
  return result;
}

std::optional<XmlElement> parseXml(const QByteArray& document) {
  // The library takes the size as an int, which a larger document would overflow.
  if (!std::in_range<int>(document.size())) {
    return std::nullopt;
  }
  // XML_PARSE_NOENT is absent, so entities that the document declares stay as reference nodes,
  // which `textAmong` passes over.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  const Document parsed(
      xmlReadMemory(document.constData(), static_cast<int>(document.size()), nullptr, nullptr, options), xmlFreeDoc);
  const xmlNode* root = parsed ? xmlDocGetRootElement(parsed.get()) : nullptr;
  return root ? std::optional(elementFrom(*root)) : std::nullopt;
}

}  // namespace velora::net
