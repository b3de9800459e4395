/*
 * Lets the player write a comment in a field that switches between a collapsed and an expanded
 * layout. The start of editing expands it, a change of the text enforces the limit and refreshes
 * the counter and the button, and the end of editing trims the text and collapses the field if
 * nothing is left. `clear()` takes that last path too, so there is one place that brings the view
 * back to rest. The view sets its own height, and `onResize` lets the owner make room for it.
 */
#include "screens/tag/games/comment_composer.h"

#include "model/format/text_parts.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/widgets/placeholder_text_view.h"
#include "screens/tag/games/game_display.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/core/animation.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

constexpr double kGap = 10;
constexpr double kFieldLeft = 54;
constexpr double kFieldWidth = 254;
constexpr double kCollapsedHeight = 34;
constexpr double kExpandedHeight = 90;
constexpr double kRadius = 5;
constexpr double kResizeSec = 0.4;

}  // namespace

// The button calls `onSend` through `this`, so the owner can set it after construction. Neither
// `onSend` nor `onResize` is tested for being empty, so both must be set before the player can
// reach the field.
CommentComposer::CommentComposer()
    : currentUserAvatar_(add<ui::ImageView>({12, kGap, 34, 34}, ui::Image(), ui::ContentMode::AspectFill)),
      commentTextViewBackground_(add({})),
      messageTextView_(add<PlaceholderTextView>({}, localized(u"Write a comment"_s))),
      commentLengthLabel_(addGameLabel(*this, u"commentLengthLabel"_s, {}, theme::font(13), theme::kSecondaryText)),
      sendMessageButton_(add<ui::Button>({}, localized(u"Send"_s), ui::ButtonStyle::Primary, [this] { onSend(); })) {
  currentUserAvatar_->setCornerRadius(kRadius);
  commentTextViewBackground_->setBackgroundColor(theme::kRaisedSurface);
  commentTextViewBackground_->setCornerRadius(kRadius);
  sendMessageButton_->setObjectName(u"sendMessageButton"_s);
  messageTextView_->setObjectName(u"messageTextView"_s);
  messageTextView_->setFont(theme::font(theme::kDetailFontSize));
  messageTextView_->onBeginEditing = [this] { setExpanded(true); };
  messageTextView_->onChange = [this] { textDidChange(); };
  messageTextView_->onEndEditing = [this] { didEndEditing(); };
  // Brings the counter to "0/120" and disables "Send" before the first layout. The layout is
  // called directly, not through `setExpanded()`, because `onResize` cannot have been set yet.
  textDidChange();
  layOut(false);
}

CommentComposer::~CommentComposer() {
  // The field outlives this part of the object, and ends its editing when it goes.
  messageTextView_->onEndEditing = nullptr;
}

void CommentComposer::setAvatar(const ui::Image& image) {
  currentUserAvatar_->setImage(image);
}

QString CommentComposer::text() const {
  return messageTextView_->text().trimmed();
}

void CommentComposer::beginEditing() {
  messageTextView_->beginEditing();
}

void CommentComposer::endEditing() {
  messageTextView_->endEditing();
}

// Setting the text is followed by the end-of-editing step by hand, which resets the counter,
// disables "Send" and collapses the view.
void CommentComposer::clear() {
  messageTextView_->setText({});
  didEndEditing();
}

// Text over the limit is cut at its end, and the length is measured again afterwards, so that the
// counter and the button go by what the field now holds.
void CommentComposer::textDidChange() {
  if (model::characterLength(messageTextView_->text()) > kMaxLength) {
    messageTextView_->setText(model::characterSubstringToIndex(messageTextView_->text(), kMaxLength));
  }
  const auto length = static_cast<int>(model::characterLength(messageTextView_->text()));
  sendMessageButton_->setEnabled(length > 0);
  commentLengthLabel_->setText(platform::stringWithFormat(u"%d/%d"_s, length, kMaxLength));
}

// The trimmed text is written back first and then counted again, because the blanks that were
// dropped had been part of the count. A draft that still has text keeps the view expanded, with
// "Send" in reach.
void CommentComposer::didEndEditing() {
  messageTextView_->setText(text());
  textDidChange();
  if (text().isEmpty()) {
    setExpanded(false);
  }
  // Scrolls back to the top, so that a long draft is shown from its beginning.
  messageTextView_->setContentOffset({}, true);
}

// The layout must come before `onResize`, so that the owner finds the new height when it is
// called.
void CommentComposer::setExpanded(bool expanded) {
  ui::animate(*this, kResizeSec, [&] {
    layOut(expanded);
    onResize();
  });
}

// Collapsed, the field reaches from 10 to 44 and the view is 54 high. Expanded, the field ends at
// 100, the button takes 110 to 146, and the view is 156 high. The counter and the button get their
// frames in both states, but add to the height only when expanded.
void CommentComposer::layOut(bool expanded) {
  const QRectF field(kFieldLeft, kGap, kFieldWidth, expanded ? kExpandedHeight : kCollapsedHeight);
  const QRectF button(field.right() - 80, field.bottom() + kGap, 80, 36);
  commentTextViewBackground_->setFrame(field);
  messageTextView_->setFrame(field.adjusted(0, 1, 0, -1));
  messageTextView_->setScrollEnabled(expanded);
  commentLengthLabel_->setFrame(kFieldLeft, button.top(), 80, button.height());
  commentLengthLabel_->setVisible(expanded);
  sendMessageButton_->setFrame(button);
  sendMessageButton_->setVisible(expanded);
  setSize({theme::kScreenWidth, (expanded ? button : field).bottom() + kGap});
}

}  // namespace velora::screens
