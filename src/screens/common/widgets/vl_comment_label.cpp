/*
 * Stacks an author, a message and a time in a view whose height follows from its width. The
 * message starts with a newline, which leaves its first line free for the author, so the two
 * labels can overlap. Setting a comment lays it out at once, so the new height holds when the call
 * returns; heightForLabel works the height out without a label, from the same helpers.
 */
#include "screens/common/widgets/vl_comment_label.h"

#include "ui/core/text_layout.h"

namespace velora::screens {
namespace {

// The first of these lines is empty: the author lies there.
constexpr int kMessageLines = 4;
constexpr double kTallestMessage = 320;
constexpr double kGapAboveTime = 5;

double authorHeight(const CommentMetrics& metrics) {
  return std::ceil(QFontMetricsF(metrics.authorFont()).height());
}

double messageHeight(const QString& message, double width, const CommentMetrics& metrics) {
  const QSizeF size = ui::textSize(u'\n' + message, metrics.textFont(), width - metrics.padding.x());
  // The limit covers the author's empty line as well, since that is part of the measured text.
  return std::min(kTallestMessage, size.height());
}

}  // namespace

VLCommentLabel::VLCommentLabel(const CommentMetrics& metrics)
    : metrics_(metrics),
      authorLabel_(add<ui::Label>({}, QString(), metrics.authorFont(), metrics.authorColor)),
      messageLabel_(add<ui::Label>({}, QString(), metrics.textFont(), metrics.textColor)),
      timeAgoLabel_(add<ui::Label>({}, QString(), metrics.timeAgoFont(), metrics.textColor)) {
  messageLabel_->setNumberOfLines(kMessageLines);
  messageLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTouchTransparent(true);
}

double VLCommentLabel::heightForLabel(const QString& /*author*/, const QString& message, double maxWidth,
                                      const CommentMetrics& metrics) {
  // The author's height also serves for the time's line, which layoutSubviews makes equally high.
  return authorHeight(metrics) + metrics.padding.y() + messageHeight(message, maxWidth, metrics) + kGapAboveTime + 1;
}

void VLCommentLabel::setComment(const QString& author, const QString& message, const QString& time) {
  // Kept without the newline that the label's text gets, so that message() returns what was set.
  message_ = message;
  authorLabel_->setText(author);
  messageLabel_->setText(u'\n' + message);
  timeAgoLabel_->setText(time);
  layoutSubviews();
}

void VLCommentLabel::layoutSubviews() {
  const double width = frame().width();
  const double line = authorHeight(metrics_);
  const QPointF& padding = metrics_.padding;
  authorLabel_->setFrame({metrics_.firstLinePadding, QSizeF(width - metrics_.firstLinePadding.x(), line)});
  messageLabel_->setFrame({padding, QSizeF(width - padding.x(), messageHeight(message_, width, metrics_))});
  timeAgoLabel_->setFrame(padding.x(), messageLabel_->frame().height() + kGapAboveTime, width - padding.x(), line);
  // A message 40 high and a line of 12 end at 40 + 5 + 12 = 57. The size is set only if it
  // differs, since a resize may bring on another layout.
  if (const double height = timeAgoLabel_->frame().bottom(); height != frame().height()) {
    setSize({width, height});
  }
}

}  // namespace velora::screens
