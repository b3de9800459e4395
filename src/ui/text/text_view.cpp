/*
 * Puts a text editor inside a scroll view and keeps it at least as tall as its document, so that
 * scrolling is left to the outer view. Typed edits pass through the shared input code, which
 * accepts them or puts the old text back, while the return key is settled here before the editor
 * sees it. When the text, font or width may have changed, fitText wraps, measures and resizes the
 * editor and then sets the content size.
 */
#include "ui/text/text_view.h"

#include <QScrollBar>
#include <QTextEdit>

#include "platform/text.h"
#include "ui/core/callback.h"
#include "ui/core/small_pixels.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

constexpr int kTextMargin = 8;

}  // namespace

/// As tall as its text, so that all scrolling is the scroll view's.
class TextView::Editor : public QTextEdit {
public:
  explicit Editor(QWidget* parent) : QTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // fitText sets the wrap width itself, so the height can be measured before the editor is
    // resized.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(kTextMargin);
    drawShrunkByParent(*this);
  }

  /// Null while the view is being built or destroyed.
  TextView* view = nullptr;

protected:
  bool event(QEvent* event) override {
    if (view && view->editorWillHandle(*event)) {
      return true;
    }
    // The argument is evaluated first, so the editor has handled the event by the time
    // editorDidHandle sees it.
    return passOn(*event, QTextEdit::event(event));
  }

  bool viewportEvent(QEvent* event) override {
    if (leavesPaintToParent(*this, *viewport(), *event)) {
      return true;
    }
    const bool handled = QTextEdit::viewportEvent(event);
    // Presses land on the viewport rather than on the editor. Its other events, such as Hide, stay
    // out because the editor gets its own.
    return event->isInputEvent() ? passOn(*event, handled) : handled;
  }

private:
  bool passOn(const QEvent& event, bool handled) {
    if (view) {
      view->editorDidHandle(event);
    }
    return handled;
  }
};

TextView::TextView(const QString& text) : editor_(new Editor(content())) {
  adopt(editor_);
  // The focus belongs to the inner editor, not to the scroll view around it.
  setFocusPolicy(Qt::NoFocus);
  setFont(theme::font());
  setText(text);
  editor_->view = this;
}

TextView::~TextView() {
  editor_->view = nullptr;
}

void TextView::setEditable(bool editable) {
  if (!editable) {
    endEditing();
  }
  editor_->setReadOnly(!editable);
  // NoFocus also makes beginEditing refuse, and without mouse events a press goes to what lies
  // behind the editor.
  editor_->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
  editor_->setAttribute(Qt::WA_TransparentForMouseEvents, !editable);
}

void TextView::setPlaceholder(const QString& placeholder) {
  editor_->setPlaceholderText(placeholder);
  editor_->setAccessibleName(placeholder);
  setAccessibleName(placeholder);
}

void TextView::setAlignment(Qt::Alignment alignment) {
  QTextOption option = editor_->document()->defaultTextOption();
  option.setAlignment(alignment);
  editor_->document()->setDefaultTextOption(option);
}

QStringList TextView::shownTexts() const {
  const QString shown = text().isEmpty() ? editor_->placeholderText() : text();
  return shown.isEmpty() ? QStringList() : QStringList{shown};
}

bool TextView::isTappable() const {
  return !editor_->isReadOnly();
}

void TextView::layoutSubviews() {
  fitText();
}

void TextView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    editor_->setFont(font());
    fitText();
  }
  ScrollView::changeEvent(event);
}

QString TextView::editorText() const {
  return editor_->toPlainText();
}

int TextView::editorCursor() const {
  return editor_->textCursor().position();
}

void TextView::showInEditor(const QString& text, int cursor) {
  editor_->setPlainText(text);
  QTextCursor place = editor_->textCursor();
  // The count includes the final paragraph mark, so "abc" counts 4 and its last position is 3. The
  // cursor can lie beyond that: "a\r\nb" has 4 units but becomes 3 in the document.
  place.setPosition(std::min(cursor, editor_->document()->characterCount() - 1));
  editor_->setTextCursor(place);
  fitText();
}

bool TextView::returnPressed() {
  // Asked before the line break goes in, since most callers refuse it and end the editing instead.
  const QTextCursor selection = editor_->textCursor();
  // With "ell" selected in "hello" this is start 1, length 3 and a line break.
  const TextChange change{selection.selectionStart(), selection.selectionEnd() - selection.selectionStart(), u"\n"_s};
  if (!shouldChange || std::function(shouldChange)(change)) {
    editor_->insertPlainText(change.replacement);
    // The editor already holds this text, so it is not written again; text_ and the cursor catch
    // up, and reviewEdit finds no change to ask about a second time.
    setText(editorText());
    notify(onChange);
  }
  // Used up after a refusal too, or the editor would insert the break itself.
  return true;
}

void TextView::inputChanged() {
  // The content size must be up to date before scrolling to a caret on a new last line.
  fitText();
  if (isEditing() && isScrollEnabled()) {
    scrollToVisible(editor_->cursorRect().adjusted(0, -kTextMargin, 0, kTextMargin));
  }
}

void TextView::fitText() {
  // Setting the width lays the text out again, so an unchanged width is skipped.
  if (editor_->lineWrapColumnOrWidth() != width()) {
    editor_->setLineWrapColumnOrWidth(width());
  }
  // Rounded up so that the last line is not cut: a height of 40.2 needs 41.
  const QSize needed(width(), qCeil(editor_->document()->size().height()));
  // The editor fills at least the view, so a press below a short text still reaches it. In a view
  // of 300 by 200, a text 41 tall gets an editor 200 tall but a content height of 41.
  editor_->resize(needed.expandedTo(size()));
  // The editor may have scrolled itself to the caret while it was still too short.
  editor_->verticalScrollBar()->setValue(0);
  setContentSize(needed);
}

}  // namespace velora::ui
