#include "ui/text/accessible_editor.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include "ui/core/screen_pixels.h"
#include "ui/text/text_field.h"
#include "ui/text/text_view.h"

namespace velora::ui {
namespace {

/// The box on `line` of the character at `position`, or, at `end` or after it, the caret's place after the last one.
/// Its glyphs tell where a character is drawn: where a piece of a script that runs the other way begins, the place
/// before a character lies beside neither it nor the one before.
QRectF glyphsOf(const QTextLine& line, int position, int end) {
  QRectF box;
  if (position < end) {
    for (const QGlyphRun& run : line.glyphRuns(position, 1)) {
      box |= run.boundingRect();
    }
  }
  return box.isNull() ? QRectF(line.cursorToX(position), 0, 1, 1) : box;
}

class AccessibleLineEdit : public AccessibleEditor {
public:
  explicit AccessibleLineEdit(QLineEdit* editor) : AccessibleEditor(editor) {}

protected:
  QLineEdit& editor() const { return *static_cast<QLineEdit*>(widget()); }
  QString shown() const override { return editor().displayText(); }
  bool isSecret() const override { return editor().echoMode() != QLineEdit::Normal; }
  bool isMultiLine() const override { return false; }
  bool isReadOnly() const override { return editor().isReadOnly(); }
  int caret() const override { return editor().cursorPosition(); }
  void moveCaret(int offset) override { editor().setCursorPosition(offset); }
  std::pair<int, int> selected() const override {
    const int start = editor().selectionStart();
    return start < 0 ? std::pair{caret(), caret()} : std::pair{start, start + editor().selectionLength()};
  }
  void select(int start, int end) override { editor().setSelection(start, end - start); }
  const QWidget& surface() const override { return editor(); }

  QRect boxAt(int offset) const override {
    // The line only tells where its caret is, scrolled and aligned as it is drawn. The box that it gives reaches as
    // far to either side of the caret, for an input method's window to keep clear of, so its middle is where the caret
    // is drawn. Another character lies as far from the caret as in the same text laid out alone, in the direction
    // that the line takes from the text that it draws: a right-to-left script runs leftwards, a piece of it in a
    // left-to-right line is drawn reversed, and the dots of a password run rightwards whatever they hide.
    const QRect caretBox = editor().inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QTextLayout layout(shown(), editor().font());
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QRectF box = glyphsOf(line, offset, static_cast<int>(layout.text().size()));
    const double shift = caretBox.x() + caretBox.width() / 2 - line.cursorToX(caret());
    return {qRound(box.left() + shift), caretBox.y(), std::max(qRound(box.width()), 1), caretBox.height()};
  }

  int offsetAt(const QPoint& point) const override {
    return editor().rect().contains(point) ? editor().cursorPositionAt(point) : -1;
  }
};

class AccessibleTextEdit : public AccessibleEditor {
public:
  explicit AccessibleTextEdit(QTextEdit* editor) : AccessibleEditor(editor) {}

protected:
  QTextEdit& editor() const { return *static_cast<QTextEdit*>(widget()); }
  QString shown() const override { return editor().toPlainText(); }
  bool isMultiLine() const override { return true; }
  bool isReadOnly() const override { return editor().isReadOnly(); }
  int caret() const override { return editor().textCursor().position(); }
  void moveCaret(int offset) override {
    QTextCursor cursor = editor().textCursor();
    cursor.setPosition(offset);
    editor().setTextCursor(cursor);
  }
  std::pair<int, int> selected() const override {
    const QTextCursor cursor = editor().textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
  }
  void select(int start, int end) override {
    QTextCursor cursor = editor().textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    editor().setTextCursor(cursor);
  }
  const QWidget& surface() const override { return *editor().viewport(); }

  QRect boxAt(int offset) const override {
    QTextCursor cursor(editor().document());
    cursor.setPosition(offset);
    const QRect caretBox = editor().cursorRect(cursor);
    const QTextBlock block = cursor.block();
    const QTextLine line =
        block.layout() ? block.layout()->lineForTextPosition(offset - block.position()) : QTextLine();
    if (!line.isValid()) {
      return {caretBox.x(), caretBox.y(), std::max(caretBox.width(), 1), caretBox.height()};
    }
    // The caret's box begins where the line puts the place before the character, which its glyphs may lie on
    // either side of.
    const int inBlock = offset - block.position();
    const QRectF box = glyphsOf(line, inBlock, line.textStart() + line.textLength());
    const double shift = caretBox.x() - line.cursorToX(inBlock);
    return {qRound(box.left() + shift), caretBox.y(), std::max(qRound(box.width()), 1), caretBox.height()};
  }

