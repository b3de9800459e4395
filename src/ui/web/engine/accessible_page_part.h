#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

#include "ui/web/engine/accessible_page_table.h"

namespace velora::ui {

/// Stands in, for assistive tools, for one of the engine's accessible objects: the web view's own, the widget that
/// draws its page, or a part of the page. The engine reports where they lie in Qt's points, and Qt hands that on as it
/// is, while assistive tools count the screen's pixels: at a zoom other than one a magnifier or a pointer sent to a
/// link went beside it. Everything but where a part lies, or which part lies at a place, is the engine's own answer.
///
/// Each stand-in takes the place of the engine's object in Qt's registry, under the same QObject, so that the engine's
/// events and its own look-ups name it too, and the parts it answers for are wrapped in turn. It lives as long as that
/// QObject, and Qt deletes it with it. Once the engine has dropped its own, which takes the stand-in's place for the
/// QObject with it, the stand-in answers as gone: so go the parts of a page that was left, whose QObjects stay until
/// the view goes.
class AccessiblePagePart : public QAccessibleInterface, public QAccessibleTextInterface {
public:
  /// From now on assistive tools reach `view`, a web view of the engine's, and its page through stand-ins.
  static void standIn(QWidget& view);

  ~AccessiblePagePart() override;
  AccessiblePagePart(const AccessiblePagePart&) = delete;
  AccessiblePagePart& operator=(const AccessiblePagePart&) = delete;

  bool isValid() const override;
  QObject* object() const override { return object_; }
  QWindow* window() const override;
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;
  QAccessibleInterface* focusChild() const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QString text(QAccessible::Text kind) const override;
  void setText(QAccessible::Text kind, const QString& text) override;
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                           int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                          int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                       int* endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
  AccessiblePagePart(QAccessibleInterface& engine, QWidget& view);

  /// The stand-in for `engine`, made the first time; `engine` itself when it is none of a web view's, or has no
  /// QObject to be found by. Null for null.
  static QAccessibleInterface* of(QAccessibleInterface* engine);
  /// Gives an event about a part of the page its stand-in, then passes it on.
  static void handleUpdate(QAccessibleEvent* event);

  /// The engine's own object, or null once the engine has dropped it.
  QAccessibleInterface* engine() const;
  QAccessibleTextInterface* engineText() const;
  QRect toPixels(const QRect& global) const;
  QPoint toGlobal(const QPoint& pixels) const;

  /// Followed only while this stand-in is what Qt has for the QObject, which it stops being as the engine drops this.
  QAccessibleInterface* engine_;
  QAccessible::Id engineId_;
  QPointer<QObject> object_;
  /// Whether the QObject is a widget: the web view, or the one that draws its page.
  bool forWidget_;
  QPointer<QWidget> view_;
  QMetaObject::Connection objectGone_;
  AccessiblePageTable table_{&of, [this] { return engine(); }};
};

}  // namespace velora::ui
