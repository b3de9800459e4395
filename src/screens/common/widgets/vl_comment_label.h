#pragma once

#include "ui/controls/label.h"

namespace velora::screens {

struct CommentMetrics {
  QFont authorFont() const { return ui::theme::boldFont(fontSize); }
  QFont textFont() const { return ui::theme::font(fontSize); }
  QFont timeAgoFont() const { return ui::theme::font(fontSize - 2); }

  QPointF padding{4, 0};
  QPointF firstLinePadding{4, 0};
  QColor textColor = ui::theme::kText;
  QColor authorColor = ui::theme::kText;
  double fontSize = 9;
};

/// A comment: its author, the first lines of its message, and its age. It keeps its width and sets its own height.
class VLCommentLabel : public ui::View {
public:
  explicit VLCommentLabel(const CommentMetrics& metrics = {});

  /// Counts the whole message, however many of its lines are shown.
  static double heightForLabel(const QString& author, const QString& message, double maxWidth,
                               const CommentMetrics& metrics = {});

  const QString& author() const { return authorLabel_->text(); }
  const QString& message() const { return message_; }
  const QString& timeString() const { return timeAgoLabel_->text(); }
  void setAuthor(const QString& author) { setComment(author, message_, timeString()); }
  void setMessage(const QString& message) { setComment(author(), message, timeString()); }
  void setTimeString(const QString& time) { setComment(author(), message_, time); }
  void setComment(const QString& author, const QString& message, const QString& time);

protected:
  void layoutSubviews() override;

private:
  CommentMetrics metrics_;
  QString message_;
  ui::Label* authorLabel_;
  ui::Label* messageLabel_;
  ui::Label* timeAgoLabel_;
};

/// A comment in a Tag game.
class VLTrashTalkLabel : public VLCommentLabel {
public:
  static constexpr CommentMetrics kMetrics{
      .padding = {}, .firstLinePadding = {}, .textColor = ui::theme::kSecondaryText, .fontSize = 12};

  VLTrashTalkLabel() : VLCommentLabel(kMetrics) {}

  static double heightForLabel(const QString& author, const QString& message, double maxWidth) {
    return VLCommentLabel::heightForLabel(author, message, maxWidth, kMetrics);
  }
};

}  // namespace velora::screens
