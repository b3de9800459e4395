#pragma once

#include <QAccessibleWidget>

namespace velora::ui {

/// Presents a line or a text editor to assistive tools as an editable text, with every place it reports, its own and
/// each character's, in the screen's pixels: a magnifier that follows the caret and a reader that moves the pointer to
/// it look there, and points are larger or smaller than pixels once the phone is zoomed. A password's characters are
/// read as the dots that hide them.
class AccessibleEditor : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
public:
  /// The interface for a line or a text editor; null for any other object.
  static QAccessibleInterface* make(QObject* object);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text kind) const override;
  QRect rect() const override;
  // Its scroll bars and the area it draws in are its own parts, not the runner's.
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }

  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
  explicit AccessibleEditor(QWidget* editor);

  /// The text as it is drawn.
  virtual QString shown() const = 0;
  virtual bool isSecret() const { return false; }
  virtual bool isMultiLine() const = 0;
  virtual bool isReadOnly() const = 0;
  virtual int caret() const = 0;
  virtual void moveCaret(int offset) = 0;
  /// The selected range, empty where nothing is selected.
  virtual std::pair<int, int> selected() const = 0;
  virtual void select(int start, int end) = 0;
  /// The widget that the editor draws its text in, in whose points `boxAt` and `offsetAt` count.
  virtual const QWidget& surface() const = 0;
  /// The box of the character at `offset`, or of the caret after the last one.
  virtual QRect boxAt(int offset) const = 0;
  /// The offset of the character at `point`, or -1.
  virtual int offsetAt(const QPoint& point) const = 0;

private:
  int clamped(int offset) const;
};

}  // namespace velora::ui
