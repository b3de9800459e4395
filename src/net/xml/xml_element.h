#pragma once

#include <list>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

namespace velora::net {

/// An element with its text and, after that, its children. Texts are plain: escaping is the writer's business.
struct XmlElement {
  /// Answers the new child, which stays where it is when more are added.
  XmlElement& add(QString childName, QString childText = {});
  XmlElement& addCData(QString childName, QString childText);
  XmlElement& setAttribute(const QString& key, const QString& value);

  std::optional<QString> attribute(const QString& key) const;
  /// The elements of that name at any depth, this one included, in the order of the document.
  std::vector<const XmlElement*> findAll(const QString& wanted) const;
  /// The first of them, or null.
  const XmlElement* find(const QString& wanted) const;
  /// Its text; empty when there is none.
  QString textOf(const QString& wanted) const;

  QString name;
  QString text = {};
  bool isCData = false;
  std::vector<std::pair<QString, QString>> attributes = {};
  std::list<XmlElement> children = {};
};

enum class XmlEncoding { Latin1, Utf8 };

/// A whole document, not indented, and well-formed whatever the texts hold: what the encoding lacks becomes a character
/// reference, and what XML forbids is left out.
QByteArray writeXml(const XmlElement& root, XmlEncoding encoding = XmlEncoding::Latin1);

/// The root; none unless the document is well-formed. Nothing outside it is loaded, and entities of its own are
/// skipped.
std::optional<XmlElement> parseXml(const QByteArray& document);

}  // namespace velora::net
