#pragma once

#include "ui/table/table_cell.h"

namespace velora::ui {
class Spinner;
}

namespace velora::screens {

/// A friend's picture and name, what they said, and when.
class SocialCheerTableViewCell : public ui::TableCell {
public:
  static inline const QString kReuseIdentifier = QStringLiteral("SocialCheerTableViewCell");

  SocialCheerTableViewCell();

  /// The row's height; a null text takes no room.
  static double heightForMessage(const QString& message);

  ui::ImageView& profileImageView() { return *profileImageView_; }
  ui::Spinner& profileActivityIndicator() { return *profileActivityIndicator_; }
  ui::Label& nameLabel() { return *nameLabel_; }
  ui::Label& timeLabel() { return *timeLabel_; }
  /// To change the text, use `setMessage`, which makes room for it.
  ui::Label& messageLabel() { return *messageLabel_; }
  void setMessage(const QString& message);

  /// A like has its icon before the name.
  bool isLike() const { return isLike_; }
  void setIsLike(bool isLike);

protected:
  void layoutSubviews() override;

private:
  ui::ImageView* profileImageView_;
  ui::Spinner* profileActivityIndicator_;
  ui::ImageView* likeImageView_;
  ui::Label* nameLabel_;
  ui::Label* messageLabel_;
  ui::Label* timeLabel_;
  bool isLike_ = false;
};

}  // namespace velora::screens
