#pragma once

#include "ui/core/view.h"
#include "ui/text/text_input.h"

namespace velora::ui {

class Button;

/// `Plain` has no ground or padding of its own, for use inside a row.
enum class FieldStyle { Rounded, Plain };

/// One line of text to edit. The font is the widget's (`setFont`).
class TextField : public View, public TextInput {
public:
  explicit TextField(const QString& placeholder = {}, FieldStyle style = FieldStyle::Rounded);
  ~TextField() override;

  /// The return key. Unset, it ends the editing.
  std::function<void()> onReturn;

  QString placeholder() const;
  /// Also names the field for a screen reader.
  void setPlaceholder(const QString& placeholder);
  /// Shows dots, and keeps the text from the clipboard, screen readers and scripts.
  void setSecure(bool secure);
  void setAlignment(Qt::Alignment alignment);
  /// A button that empties the field, shown while there is text being edited.
  void setShowsClearButton(bool shows);
  /// The room kept free to the left of the text.
  void setLeftPadding(int padding);

  QStringList shownTexts() const override;
  bool isTappable() const override { return true; }

protected:
  void layoutSubviews() override;
  void changeEvent(QEvent* event) override;

private:
  class Editor;

  QString editorText() const override;
  int editorCursor() const override;
  void showInEditor(const QString& text, int cursor) override;
  bool returnPressed() override;
  void inputChanged() override;
  void clear();

  Editor* editor_;
  Button* clearButton_ = nullptr;
  FieldStyle style_;
  int leftPadding_;
};

}  // namespace velora::ui
