/*
 * Lays out a cheer's row: picture on the left, then name, message and time in a column. The
 * message height varies, so one measuring function serves both the row height given to the table
 * and the frames set in the cell. Changing the message or the like state lays the cell out again
 * at once.
 */
#include "screens/share/cheers/social_cheer_table_view_cell.h"

#include "platform/text.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/controls/spinner.h"
#include "ui/core/text_layout.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;

// The picture ends at 62, and another 12 of space gives the text's left edge of 74.
constexpr QRectF kPictureFrame{12, 14, 50, 50};
constexpr double kPictureRadius = 5;
constexpr double kTextLeft = 74;
constexpr double kTextWidth = 220;
constexpr QRectF kLikeFrame{kTextLeft, 14, 16, 16};
constexpr QRectF kNameFrame{kTextLeft, 12, kTextWidth, 21};
constexpr double kMessageTop = 35;
constexpr double kMaxMessageHeight = 1000;
constexpr double kGap = 5;
constexpr double kTimeHeight = 14;
/// The time, and the margin under it.
constexpr double kFootHeight = 25;

// A null message takes no height, while any other text is measured at the column's width and
// capped at 1000.
double messageHeight(const QString& message) {
  if (message.isNull()) {
    return 0;
  }
  return std::min(ui::textSize(message, theme::font(theme::kCaptionFontSize), kTextWidth).height(), kMaxMessageHeight);
}

}  // namespace

SocialCheerTableViewCell::SocialCheerTableViewCell() : TableCell(ui::CellStyle::Default, kReuseIdentifier) {
  ui::View& content = *contentView();
  profileImageView_ = content.add<ui::ImageView>(kPictureFrame, ui::Image(), ui::ContentMode::AspectFill);
  profileImageView_->setObjectName(u"profileImageView"_s);
  profileImageView_->setCornerRadius(kPictureRadius);
  profileActivityIndicator_ = new ui::Spinner;
  content.addSubview(profileActivityIndicator_);
  profileActivityIndicator_->setCenter(kPictureFrame.center());
  likeImageView_ = content.add<ui::ImageView>(kLikeFrame, ui::Image::named(u"cheer_like"_s));
  likeImageView_->setObjectName(u"likeImageView"_s);

  nameLabel_ = content.add<ui::Label>(kNameFrame, QString(), theme::boldFont(15));
  nameLabel_->setObjectName(u"nameLabel"_s);
  // The message and time labels start without a frame, since layoutSubviews places them by the
  // message's height.
  messageLabel_ = content.add<ui::Label>({}, QString(), theme::font(theme::kCaptionFontSize));
  messageLabel_->setObjectName(u"messageLabel"_s);
  messageLabel_->setNumberOfLines(0);
  timeLabel_ = content.add<ui::Label>({}, QString(), theme::font(11), theme::kSecondaryText);
  timeLabel_->setObjectName(u"timeLabel"_s);
  setHighlightsWhenSelected(false);
}

// Static, so a height can be had before a cell exists. It must match layoutSubviews: a message 30
// high gives 35 + 30 + 5 + 25 = 95, with the time from 70 to 84 and 11 left under it. A null
// message gives 65, just enough for the picture, which ends at 64.
double SocialCheerTableViewCell::heightForMessage(const QString& message) {
  return kMessageTop + messageHeight(message) + kGap + kFootHeight;
}

void SocialCheerTableViewCell::setMessage(const QString& message) {
  messageLabel_->setText(message);
  layoutSubviews();
}

void SocialCheerTableViewCell::setIsLike(bool isLike) {
  isLike_ = isLike;
  layoutSubviews();
}

void SocialCheerTableViewCell::layoutSubviews() {
  TableCell::layoutSubviews();
  likeImageView_->setVisible(isLike_);
  // Only the left edge moves for a like: 74 + 16 + 5 = 95. The width shrinks from 220 to 199, so
  // the right edge stays at 294.
  nameLabel_->setFrame(kNameFrame.adjusted(isLike_ ? kLikeFrame.width() + kGap : 0, 0, 0, 0));
  messageLabel_->setFrame(kTextLeft, kMessageTop, kTextWidth, messageHeight(messageLabel_->text()));
  // Depends on the message frame set just above, so these two lines must keep their order.
  timeLabel_->setFrame(kTextLeft, messageLabel_->frame().bottom() + kGap, kTextWidth, kTimeHeight);
}

}  // namespace velora::screens
