/*
 * Lists the finished games and adds to each row who was IT and when the game ended. The base class
 * takes the games and the title, and this class supplies the cell, the details and the screen that
 * opens on selection. The page is tracked once, when the view loads, whereas the games are fetched
 * at every appearance, so that the list and the number in its title stay in step.
 */
#include "screens/tag/games/tag_finished_games_controller.h"

#include "platform/date_format.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/widgets/view_additions.h"
#include "screens/tag/games/tag_challenge_table_view_cell.h"
#include "screens/tag/games/tag_whos_invited_controller.h"
#include "services/analytics/page_tracking.h"
#include "ui/core/text_layout.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;
using platform::stringWithFormat;

constexpr double kLineWidth = 200;
constexpr double kLineHeight = 13;
constexpr double kGap = 10;
constexpr double kAlphaWithoutLoser = 0.3;

}  // namespace

TagFinishedGamesController::TagFinishedGamesController() : TagGameListController(localized(u"Finished Games"_s)) {}

void TagFinishedGamesController::viewDidLoad() {
  TagGameListController::viewDidLoad();
  analytics::trackPageName(u"tag>manager>finished_games"_s);
}

void TagFinishedGamesController::viewWillAppear(bool /*animated*/) {
  const auto games = model::Challenge::getAllFinishedChallengesThatUserParticipatedInOrHasItUser();
  showGames(stringWithFormat(localized(u"Finished Games (%d)"_s), static_cast<int>(games.size())), games);
}

VLCellView* TagFinishedGamesController::makeCell(const QString& reuseIdentifier) {
  return new TagChallengeTableViewCell(reuseIdentifier);
}

void TagFinishedGamesController::addDetails(VLCellView& cell, const model::Challenge& game) {
  const model::Ref<model::Participant> it = game.getItUser();
  // Three cases: the current user's own defeat replaces the game's icon with the badge, a game
  // without a loser has its icon grayed and faded, and one lost by somebody else keeps it
  // unchanged. The image is tested because there may be none to gray.
  if (game.currentUserIsIt()) {
    cell.iconView().setImage(ui::Image::named(u"it_on_black_box.png"_s));
  } else if (!it && cell.iconView().image()) {
    cell.iconView().setImage(grayscaleImage(cell.iconView().image()));
    cell.iconView().setAlpha(kAlphaWithoutLoser);
  }

  const QFont font = theme::font(theme::kCaptionFontSize);
  const QString itName = it ? nameOf(it->person()) : QString();
  // Without a name the whole text stays empty, so that no bare "IT:" appears.
  const QString itText = itName.isEmpty() ? itName : stringWithFormat(localized(u"IT: %@"_s), itName);
  const QString endText =
      stringWithFormat(localized(u"Ended: %@"_s), platform::DateFormat(u"M/d/yy"_s).format(game.serviceEndDate()));
  // Both texts start at the same origin, and the IT text is held to 200.
  QRectF itFrame(kDetailsOrigin, QSizeF(std::min(ui::textSize(itText, font).width(), kLineWidth), kLineHeight));
  QRectF endFrame(kDetailsOrigin, QSizeF(ui::textSize(endText, font).width(), kLineHeight));
  // Texts of 90 and 80 share a line, the date starting at 90 + 10 = 100 from the origin. Texts of
  // 130 and 90 exceed 200 and are stacked: the first moves up by 4, and the date starts at its
  // bottom, 9 below the origin. Without an IT text the date stays at the origin.
  if (itFrame.width() + endFrame.width() > kLineWidth) {
    itFrame.translate(0, -4);
    endFrame.moveTop(itFrame.bottom());
  } else if (!itText.isEmpty()) {
    endFrame.moveLeft(itFrame.right() + kGap);
  }
  cell.contentView()->add<ui::Label>(itFrame, itText, font, theme::kSecondaryText);
  cell.contentView()->add<ui::Label>(endFrame, endText, font, theme::kSecondaryText);
}

void TagFinishedGamesController::didSelectGame(const GameRef& game) {
  push(std::make_shared<TagWhosInvitedController>(game));
}

}  // namespace velora::screens
