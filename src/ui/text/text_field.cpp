/*
 * Wraps a frameless line editor in a view that adds the ground, border, padding and clear button.
 * The inner editor offers its events to the shared input code before and after Qt handles them,
 * and that code calls back here to read the text, write it or follow a change. The editor's link
 * to the field is set last in the constructor and cut in the destructor, so a half-built or
 * half-destroyed field gets no events.
 */
#include "ui/text/text_field.h"

#include <QLineEdit>
#include <QProxyStyle>

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/controls/button.h"
#include "ui/core/callback.h"
#include "ui/core/small_pixels.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

constexpr int kPadding = 10;
constexpr int kClearButtonWidth = 34;

/// Hides a password behind small dots; the desktop's own are heavy discs.
class SecretStyle : public QProxyStyle {
public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    return hint == SH_LineEdit_PasswordCharacter ? u'•' : QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

class TextField::Editor : public QLineEdit {
public:
  explicit Editor(TextField& field) : QLineEdit(&field) {
    setFrame(false);
    drawShrunkByParent(*this);
  }

  /// Null while the field is being built or destroyed.
  TextField* field = nullptr;

protected:
  bool event(QEvent* event) override {
    // An event used up here reaches neither QLineEdit nor editorDidHandle.
    if (field && field->editorWillHandle(*event)) {
      return true;
    }
    if (leavesPaintToParent(*this, *this, *event)) {
      return true;
    }
    const bool handled = QLineEdit::event(event);
    if (field) {
      field->editorDidHandle(*event);
    }
    return handled;
  }
};

TextField::TextField(const QString& placeholder, FieldStyle style)
    : editor_(new Editor(*this)), style_(style), leftPadding_(style == FieldStyle::Rounded ? kPadding : 0) {
  // The base keeps its own pointer to the same widget, and setTextColor, setKeyboardType and
  // beginEditing all dereference it.
  adopt(editor_);
  setFont(theme::font());
  setPlaceholder(placeholder);
  if (style == FieldStyle::Rounded) {
    setBackgroundColor(theme::kRaisedSurface);
    setCornerRadius(theme::kCornerRadius);
  }
  editor_->field = this;
}

TextField::~TextField() {
  // The editor is a child widget, so it outlives this body and may still get events while the base
  // classes are torn down.
  editor_->field = nullptr;
}

QString TextField::placeholder() const {
  return editor_->placeholderText();
}

void TextField::setPlaceholder(const QString& placeholder) {
  editor_->setPlaceholderText(placeholder);
  editor_->setAccessibleName(placeholder);
  setAccessibleName(placeholder);
}

void TextField::setSecure(bool secure) {
  // Qt sets this attribute in setStyle, so the style is made once and stays through later
  // switches. A widget does not own its style, hence the parent.
  if (secure && !editor_->testAttribute(Qt::WA_SetStyle)) {
    auto* style = new SecretStyle;
    style->setParent(editor_);
    editor_->setStyle(style);
  }
  editor_->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setAlignment(Qt::Alignment alignment) {
  editor_->setAlignment(alignment | Qt::AlignVCenter);
}

void TextField::setShowsClearButton(bool shows) {
  if (shows && !clearButton_) {
    clearButton_ =
        add<Button>({}, Image::named(u"field_clear"_s), platform::localized(u"Clear text"_s), [this] { clear(); });
    // If a press took the focus, the editor's FocusOut could end the editing, and inputChanged
    // would hide the button before the click was complete.
    clearButton_->setFocusPolicy(Qt::NoFocus);
  } else if (!shows && clearButton_) {
    // The member is null before the button goes, so the two calls below already see a field
    // without one.
    std::exchange(clearButton_, nullptr)->discard();
  }
  layoutSubviews();
  inputChanged();
}

void TextField::setLeftPadding(int padding) {
  leftPadding_ = padding;
  layoutSubviews();
}

QStringList TextField::shownTexts() const {
  // displayText gives the dots of a secure field, so "abc" is reported as three dots.
  const QString shown = text().isEmpty() ? placeholder() : editor_->displayText();
  return shown.isEmpty() ? QStringList() : QStringList{shown};
}

void TextField::layoutSubviews() {
  // The button's 34 are reserved even while it is hidden, so the text does not shift when it
  // appears. Without a button it is 10 for Rounded and 0 for Plain.
  const int rightPadding = clearButton_ ? kClearButtonWidth : style_ == FieldStyle::Rounded ? kPadding : 0;
  editor_->setGeometry(rect());
  editor_->setTextMargins(leftPadding_, 0, rightPadding, 0);
  if (clearButton_) {
    clearButton_->setFrame(width() - kClearButtonWidth, 0, kClearButtonWidth, height());
  }
}

void TextField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    editor_->setFont(font());
  }
  View::changeEvent(event);
}

QString TextField::editorText() const {
  return editor_->text();
}

int TextField::editorCursor() const {
  return editor_->cursorPosition();
}

void TextField::showInEditor(const QString& text, int cursor) {
  editor_->setText(text);
  editor_->setCursorPosition(cursor);
}

bool TextField::returnPressed() {
  if (onReturn) {
    notify(onReturn);
  } else {
    endEditing();
  }
  // Used up in both cases, so QLineEdit never sees the key.
  return true;
}

void TextField::inputChanged() {
  if (clearButton_) {
    clearButton_->setVisible(isEditing() && !text().isEmpty());
  }
  if (style_ == FieldStyle::Rounded) {
    setBorder(theme::kDisabledText, isEditing() ? 1 : 0);
  }
}

void TextField::clear() {
  // The button changes the text without an input event in the editor, so the veto and onChange are
  // handled here. For "hello" the callback sees start 0, length 5 and no replacement.
  if (!shouldChange || shouldChange({0, text().size(), {}})) {
    setText({});
    notify(onChange);
  }
}

}  // namespace velora::ui
