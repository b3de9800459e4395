/*
 * Turns a reply's XML into dictionaries in one pass. The reply kind picks which element makes an
 * object and which ones nest inside it; `current_` points at the node being filled, and other
 * elements become its fields. Nodes are converted only once the whole reply has been read, so an
 * error at any point leaves no objects.
 */
#include "services/twitter/rest/xml_parser.h"

#include <list>

#include <QXmlStreamReader>

#include "platform/text.h"

namespace velora::twitter {
namespace {

using platform::Dictionary;

// Replies nest two deep. The limit keeps a hostile one from exhausting the stack.
constexpr int kMaxDepth = 64;

struct Node {
  Dictionary toDictionary() const {
    Dictionary all = fields;
    for (const Node& child : children) {
      all[child.name] = child.toDictionary();
    }
    return all;
  }

  QString name;
  Dictionary fields = {};
  std::list<Node> children = {};
};

/// The element that makes an object, and those that make a dictionary inside it.
struct Shape {
  QString object;
  QStringList nested;
};

Shape shapeOf(ReplyKind kind) {
  switch (kind) {
    case ReplyKind::Statuses:
      return {u"status"_s, {u"user"_s}};
    case ReplyKind::Users:
      return {u"user"_s, {u"status"_s}};
    case ReplyKind::Messages:
      return {u"direct_message"_s, {u"sender"_s, u"recipient"_s}};
    case ReplyKind::Misc:
      break;
  }
  // `Misc` has an empty shape that no element matches, so `startElement` makes the object from the
  // first one.
  return {};
}

class TwitterRestXMLParser {
public:
  TwitterRestXMLParser(ReplyKind kind, RequestType requestType)
      : kind_(kind), shape_(shapeOf(kind)), requestType_(requestType) {}

  ParsedReply parse(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
      reader.readNext();
      if (reader.isStartElement()) {
        startElement(reader.qualifiedName().toString());
        // Level 64 is still read; level 65 raises an error, which also ends the loop.
        if (++depth > kMaxDepth) {
          reader.raiseError(u"The reply is nested too deeply."_s);
        }
      } else if (reader.isEndElement()) {
        endElement(reader.qualifiedName().toString());
        --depth;
      } else if (reader.isCharacters() && current_ && !lastOpenedElement_.isEmpty()) {
        // The reader may hand over one text in several pieces, for instance around a CDATA
        // section, so they are joined.
        text_ += reader.text();
      }
    }
    if (reader.hasError()) {
      return {{}, TwitterError{TwitterError::kReplyDomain, reader.error(), reader.errorString()}};
    }
    ParsedReply reply;
    std::ranges::transform(objects_, std::back_inserter(reply.objects), &Node::toDictionary);
    return reply;
  }

private:
  void startElement(const QString& name) {
    storeText();
    if (name == shape_.object) {
      current_ = &objects_.emplace_back(Node{name});
    } else if (shape_.nested.contains(name)) {
      current_ = current_ ? &current_->children.emplace_back(Node{name}) : nullptr;
    } else {
      // The first element is both the object and a field of it, so a reply of one element `ok`
      // with the text `true` gives a dictionary with `true` under `ok`.
      if (kind_ == ReplyKind::Misc && objects_.empty()) {
        current_ = &objects_.emplace_back(Node{name});
      }
      lastOpenedElement_ = name;
    }
  }

  void endElement(const QString& name) {
    storeText();
    if (current_) {
      convertField(name);
    }
    const bool endsObject = name == shape_.object;
    // A status nested in a user is marked too, not just the object itself.
    if (current_ && (endsObject || name == u"status")) {
      current_->fields.try_emplace(kSourceRequestType, requestType_);
    }
    if (endsObject) {
      current_ = nullptr;
    } else if (shape_.nested.contains(name)) {
      // Fields that follow a nested element belong to the object again.
      current_ = objects_.empty() ? nullptr : &objects_.back();
    }
  }

  void storeText() {
    if (current_ && !lastOpenedElement_.isEmpty()) {
      current_->fields[lastOpenedElement_] = text_;
    }
    // Cleared even when nothing was stored, so that whitespace between elements is not taken for a
    // field's text.
    lastOpenedElement_.clear();
    text_.clear();
  }

  void convertField(const QString& name) {
    // Any text but `true` becomes false, an empty one included.
    if (name == u"protected" || name == u"truncated" || name == u"following") {
      current_->fields[name] = current_->fields[name].toText() == u"true";
    } else if (kind_ == ReplyKind::Misc && name == u"remaining_hits") {
      current_->fields[name] = current_->fields[name].toInt();
    }
  }

  ReplyKind kind_;
  Shape shape_;
  RequestType requestType_;
  std::list<Node> objects_;
  // Points into `objects_` or a node's `children`, whose elements keep their address as others are
  // added. It is null outside an object, where text is ignored.
  Node* current_ = nullptr;
  QString lastOpenedElement_;
  QString text_;
};

}  // namespace

ParsedReply parseReply(const QByteArray& xml, ReplyKind kind, RequestType requestType) {
  return TwitterRestXMLParser(kind, requestType).parse(xml);
}

}  // namespace velora::twitter
