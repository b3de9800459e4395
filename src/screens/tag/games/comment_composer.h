#pragma once

#include <functional>

#include "ui/core/view.h"

namespace velora::ui {
class Button;
class Image;
class ImageView;
class Label;
class TextView;
}  // namespace velora::ui

namespace velora::screens {

/// The field for a new comment, beside the player's picture. It grows, with a counter and "Send", while it is used.
class CommentComposer : public ui::View {
public:
  /// In bytes of UTF-8.
  static constexpr int kMaxLength = 120;

  CommentComposer();
  ~CommentComposer() override;

  std::function<void()> onSend;
  /// Called inside the animation that changes the height.
  std::function<void()> onResize;

  void setAvatar(const ui::Image& image);
  QString text() const;
  void beginEditing();
  /// Also trims the text.
  void endEditing();
  void clear();

private:
  void textDidChange();
  void didEndEditing();
  void setExpanded(bool expanded);
  void layOut(bool expanded);

  ui::ImageView* currentUserAvatar_;
  ui::View* commentTextViewBackground_;
  ui::TextView* messageTextView_;
  ui::Label* commentLengthLabel_;
  ui::Button* sendMessageButton_;
};

}  // namespace velora::screens
