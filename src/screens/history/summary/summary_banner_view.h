#pragma once

#include "platform/notification_center.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/shell/screen.h"

namespace velora::model {
class Workout;
}

namespace velora::screens {

/// The strip above a summary that tells how the run stands with the Tag game, and leads to the next step.
class SummaryBannerView : public ui::View {
public:
  static constexpr double kHeight = 54;

  /// Whether the run is in a game, or could still count for one.
  static bool appliesTo(const model::Workout& run);

  explicit SummaryBannerView(std::shared_ptr<model::Workout> workout);

  /// Asks for a screen of the game to be pushed.
  std::function<void(ui::ScreenPtr)> onOpen;

private:
  void setupTagBanner();
  void bannerButtonPressed();
  void syncDidEnd(bool succeeded);

  std::shared_ptr<model::Workout> workout_;
  ui::Button* bannerButton_;
  ui::ImageView* bannerImageView_;
  ui::Label* bannerMainLabel_;
  ui::Label* bannerSubLabel_;
  ui::ImageView* bannerAccesory_;
  bool syncingWithBanner_ = false;
  platform::Observations observations_;
};

}  // namespace velora::screens
