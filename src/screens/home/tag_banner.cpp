/*
 * Shows a banner that fades in, and cycles through comments on a timer. `updateTrashTalk` picks a
 * comment, hands it to `showMessage` and arms the timer for the next round. The comment on show is
 * kept in `messageBeingDisplayed_`, which also decides where a tap leads. The owner supplies the
 * comments and the navigation through callbacks, and each callback may be left empty.
 */
#include "screens/home/tag_banner.h"

#include "model/records/challenge.h"
#include "model/records/message.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/core/animation.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;

constexpr double kFadeSec = 0.4;
constexpr double kSecPerMessage = 5;
constexpr size_t kMessagesPerRefresh = 3;

QString youAreIt() {
  return platform::localized(u"You are IT!"_s);
}

}  // namespace

TagBanner::TagBanner() {
  setObjectName(u"trashButton"_s);
  setAccessibleName(youAreIt());
  setBackgroundColor(theme::kScrim);
  add<ui::ImageView>({theme::kMargin, 3, 34, 34}, ui::Image::named(u"home_it_sticker"_s))
      ->setObjectName(u"itStickerView"_s);
  trashTalkLabel_ = add<ui::Label>({56, 0, 232, kHeight}, youAreIt(), theme::mediumFont(theme::kDetailFontSize));
  trashTalkLabel_->setObjectName(u"trashTalkLabel"_s);
  trashTalkLabel_->setNumberOfLines(2);
  chevron_ = add<ui::ImageView>({292, 0, 20, kHeight}, ui::Image::named(u"white-chevron"_s), ui::ContentMode::Center);
  chevron_->setObjectName(u"itBannerChevron"_s);
  chevron_->setAlpha(0);
  hide();
}

void TagBanner::setTrashTalkBannerVisible(bool visible) {
  // `visible` equal to `isHidden()` means a real change; otherwise the banner is already as asked,
  // and the fade must not start again.
  if (visible != isHidden()) {
    return;
  }
  setVisible(visible);
  if (visible) {
    setAlpha(0);
    ui::animate(*this, kFadeSec, [this] { setAlpha(1); });
  } else {
    // Dropping the comment also takes away its game. The timer is left alone, and `stopTrashTalk`
    // is what ends the cycle.
    showMessage(nullptr);
  }
}

void TagBanner::updateTrashTalk() {
  // Holds for index 0, 3, 6 and so on, as the count goes up after the check.
  if (trashIndex_ % kMessagesPerRefresh == 0 && refreshMessages) {
    refreshMessages();
  }
  ++trashIndex_;
  const Messages all = messages ? messages() : Messages();
  // The index has already moved on, so four comments are shown in the order 1, 2, 3, 0. The list
  // is read anew each round, and the remainder keeps the index valid if it has shrunk.
  showMessage(all.empty() ? nullptr : all[trashIndex_ % all.size()]);
  // A single shot that each round renews, even with no comments, so ones that arrive later are
  // still picked up.
  cycle_.startOnce(kSecPerMessage, [this] { updateTrashTalk(); });
}

void TagBanner::showMessage(std::shared_ptr<model::Message> message) {
  messageBeingDisplayed_ = std::move(message);
  if (!messageBeingDisplayed_) {
    trashTalkLabel_->setText(youAreIt());
    chevron_->setAlpha(0);
    return;
  }
  trashTalkLabel_->setAlpha(0);
  trashTalkLabel_->setText(messageBeingDisplayed_->sanitizedMessageString());
  ui::animate(*this, kFadeSec, [this] {
    trashTalkLabel_->setAlpha(1);
    chevron_->setAlpha(messageBeingDisplayed_->challenge.isSet() ? 1 : 0);
  });
}

void TagBanner::tapped(const QPointF& /*position*/) {
  if (messageBeingDisplayed_ && messageBeingDisplayed_->challenge.isSet() && onOpenGame) {
    onOpenGame(messageBeingDisplayed_->challenge());
  }
}

}  // namespace velora::screens
