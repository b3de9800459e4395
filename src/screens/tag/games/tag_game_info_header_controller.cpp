/*
 * Builds the picture and labels at the top of a game's screens and fills them in one of two ways.
 * For an existing game the texts come from its record, with the time and the minimum distance
 * worked out by two free functions. For a game still being set up they come from its type alone,
 * with a fixed number of hours. Both ways set or hide the same parts, so a header can be filled
 * again, in either way, without an old text staying behind.
 */
#include "screens/tag/games/tag_game_info_header_controller.h"

#include "model/format/setting_names.h"
#include "model/format/time_in_words.h"
#include "model/settings/calculations.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/tag/games/game_display.h"
#include "ui/controls/image_view.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using model::VLTagMode;
using platform::localized;
using platform::stringWithFormat;

// The service sets a game's true length only once the game exists.
constexpr int kAnnouncedHours = 72;

}  // namespace

QString timeTextOfGame(const model::Challenge& game) {
  // The pending case must come first, because it counts down to created(), the start, while the
  // other cases count down to the end of the full length.
  if (isStartPending(game)) {
    return stringWithFormat(localized(u"Starts within %@"_s), model::timeLeftShortened(game.created()));
  }
  return game.isLastToRunGame() ? model::timeLeftInWords(endOfFullLength(game))
                                : model::timeLeftInWordsCapAtTimeInterval(endOfFullLength(game), gameLengthSec());
}

QString minimumDistanceTextOfGame(const model::Challenge& game) {
  // A goal of zero or less means that there is no minimum, so the label stays blank rather than
  // showing 0.00.
  if (!game.isLastToRunGame() || game.goal() <= 0) {
    return {};
  }
  return stringWithFormat(u"%@: %.2f %@"_s, localized(u"Minimum Distance"_s),
                          model::distanceInCurrentUnits(game.goal()), model::currentDistanceUnitsAbbreviation());
}

// The class declares view_ before the other members, so it is set by the time their initializers
// add to it. Moving it below them would make them use an unset pointer.
TagGameInfoHeaderController::TagGameInfoHeaderController(ui::View& parent)
    : view_(parent.add({0, 0, theme::kScreenWidth, kHeight})),
      gameTypeImage_(view_->add<ui::ImageView>({14, 16, 76, 76}, ui::Image(), ui::ContentMode::AspectFit)),
      typeOfRunLabel_(addGameLabel(*view_, u"typeOfRunLabel"_s, {104, 8, 204, 24}, theme::boldFont(20))),
      createdByLabel_(
          addGameLabel(*view_, u"createdByLabel"_s, {104, 66, 204, 16}, theme::font(12), theme::kSecondaryText)),
      gameTypeDescriptionLabel_(
          addGameLabel(*view_, u"gameTypeDescriptionLabel"_s, {104, 32, 204, 33}, theme::font(13))),
      timeLeftLabel_(addGameLabel(*view_, u"timeLeftLabel"_s, {104, 82, 204, 18}, theme::boldFont(14), theme::kAccent)),
      minimumDistanceLabel_(addGameLabel(*view_, u"minimumDistanceLabel"_s, {104, 100, 204, 16}, theme::font(12))) {
  gameTypeDescriptionLabel_->setNumberOfLines(2);
}

ui::Image TagGameInfoHeaderController::imageForGame(VLTagMode type) {
  // An unknown type has an empty picture name, which is turned into a null image without a lookup.
  const QString name = model::Challenge::imageForChallengeType(type);
  return name.isEmpty() ? ui::Image() : ui::Image::named(name);
}

void TagGameInfoHeaderController::showType(VLTagMode type) {
  const QString name = model::stringForVLTagGameType(type);
  // An empty name is passed on as it is, so that no lone colon appears.
  typeOfRunLabel_->setText(name.isEmpty() ? name : stringWithFormat(localized(u"%@:"_s), name));
  gameTypeImage_->setImage(imageForGame(type));
}

void TagGameInfoHeaderController::setupHeaderForChallenge(const model::Challenge& game) {
  showType(game.getVLChallengeType());
  createdByLabel_->setText(createdByText(game));
  // The label may have been hidden by an earlier setupHeaderForReview.
  createdByLabel_->show();
  gameTypeDescriptionLabel_->setText(game.textChallengeDescription());
  timeLeftLabel_->setText(timeTextOfGame(game));
  minimumDistanceLabel_->setText(minimumDistanceTextOfGame(game));
}

void TagGameInfoHeaderController::setupHeaderForReview(VLTagMode type) {
  showType(type);
  createdByLabel_->hide();
  gameTypeDescriptionLabel_->setText(model::descriptionForVLTagGameType(type));
  timeLeftLabel_->setText(stringWithFormat(
      localized(type == VLTagMode::LastToRun ? u"Starts within %d hrs"_s : u"Ends in %d hrs"_s), kAnnouncedHours));
  minimumDistanceLabel_->setText({});
}

}  // namespace velora::screens
