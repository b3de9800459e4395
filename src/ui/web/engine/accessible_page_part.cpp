#include "ui/web/engine/accessible_page_part.h"

#include <unordered_set>

#include <QWebEngineView>

#include "ui/core/screen_pixels.h"

namespace velora::ui {
namespace {

/// Every stand-in. The engine's objects have no type information, so a cast cannot tell them from ours.
std::unordered_set<const QAccessibleInterface*>& made() {
  static std::unordered_set<const QAccessibleInterface*> parts;
  return parts;
}

QAccessible::UpdateHandler previousHandler = nullptr;

/// The engine's web view that `object` is or lies in, or null for everything else, our own views among them, which
/// report in pixels themselves. The engine gives each part of a page a QObject within the view's.
QWidget* engineViewOf(QObject* object) {
  for (; object; object = object->parent()) {
    if (auto* view = qobject_cast<QWebEngineView*>(object)) {
      return view;
    }
  }
  return nullptr;
}

}  // namespace

void AccessiblePagePart::standIn(QWidget& view) {
  if (const QAccessible::UpdateHandler old = QAccessible::installUpdateHandler(&handleUpdate); old != &handleUpdate) {
    previousHandler = old;
  }
  of(QAccessible::queryAccessibleInterface(&view));
}

AccessiblePagePart::AccessiblePagePart(QAccessibleInterface& engine, QWidget& view)
    : engine_(&engine),
      engineId_(QAccessible::uniqueId(&engine)),
      object_(engine.object()),
      forWidget_(object_->isWidgetType()),
      view_(&view) {
  made().insert(this);
}

AccessiblePagePart::~AccessiblePagePart() {
  QObject::disconnect(objectGone_);
  made().erase(this);
  // Qt would have deleted the engine's object for a widget with the widget, or as the engine asked it to delete
  // what it had for the widget, which is this. A part of a page the engine deletes itself, before its QObject.
  if (forWidget_ && QAccessible::accessibleInterface(engineId_) == engine_) {
    QAccessible::deleteAccessibleInterface(engineId_);
  }
}

QAccessibleInterface* AccessiblePagePart::of(QAccessibleInterface* engine) {
  if (!engine || made().contains(engine)) {
    return engine;
  }
  QObject* object = engine->object();
  QWidget* view = engineViewOf(object);
  if (!view) {
    return engine;
  }
  // Whatever Qt has for the object: this stand-in, once made.
  if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(object); known != engine) {
    return known && made().contains(known) ? known : engine;
  }
  auto* part = new AccessiblePagePart(*engine, *view);
  // Registered with the engine's object, the stand-in takes the engine's place wherever Qt looks that object up.
  const QAccessible::Id id = QAccessible::registerAccessibleInterface(part);
  // Qt deletes the stand-in with the object only while it is the one that Qt knows for it, which it is not once the
  // engine has dropped its own.
  part->objectGone_ =
      QObject::connect(object, &QObject::destroyed, [id] { QAccessible::deleteAccessibleInterface(id); });
  return part;
}

void AccessiblePagePart::handleUpdate(QAccessibleEvent* event) {
  // A part of the page that no assistive tool has reached yet is named by the engine's object, which would be asked
  // where it lies.
  if (engineViewOf(event->object())) {
    of(event->accessibleInterface());
  }
  if (previousHandler) {
    previousHandler(event);
    return;
  }
  // Without a handler Qt hands the event to the platform's assistive tools.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&handleUpdate);
}

QAccessibleInterface* AccessiblePagePart::engine() const {
  // The engine drops its object by having Qt delete it, which takes this stand-in's place for the QObject with it.
  if (!object_ || !view_ || QAccessible::queryAccessibleInterface(object_) != this) {
    return nullptr;
  }
  return engine_;
}

QAccessibleTextInterface* AccessiblePagePart::engineText() const {
  QAccessibleInterface* engine = this->engine();
  return engine ? engine->textInterface() : nullptr;
}

QRect AccessiblePagePart::toPixels(const QRect& global) const {
  if (!view_ || global.isNull()) {
    return global;
  }
  return toScreenPixels(*view_, QRect(view_->mapFromGlobal(global.topLeft()), global.size()));
}

QPoint AccessiblePagePart::toGlobal(const QPoint& pixels) const {
  return view_ ? view_->mapToGlobal(fromScreenPixels(*view_, pixels)) : pixels;
}

bool AccessiblePagePart::isValid() const {
  QAccessibleInterface* engine = this->engine();
  return view_ && engine && engine->isValid();
}

