/*
 * Lays out one player of a game in a table cell, by hand and relative to the middle of the row.
 * Whether the result may be shown is decided first, and the position of the name, the text color
 * and the extra views follow from that. The icon and the two labels belong to the cell and are
 * overwritten, while the result and the IT badge are added to its content. A cell must therefore
 * come without those of an earlier player.
 */
#include "screens/tag/games/player_row.h"

#include "model/format/number_text.h"
#include "model/format/setting_names.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/table/vl_cell_view.h"
#include "screens/common/widgets/vl_progress_view.h"
#include "screens/tag/games/game_display.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

constexpr double kMetersPerKilometer = 1000;
constexpr double kAvatarRadius = 5;

// The current user is recognized by member id, not by comparing records, and may be null, in which
// case nobody is "You".
QString titleOfPlayer(const model::Participant& player) {
  const auto user = model::Person::currentUser();
  const auto person = player.person();
  return user && person && person->hasSameMemberID(*user) ? localized(u"You"_s) : nameOf(person);
}

/// A bar as long as the result or, in Last to Run, where the hour decides, the distance.
void addResult(ui::View& content, const QRectF& frame, const model::Participant& player, bool isLastToRun,
               GameState state) {
  // The distance is multiplied by 1000 before formatting, so 5.2 goes in as 5200. Rounding down
  // keeps the text from showing more than was run.
  if (isLastToRun) {
    const QString distance = model::distanceStringConvertedForCurrentVLDistanceUnits(
        player.distance() * kMetersPerKilometer, true, platform::Rounding::Floor);
    addGameLabel(content, u"distanceLabel"_s, frame, theme::font(12), theme::kSecondaryText)
        ->setText(distance + u' ' + model::currentDistanceUnitsAbbreviation());
    return;
  }
  auto* bar = content.add<VLProgressView>(frame.adjusted(0, 3, 0, -3));
  bar->setObjectName(u"progressView"_s);
  bar->setBackgroundImage(ui::Image::named(u"vlprogress_tag_background"_s));
  // The flag is true until the game has ended, also for a player who has already run.
  bar->setProgress(player.progressForGameInProgress(state != GameState::Ended));
}

}  // namespace

void showPlayer(VLCellView& cell, double rowHeight, const model::Participant& player, const model::Challenge& game,
                GameState state) {
  const bool hidden = hidesResults(game, state);
  const bool showsResult = player.hasRun() && !hidden;
  const double middle = std::round(rowHeight / 2);
  // With a row height of 60 the middle is 30. A name with a result takes 9 to 31 and the result 34
  // to 49; a name alone takes 19 to 41, centered in the row.
  const double nameTop = middle - (showsResult ? 21 : 11);
  cell.setAutomaticLayout(false);
  cell.setHighlightsWhenSelected(false);

  cell.iconView().setImage(avatarOf(player.person()));
  cell.iconView().setContentMode(ui::ContentMode::AspectFill);
  cell.iconView().setCornerRadius(kAvatarRadius);
  cell.iconView().setFrame(10, middle - 18, 36, 36);
  cell.titleLabel().setText(titleOfPlayer(player));
  cell.titleLabel().setFont(theme::boldFont(16));
  cell.titleLabel().setNumberOfLines(1);
  // The name ends at 174 when the badge follows at 178, and otherwise at 206, just before the
  // achievement at 208.
  cell.titleLabel().setFrame(56, nameTop, player.itUser() ? 118 : 150, 22);

  QString achievement = player.achievementString();
  // While results are hidden, Last to Run also loses its achievement text; a blind game of another
  // kind keeps it.
  if (hidden && game.isLastToRunGame()) {
    achievement.clear();
  }
  cell.detailLabel().setText(achievement);
  cell.detailLabel().setTextColor(showsResult ? theme::kText : theme::kSecondaryText);
  cell.detailLabel().setFrame(208, nameTop, 82, 22);

  ui::View& content = *cell.contentView();
  if (showsResult) {
    addResult(content, {56, middle + 4, 234, 15}, player, game.isLastToRunGame(), state);
  }
  if (player.itUser()) {
    content.add<ui::ImageView>({178, nameTop - 4, 28, 28}, ui::Image::named(u"it_on_black_box.png"_s))
        ->setAccessibleName(localized(u"IT"_s));
  }
}

}  // namespace velora::screens
