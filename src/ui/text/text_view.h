#pragma once

#include "ui/scroll/scroll_view.h"
#include "ui/text/text_input.h"

namespace velora::ui {

/// Plain text of any length that wraps and scrolls, with a margin of 8 points and no ground of its own. The font is
/// the widget's (`setFont`). `shouldChange` sees the return key as "\n"; `contentSize` is what the text needs.
class TextView : public ScrollView, public TextInput {
public:
  explicit TextView(const QString& text = {});
  ~TextView() override;

  void setEditable(bool editable);
  /// Shown in grey while there is no text; also names the view for a screen reader.
  void setPlaceholder(const QString& placeholder);
  void setAlignment(Qt::Alignment alignment);

  QStringList shownTexts() const override;
  bool isTappable() const override;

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
  void fitText();

  Editor* editor_;
};

}  // namespace velora::ui
