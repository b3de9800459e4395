#pragma once

#include <QString>

#include "model/settings/setting_types.h"

namespace velora::model {
class Challenge;
}

namespace velora::ui {
class Image;
class ImageView;
class Label;
class View;
}  // namespace velora::ui

namespace velora::screens {

/// The time left or, for Last to Run before its start, the time until then.
QString timeTextOfGame(const model::Challenge& game);
/// Empty unless it is a Last to Run game that has one.
QString minimumDistanceTextOfGame(const model::Challenge& game);

/// Fills the block at the top of a game's screens: its type, its owner, its rule and its time.
class TagGameInfoHeaderController {
public:
  static constexpr double kHeight = 116;

  /// Puts the block at the top of `parent`, which owns it.
  explicit TagGameInfoHeaderController(ui::View& parent);

  ui::View& view() const { return *view_; }
  void setupHeaderForChallenge(const model::Challenge& game);
  /// For a game that is still being set up.
  void setupHeaderForReview(model::VLTagMode type);
  /// Null for an unknown type.
  static ui::Image imageForGame(model::VLTagMode type);

private:
  void showType(model::VLTagMode type);

  ui::View* view_;
  ui::ImageView* gameTypeImage_;
  ui::Label* typeOfRunLabel_;
  ui::Label* createdByLabel_;
  ui::Label* gameTypeDescriptionLabel_;
  ui::Label* timeLeftLabel_;
  ui::Label* minimumDistanceLabel_;
};

}  // namespace velora::screens
