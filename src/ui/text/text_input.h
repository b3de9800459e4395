#pragma once

#include <functional>

#include <QColor>
#include <QString>

class QEvent;
class QWidget;

namespace velora::ui {

/// An edit: the `length` UTF-16 units at `start` become `replacement`.
struct TextChange {
  qsizetype start = 0;
  qsizetype length = 0;
  QString replacement;

  /// The edit that led from one text to the other and left the cursor at `cursor`.
  static TextChange between(const QString& before, const QString& after, qsizetype cursor);
  bool operator==(const TextChange&) const = default;
};

/// Tells a keyboard on the screen which keys to offer.
enum class KeyboardType { Text, Ascii, Email, Url, Number, Phone };

/// What `TextField` and `TextView` share: the text, and the callbacks that follow and veto its editing. At most one
/// text is edited at a time. The callbacks are for the runner's changes, not for `setText`.
class TextInput {
public:
  /// The one that is being edited, or null.
  static TextInput* current() { return current_; }

  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  std::function<bool()> shouldBeginEditing;
  std::function<void()> onBeginEditing;
  /// Not asked when the view leaves the screen.
  std::function<bool()> shouldEndEditing;
  std::function<void()> onEndEditing;
  /// Asked for typing, pasting and deleting alike, while `text()` is still the text before.
  std::function<bool(const TextChange&)> shouldChange;
  std::function<void()> onChange;
  std::function<void()> onSelectionChange;

  const QString& text() const { return text_; }
  void setText(const QString& text);
  void setTextColor(const QColor& color);
  const QColor& textColor() const { return textColor_; }
  void setKeyboardType(KeyboardType type);

  bool isEditing() const { return current_ == this; }
  /// Takes the keyboard. Both answer false when a callback refuses.
  bool beginEditing();
  bool endEditing();

protected:
  TextInput() = default;
  virtual ~TextInput();

  /// Call once, with the Qt widget that does the typing.
  void adopt(QWidget* editor);
  /// The editor passes on each event, before and after it handles it. True means that the event is used up.
  bool editorWillHandle(QEvent& event);
  void editorDidHandle(const QEvent& event);

  virtual QString editorText() const = 0;
  virtual int editorCursor() const = 0;
  virtual void showInEditor(const QString& text, int cursor) = 0;
  /// True keeps the key from the editor.
  virtual bool returnPressed() = 0;
  /// The text, the cursor or `isEditing` may have changed.
  virtual void inputChanged() {}

private:
  void finishEditing();
  void reviewEdit();

  static inline TextInput* current_ = nullptr;
  static inline bool keyboardShown_ = false;

  QWidget* editor_ = nullptr;
  QString text_;
  QColor textColor_;
  int cursor_ = 0;
  bool reviewing_ = false;
};

}  // namespace velora::ui