  int offsetAt(const QPoint& point) const override {
    return surface().rect().contains(point) ? editor().cursorForPosition(point).position() : -1;
  }
};

}  // namespace

QAccessibleInterface* AccessibleEditor::make(QObject* object) {
  if (auto* line = qobject_cast<QLineEdit*>(object)) {
    return new AccessibleLineEdit(line);
  }
  if (auto* text = qobject_cast<QTextEdit*>(object)) {
    return new AccessibleTextEdit(text);
  }
  return nullptr;
}

AccessibleEditor::AccessibleEditor(QWidget* editor) : QAccessibleWidget(editor, QAccessible::EditableText) {}

void* AccessibleEditor::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) {
    return static_cast<QAccessibleTextInterface*>(this);
  }
  if (type == QAccessible::EditableTextInterface && !isReadOnly()) {
    return static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleEditor::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.editable = !isReadOnly();
  state.readOnly = isReadOnly();
  state.selectableText = true;
  state.multiLine = isMultiLine();
  state.passwordEdit = isSecret();
  return state;
}

QString AccessibleEditor::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Value) {
    return shown();
  }
  const QString given = QAccessibleWidget::text(kind);
  if (kind != QAccessible::Name || !given.isEmpty()) {
    return given;
  }
  // A field without a placeholder is named on the view that holds it, but a screen reader meets the editor, which
  // takes the focus, and would hear a nameless field.
  for (const QWidget* above = widget()->parentWidget(); above; above = above->parentWidget()) {
    if (dynamic_cast<const TextView*>(above) || dynamic_cast<const TextField*>(above)) {
      return above->accessibleName();
    }
  }
  return given;
}

QRect AccessibleEditor::rect() const {
  const QWidget* editor = widget();
  return editor->isVisible() ? toScreenPixels(*editor, editor->rect()) : QRect();
}

int AccessibleEditor::clamped(int offset) const {
  return std::clamp(offset, 0, characterCount());
}

QString AccessibleEditor::text(int startOffset, int endOffset) const {
  const int end = endOffset < 0 ? characterCount() : clamped(endOffset);
  const int start = std::min(clamped(startOffset), end);
  return shown().mid(start, end - start);
}

int AccessibleEditor::characterCount() const {
  return static_cast<int>(shown().size());
}

void AccessibleEditor::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  const auto [start, end] = selected();
  const bool exists = selectionIndex == 0 && start != end;
  *startOffset = exists ? start : 0;
  *endOffset = exists ? end : 0;
}

int AccessibleEditor::selectionCount() const {
  const auto [start, end] = selected();
  return start != end ? 1 : 0;
}

void AccessibleEditor::addSelection(int startOffset, int endOffset) {
  // There is one selection at most: a new one takes its place.
  setSelection(0, startOffset, endOffset);
}

void AccessibleEditor::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) {
    moveCaret(caret());
  }
}

void AccessibleEditor::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex == 0) {
    select(clamped(startOffset), endOffset < 0 ? characterCount() : clamped(endOffset));
  }
}

int AccessibleEditor::cursorPosition() const {
  return caret();
}

void AccessibleEditor::setCursorPosition(int position) {
  moveCaret(clamped(position));
}

QRect AccessibleEditor::characterRect(int offset) const {
  if (offset < 0 || offset > characterCount() || !widget()->isVisible()) {
    return {};
  }
  return toScreenPixels(surface(), boxAt(offset));
}

int AccessibleEditor::offsetAtPoint(const QPoint& point) const {
  // The editor gives the place for a caret nearest the point, which past a character's middle lies after it; an
  // assistive tool asks for the character that the point lies on, such as the one a pointer rests on to be read out.
  const QPoint at = fromScreenPixels(surface(), point);
  const int nearest = offsetAt(at);
  for (const int offset : {nearest - 1, nearest}) {
    if (offset >= 0 && offset < characterCount() && boxAt(offset).contains(at)) {
      return offset;
    }
  }
  return nearest;
}

void AccessibleEditor::scrollToSubstring(int startIndex, int endIndex) {
  // The editor scrolls its caret into sight: to the end first, so that as much of the range as fits shows.
  moveCaret(clamped(endIndex));
  moveCaret(clamped(startIndex));
}

QString AccessibleEditor::attributes(int offset, int* startOffset, int* endOffset) const {
  // The text is of one font and colour throughout.
  const bool inside = offset >= 0 && offset <= characterCount();
  *startOffset = inside ? 0 : -1;
  *endOffset = inside ? characterCount() : -1;
  return {};
}

void AccessibleEditor::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, {});
}

void AccessibleEditor::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void AccessibleEditor::replaceText(int startOffset, int endOffset, const QString& text) {
  if (isReadOnly()) {
    return;
  }
  const int end = endOffset < 0 ? characterCount() : clamped(endOffset);
  const int start = std::min(clamped(startOffset), end);
  // As typed, so that the field's own checks of an edit see it; the input method's edit counts from the caret.
  QInputMethodEvent edit;
  edit.setCommitString(text, start - caret(), end - start);
  QCoreApplication::sendEvent(widget(), &edit);
}

}  // namespace velora::ui
