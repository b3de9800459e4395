/*
 * Holds the rules of editing that one-line and multi-line inputs share: which input is current,
 * when the focus may move and whether an edit stands. Editors pass their events in before and
 * after handling them; the second pass starts or ends editing and compares the editor's text with
 * the last accepted copy, which goes back in when shouldChange refuses. The current input and the
 * keyboard flag are shared by all instances, so passing from one field to the next posts no
 * keyboard notification.
 */
#include "ui/text/text_input.h"

#include <QScopedValueRollback>

#include "ui/core/callback.h"
#include "ui/core/view.h"
#include "ui/text/keyboard.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

void announce(platform::NotificationName first, platform::NotificationName second) {
  platform::NotificationCenter::defaultCenter().post(first);
  platform::NotificationCenter::defaultCenter().post(second);
}

Qt::InputMethodHints hintsFor(KeyboardType type) {
  const Qt::InputMethodHints literal = Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText;
  switch (type) {
    case KeyboardType::Ascii:
      return literal | Qt::ImhPreferLatin;
    case KeyboardType::Email:
      return literal | Qt::ImhEmailCharactersOnly;
    case KeyboardType::Url:
      return literal | Qt::ImhUrlCharactersOnly;
    case KeyboardType::Number:
      return Qt::ImhDigitsOnly;
    case KeyboardType::Phone:
      return Qt::ImhDialableCharactersOnly;
    case KeyboardType::Text:
      break;
  }
  return Qt::ImhNone;
}

/// Whether the event can change an editor's text or move its cursor.
bool isInput(const QEvent& event) {
  return event.isInputEvent() || event.type() == QEvent::InputMethod;
}

}  // namespace

// Matches the common tail first, then the head in what is left. When "aa" becomes "aaa" with the
// cursor at 1, the tail is 2 and the head 0, an insertion at 0; with the cursor at 3 the tail is 0
// and the head 2, an insertion at 2.
TextChange TextChange::between(const QString& before, const QString& after, qsizetype cursor) {
  // The cursor tells where an edit among equal letters took place.
  qsizetype tail = 0;
  const qsizetype longestTail = std::min(before.size(), after.size() - cursor);
  while (tail < longestTail && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    ++tail;
  }
  qsizetype head = 0;
  while (head < std::min(before.size(), after.size()) - tail && before[head] == after[head]) {
    ++head;
  }
  // Keeps a surrogate pair whole. Two emoji that share their first unit match for one unit, so the
  // head steps back from 1 to 0 and the whole pair is replaced.
  head -= head > 0 && before[head - 1].isHighSurrogate() ? 1 : 0;
  return {head, before.size() - head - tail, after.mid(head, after.size() - head - tail)};
}

TextInput::~TextInput() {
  // The derived overrides are gone by now, so the shared state is reset directly, without
  // callbacks or notifications. Otherwise current() would return a destroyed object.
  if (isEditing()) {
    current_ = nullptr;
    keyboardShown_ = false;
  }
}

void TextInput::adopt(QWidget* editor) {
  editor_ = editor;
  // A paste from a menu or a drop would change the text without an event that isInput counts, and
  // so without asking shouldChange at that point.
  editor->setContextMenuPolicy(Qt::NoContextMenu);
  editor->setAcceptDrops(false);
  QPalette palette = editor->palette();
  palette.setColor(QPalette::Base, theme::kClear);
  palette.setColor(QPalette::Window, theme::kClear);
  palette.setColor(QPalette::Highlight, theme::kRed);
  palette.setColor(QPalette::HighlightedText, theme::kText);
  palette.setColor(QPalette::PlaceholderText, theme::kDisabledText.lighter(125));
  editor->setPalette(palette);
  setTextColor(theme::kText);
}

void TextInput::setText(const QString& text) {
  if (text != editorText()) {
    showInEditor(text, static_cast<int>(text.size()));
  }
  // Read back because the editor may keep something other than it was given, and so that
  // reviewEdit does not take this text for the runner's edit.
  text_ = editorText();
  cursor_ = editorCursor();
  inputChanged();
}

void TextInput::setTextColor(const QColor& color) {
  textColor_ = color;
  QPalette palette = editor_->palette();
  palette.setColor(QPalette::Text, color);
  editor_->setPalette(palette);
}

void TextInput::setKeyboardType(KeyboardType type) {
  // The widget sets these hints itself, for a password or for several lines, and a new keyboard
  // type must not drop them.
  const Qt::InputMethodHints kept = Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhMultiLine;
  editor_->setInputMethodHints((editor_->inputMethodHints() & kept) | hintsFor(type));
}