QWindow* AccessiblePagePart::window() const {
  QAccessibleInterface* engine = this->engine();
  return engine ? engine->window() : nullptr;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessiblePagePart::relations(
    QAccessible::Relation match) const {
  QAccessibleInterface* engine = this->engine();
  auto related = engine ? engine->relations(match) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
  for (auto& [other, relation] : related) {
    other = of(other);
  }
  return related;
}

QAccessibleInterface* AccessiblePagePart::focusChild() const {
  QAccessibleInterface* engine = this->engine();
  return engine ? of(engine->focusChild()) : nullptr;
}

QAccessibleInterface* AccessiblePagePart::childAt(int x, int y) const {
  // The engine would compare the place with where it has its parts, in points.
  for (int i = 0, count = childCount(); i < count; ++i) {
    QAccessibleInterface* part = child(i);
    if (part && !part->state().invisible && part->rect().contains(x, y)) {
      return part;
    }
  }
  return nullptr;
}

QAccessibleInterface* AccessiblePagePart::parent() const {
  QAccessibleInterface* engine = this->engine();
  return engine ? of(engine->parent()) : nullptr;
}

QAccessibleInterface* AccessiblePagePart::child(int index) const {
  QAccessibleInterface* engine = this->engine();
  return engine ? of(engine->child(index)) : nullptr;
}

int AccessiblePagePart::childCount() const {
  QAccessibleInterface* engine = this->engine();
  return engine ? engine->childCount() : 0;
}

int AccessiblePagePart::indexOfChild(const QAccessibleInterface* child) const {
  QAccessibleInterface* engine = this->engine();
  // A child whose part the engine has dropped is none of its own any more.
  const QAccessibleInterface* own =
      child && made().contains(child) ? static_cast<const AccessiblePagePart*>(child)->engine() : child;
  return engine && own ? engine->indexOfChild(own) : -1;
}

QString AccessiblePagePart::text(QAccessible::Text kind) const {
  QAccessibleInterface* engine = this->engine();
  return engine ? engine->text(kind) : QString();
}

void AccessiblePagePart::setText(QAccessible::Text kind, const QString& text) {
  if (QAccessibleInterface* engine = this->engine()) {
    engine->setText(kind, text);
  }
}

QRect AccessiblePagePart::rect() const {
  QAccessibleInterface* engine = this->engine();
  return engine ? toPixels(engine->rect()) : QRect();
}

QAccessible::Role AccessiblePagePart::role() const {
  QAccessibleInterface* engine = this->engine();
  return engine ? engine->role() : QAccessible::NoRole;
}

QAccessible::State AccessiblePagePart::state() const {
  QAccessibleInterface* engine = this->engine();
  return engine ? engine->state() : QAccessible::State();
}

void* AccessiblePagePart::interface_cast(QAccessible::InterfaceType type) {
  QAccessibleInterface* engine = this->engine();
  void* own = engine ? engine->interface_cast(type) : nullptr;
  // Those that tell where a part lies, or name other parts, which must be told in pixels too, are ours.
  switch (type) {
    case QAccessible::TextInterface:
      return own ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    case QAccessible::TableInterface:
      return own ? static_cast<QAccessibleTableInterface*>(&table_) : nullptr;
    case QAccessible::TableCellInterface:
      return own ? static_cast<QAccessibleTableCellInterface*>(&table_) : nullptr;
    default:
      return own;
  }
}

void AccessiblePagePart::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (QAccessibleTextInterface* text = engineText()) {
    text->selection(selectionIndex, startOffset, endOffset);
  }
}

int AccessiblePagePart::selectionCount() const {
  QAccessibleTextInterface* text = engineText();
  return text ? text->selectionCount() : 0;
}

void AccessiblePagePart::addSelection(int startOffset, int endOffset) {
  if (QAccessibleTextInterface* text = engineText()) {
    text->addSelection(startOffset, endOffset);
  }
}

void AccessiblePagePart::removeSelection(int selectionIndex) {
  if (QAccessibleTextInterface* text = engineText()) {
    text->removeSelection(selectionIndex);
  }
}

void AccessiblePagePart::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (QAccessibleTextInterface* text = engineText()) {
    text->setSelection(selectionIndex, startOffset, endOffset);
  }
}

int AccessiblePagePart::cursorPosition() const {
  QAccessibleTextInterface* text = engineText();
  return text ? text->cursorPosition() : 0;
}

void AccessiblePagePart::setCursorPosition(int position) {
  if (QAccessibleTextInterface* text = engineText()) {
    text->setCursorPosition(position);
  }
}

QString AccessiblePagePart::text(int startOffset, int endOffset) const {
  QAccessibleTextInterface* text = engineText();
  return text ? text->text(startOffset, endOffset) : QString();
}

QString AccessiblePagePart::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                             int* endOffset) const {
  QAccessibleTextInterface* text = engineText();
  return text ? text->textBeforeOffset(offset, boundary, startOffset, endOffset) : QString();
}

QString AccessiblePagePart::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                            int* endOffset) const {
  QAccessibleTextInterface* text = engineText();
  return text ? text->textAfterOffset(offset, boundary, startOffset, endOffset) : QString();
}

QString AccessiblePagePart::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                         int* endOffset) const {
  QAccessibleTextInterface* text = engineText();
  return text ? text->textAtOffset(offset, boundary, startOffset, endOffset) : QString();
}

int AccessiblePagePart::characterCount() const {
  QAccessibleTextInterface* text = engineText();
  return text ? text->characterCount() : 0;
}

QRect AccessiblePagePart::characterRect(int offset) const {
  QAccessibleTextInterface* text = engineText();
  return text ? toPixels(text->characterRect(offset)) : QRect();
}

int AccessiblePagePart::offsetAtPoint(const QPoint& point) const {
  QAccessibleTextInterface* text = engineText();
  return text ? text->offsetAtPoint(toGlobal(point)) : -1;
}

void AccessiblePagePart::scrollToSubstring(int startIndex, int endIndex) {
  if (QAccessibleTextInterface* text = engineText()) {
    text->scrollToSubstring(startIndex, endIndex);
  }
}

QString AccessiblePagePart::attributes(int offset, int* startOffset, int* endOffset) const {
  QAccessibleTextInterface* text = engineText();
  return text ? text->attributes(offset, startOffset, endOffset) : QString();
}

}  // namespace velora::ui
