/*
 * Builds and searches a tree in which an element owns its children by value. Searches hand out
 * pointers into the tree, so these last only as long as the elements they point to.
 */
#include "net/xml/xml_element.h"

namespace velora::net {

XmlElement& XmlElement::add(QString childName, QString childText) {
  return children.emplace_back(XmlElement{.name = std::move(childName), .text = std::move(childText)});
}

XmlElement& XmlElement::addCData(QString childName, QString childText) {
  XmlElement& child = add(std::move(childName), std::move(childText));
  child.isCData = true;
  return child;
}

XmlElement& XmlElement::setAttribute(const QString& key, const QString& value) {
  // Setting a key again replaces its value and moves it to the end: "a", "b" and then "a" leaves
  // "b", "a".
  std::erase_if(attributes, [&](const auto& attribute) { return attribute.first == key; });
  attributes.emplace_back(key, value);
  return *this;
}

std::optional<QString> XmlElement::attribute(const QString& key) const {
  for (const auto& [attributeKey, value] : attributes) {
    if (attributeKey == key) {
      return value;
    }
  }
  return std::nullopt;
}

std::vector<const XmlElement*> XmlElement::findAll(const QString& wanted) const {
  std::vector<const XmlElement*> found;
  // The element goes in before its children, which gives the order of the document.
  if (name == wanted) {
    found.push_back(this);
  }
  for (const XmlElement& child : children) {
    std::ranges::copy(child.findAll(wanted), std::back_inserter(found));
  }
  return found;
}

// Gathers the matches at every depth before taking the first, so it costs a walk of the whole
// subtree.
const XmlElement* XmlElement::find(const QString& wanted) const {
  const std::vector<const XmlElement*> found = findAll(wanted);
  return found.empty() ? nullptr : found.front();
}

QString XmlElement::textOf(const QString& wanted) const {
  const XmlElement* element = find(wanted);
  return element ? element->text : QString();
}

}  // namespace velora::net