bool TextInput::beginEditing() {
  if (isEditing()) {
    return true;
  }
  // The order matters: the current input may refuse to let go before this one is asked whether it
  // wants to begin.
  if (!editor_->isEnabled() || editor_->focusPolicy() == Qt::NoFocus ||
      (current_ && current_->shouldEndEditing && !current_->shouldEndEditing()) ||
      (shouldBeginEditing && !shouldBeginEditing())) {
    return false;
  }
  // Switched before setFocus, so that the FocusIn it causes finds this input already editing and
  // beginEditing returns at once.
  if (TextInput* before = std::exchange(current_, this)) {
    before->inputChanged();
    notify(before->onEndEditing);
  }
  editor_->setFocus();
  scrollIntoView(*editor_);
  inputChanged();
  if (!std::exchange(keyboardShown_, true)) {
    announce(kKeyboardWillShow, kKeyboardDidShow);
  }
  notify(onBeginEditing);
  return true;
}

bool TextInput::endEditing() {
  if (isEditing() && shouldEndEditing && !shouldEndEditing()) {
    return false;
  }
  finishEditing();
  return true;
}

void TextInput::finishEditing() {
  if (!isEditing()) {
    return;
  }
  // Cleared first, since clearFocus sends a FocusOut that leads back to endEditing, which then
  // finds nothing to do.
  current_ = nullptr;
  editor_->clearFocus();
  inputChanged();
  notify(onEndEditing);
  // If onEndEditing has begun editing another field by now, the keyboard stays and no notification
  // is due.
  if (!current_ && std::exchange(keyboardShown_, false)) {
    announce(kKeyboardWillHide, kKeyboardDidHide);
  }
}

bool TextInput::editorWillHandle(QEvent& event) {
  if (event.type() != QEvent::KeyPress) {
    return false;
  }
  const int key = static_cast<QKeyEvent&>(event).key();
  // Escape is used up even when shouldEndEditing refuses.
  if (key == Qt::Key_Escape) {
    endEditing();
    return true;
  }
  return (key == Qt::Key_Return || key == Qt::Key_Enter) && returnPressed();
}

void TextInput::editorDidHandle(const QEvent& event) {
  const auto* focus = event.type() == QEvent::FocusIn || event.type() == QEvent::FocusOut
                          ? static_cast<const QFocusEvent*>(&event)
                          : nullptr;
  // The editor takes the focus, and the field around it shows where the keys brought it.
  if (auto* field = dynamic_cast<View*>(this); field && focus && focus->reason() != Qt::ActiveWindowFocusReason) {
    field->setFocusRingShown(event.type() == QEvent::FocusIn &&
                             (focus->reason() == Qt::TabFocusReason || focus->reason() == Qt::BacktabFocusReason));
  }
  // A press on an editor that already has the focus brings no FocusIn, so the press counts too.
  // After a refusal the focus returns to the input still being edited.
  if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::FocusIn) {
    if (!beginEditing()) {
      editor_->clearFocus();
      if (current_) {
        current_->editor_->setFocus();
      }
    }
  } else if (event.type() == QEvent::FocusOut) {
    // Switching to another window keeps the text open, and a field that takes the focus ends this editing itself.
    const QWidget* next = editor_->window()->focusWidget();
    // A widget that accepts input methods counts as the next editor; ending the editing here as
    // well would post a hide and then a show.
    const bool typingGoesOn = next && next->testAttribute(Qt::WA_InputMethodEnabled);
    if (static_cast<const QFocusEvent&>(event).reason() != Qt::ActiveWindowFocusReason && !typingGoesOn &&
        !endEditing()) {
      editor_->setFocus();
    }
  } else if (event.type() == QEvent::Hide && !event.spontaneous()) {
    finishEditing();
  }
  if (isInput(event) && !reviewing_) {
    // A callback that runs an event loop could bring further input while text_ is still the old
    // text; the guard keeps that from starting a second review.
    const QScopedValueRollback guard(reviewing_, true);
    reviewEdit();
  }
}

void TextInput::reviewEdit() {
  const QString edited = editorText();
  const int cursor = editorCursor();
  if (edited != text_) {
    // The editor already holds the edit, while text_ holds the text before it. Typing "x" after
    // "12" asks about start 2, length 0 and "x"; a refusal puts "12" back with the cursor at 2.
    // The callback is copied so that it can replace shouldChange while it runs.
    const bool allowed = !shouldChange || std::function(shouldChange)(TextChange::between(text_, edited, cursor));
    if (editorText() != edited) {
      // The callback set a text of its own.
      return;
    }
    if (!allowed) {
      showInEditor(text_, cursor_);
      return;
    }
    text_ = edited;
    cursor_ = cursor;
    inputChanged();
    notify(onChange);
  } else if (std::exchange(cursor_, cursor) != cursor) {
    inputChanged();
  } else {
    return;
  }
  notify(onSelectionChange);
}

}  // namespace velora::ui
