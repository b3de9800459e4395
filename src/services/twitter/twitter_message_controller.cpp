/*
 * Shows a sheet in which the user edits a tweet, sees its length and then sends or cancels it. The
 * sheet does not tweet by itself: it hands the text to onComplete or reports to onCancel, and
 * whoever set these has to dismiss it. Edits go through textViewDidChange, which cuts the text to
 * kMaxTweetLength and brings the counter and the Send button up to date.
 */
#include "services/twitter/twitter_message_controller.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "services/twitter/rest/twitter_rest_client.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/core/callback.h"
#include "ui/text/text_view.h"

namespace velora::twitter {
namespace {

namespace theme = ui::theme;
using platform::localized;

// The text ends at 53 + 160 = 213 and the counter takes 214 to 236, so both stay inside the field,
// which ends at 49 + 192 = 241.
constexpr QRectF kFieldFrame{5, 49, 310, 192};
constexpr QRectF kTextFrame{9, 53, 302, 160};
constexpr QRectF kLengthFrame{203, 214, 100, 22};

}  // namespace

TwitterMessageController::TwitterMessageController(QString message, const QString& title)
    : Screen(title.isEmpty() ? localized(u"Sum Up Your Run"_s) : title), message_(std::move(message)) {}

void TwitterMessageController::viewDidLoad() {
  bar_ = view().add<ui::NavigationBar>({0, 0, theme::kScreenWidth, theme::kNavigationBarHeight}, title());
  bar_->setLeftItem(ui::BarItem::cancel([this] {
    freeze();
    ui::notify(onCancel, *this);
  }));
  const auto save = [this] {
    freeze();
    ui::notify(onComplete, *this, textView_->text());
  };
  bar_->setRightItem(ui::BarItem{localized(u"Send"_s), save, ui::BarItem::Role::Done, {}});
  bar_->rightButton()->setObjectName(u"saveButton"_s);

  ui::View* field = view().add(kFieldFrame);
  field->setBackgroundColor(theme::kSurface);
  field->setBorder(theme::kSeparator, 1);
  field->setCornerRadius(theme::kCornerRadius);

  textView_ = view().add<ui::TextView>(kTextFrame, message_);
  textView_->setObjectName(u"textView"_s);
  textView_->setPlaceholder(localized(u"Tweet"_s));
  textView_->onChange = [this] { textViewDidChange(); };
  // Return ends the editing instead of adding a line. Only a lone line break is caught, not one
  // inside a longer pasted text.
  textView_->shouldChange = [this](const ui::TextChange& change) {
    const bool isReturn = change.replacement == u"\n";
    if (isReturn) {
      textView_->endEditing();
    }
    return !isReturn;
  };

  messageLengthLabel_ = view().add<ui::Label>(kLengthFrame, QString(), theme::mediumFont(theme::kDetailFontSize));
  messageLengthLabel_->setObjectName(u"messageLengthLabel"_s);
  messageLengthLabel_->setAlignment(Qt::AlignRight);
  // Comes last, as it uses the bar, the text view and the label.
  refreshMessageLengthLabel();
}

void TwitterMessageController::viewDidAppear(bool /*animated*/) {
  textView_->beginEditing();
}

void TwitterMessageController::textViewDidChange() {
  if (textView_->text().size() > kMaxTweetLength) {
    textView_->setText(platform::leftWholeCharacters(textView_->text(), kMaxTweetLength));
  }
  refreshMessageLengthLabel();
}

void TwitterMessageController::refreshMessageLengthLabel() {
  // Counts UTF-16 units, so an emoji such as 😀 counts as two. The message given at the start is
  // not cut until it is edited, so the length can exceed the limit here, which the accent colour
  // shows.
  const qsizetype length = textView_->text().size();
  messageLengthLabel_->setText(platform::stringWithFormat(u"%d/%d"_s, length, kMaxTweetLength));
  messageLengthLabel_->setTextColor(length > kMaxTweetLength ? theme::kAccent : theme::kSecondaryText);
  bar_->rightButton()->setEnabled(!textView_->text().trimmed().isEmpty());
}

// With both buttons off the sheet reports only once; nothing here makes it usable again.
void TwitterMessageController::freeze() {
  textView_->endEditing();
  textView_->setEditable(false);
  bar_->leftButton()->setEnabled(false);
  bar_->rightButton()->setEnabled(false);
}

}  // namespace velora::twitter
