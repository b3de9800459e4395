#pragma once

#include <memory>
#include <vector>

#include "platform/timer.h"
#include "ui/controls/control.h"

namespace velora::model {
class Challenge;
class Message;
}  // namespace velora::model

namespace velora::ui {
class ImageView;
class Label;
}  // namespace velora::ui

namespace velora::screens {

/// Tells the runner that they are IT, and goes round what the other players have to say about it. It starts out hidden.
class TagBanner : public ui::Control {
public:
  using Messages = std::vector<std::shared_ptr<model::Message>>;
  static constexpr double kHeight = 40;

  TagBanner();

  /// The comments as they are now; without any, the banner only says who is IT.
  std::function<Messages()> messages;
  /// Asked for at the first comment, and at every third after it.
  std::function<void()> refreshMessages;
  /// The banner was tapped while it showed a comment from this game.
  std::function<void(const std::shared_ptr<model::Challenge>&)> onOpenGame;

  void setTrashTalkBannerVisible(bool visible);
  /// Shows the next comment, and another every few seconds until `stopTrashTalk`.
  void updateTrashTalk();
  void stopTrashTalk() { cycle_.stop(); }

protected:
  void tapped(const QPointF& position) override;

private:
  void showMessage(std::shared_ptr<model::Message> message);

  ui::Label* trashTalkLabel_;
  ui::ImageView* chevron_;
  std::shared_ptr<model::Message> messageBeingDisplayed_;
  size_t trashIndex_ = 0;
  platform::Timer cycle_;
};

}  // namespace velora::screens
