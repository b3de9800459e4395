/*
 * Turns a list of games into one titled table section and lays out a cell for each. showGames
 * wraps every game in a row object, and configureCell and didSelect unwrap it again, so all three
 * must agree on the type GameRef. Subclasses decide what a tap does and may replace the line of
 * details, which addDetails builds from left to right, each detail telling the next where to
 * start.
 */
#include "screens/tag/games/tag_game_list_controller.h"

#include "model/format/time_in_words.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/tag/games/tag_challenge_cell_view.h"
#include "ui/core/text_layout.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

constexpr double kRowHeight = 75;
constexpr double kSectionHeaderHeight = 30;
constexpr double kTextWidth = 204;
constexpr double kDetailIconSide = 12;
constexpr double kMaxDetailWidth = 110;

/// Answers where the next detail begins. A screen reader, which cannot see the icon, reads `spoken` in place of the
/// text.
QPointF addDetail(ui::View& content, const QPointF& origin, const QString& icon, const QString& text,
                  const QString& spoken = {}) {
  const QFont font = theme::font(theme::kCaptionFontSize);
  content.add<ui::ImageView>({origin + QPointF(0, 1), QSizeF(kDetailIconSide, kDetailIconSide)},
                             ui::Image::named(icon));
  // The icon is followed by a gap of 5, and the text is cut off at the maximum width. From x = 62
  // the icon ends at 74 and the text starts at 79; if it is 30 wide it ends at 109, and the next
  // detail begins at 124.
  const QRectF frame(origin.x() + kDetailIconSide + 5, origin.y(),
                     std::min(ui::textSize(text, font).width(), kMaxDetailWidth), 14);
  content.add<ui::Label>(frame, text, font, theme::kSecondaryText)->setAccessibleName(spoken);
  return {frame.right() + 15, origin.y()};
}

}  // namespace

void TagGameListController::showGames(const QString& title, const model::Refs<model::Challenge>& games) {
  DDRows rows;
  for (const GameRef& game : games) {
    rows.push_back(DDRow::withObject(game));
  }
  // The new section replaces whatever the table showed before.
  setSections({{title, std::move(rows)}});
}

double TagGameListController::heightForRow(ui::TableView& /*table*/, ui::IndexPath /*path*/) {
  return kRowHeight;
}

std::unique_ptr<ui::View> TagGameListController::viewForHeader(ui::TableView& /*table*/, int section) {
  return makeGameSectionHeader(sections()[section].title, kSectionHeaderHeight);
}

VLCellView* TagGameListController::makeCell(const QString& reuseIdentifier) {
  // A subclass that makes another kind of cell still gets the layout of configureCell, which works
  // on any VLCellView.
  auto* cell = new TagChallengeCellView(reuseIdentifier);
  cell->setOverrideTransitioning(true);
  return cell;
}

void TagGameListController::configureCell(VLCellView& cell, const DDRow& row) {
  // The first star opens the row's pointer to its GameRef and the second the reference itself.
  // Neither is checked, so rows must come from showGames or hold a GameRef that is set.
  const model::Challenge& game = **row.objectAs<GameRef>();
  // The frames below are set by hand, so the cell's own layout is switched off.
  cell.setAutomaticLayout(false);
  cell.setMark(RowMark::Chevron);
  cell.iconView().setImage(iconOfGame(game));
  cell.iconView().setFrame(11, 17, 40, 40);
  cell.subtitleLabel().setText(platform::stringWithFormat(localized(u"%@ Created by"_s), game.textChallengeName()));
  cell.subtitleLabel().setNumberOfLines(1);
  cell.subtitleLabel().setFrame(kDetailsOrigin.x(), 9, kTextWidth, 17);
  cell.titleLabel().setText(nameOf(game.getOwner()));
  cell.titleLabel().setFont(theme::boldFont(18));
  cell.titleLabel().setNumberOfLines(1);
  cell.titleLabel().setFrame(kDetailsOrigin.x(), 25, kTextWidth, 24);
  addDetails(cell, game);
}

void TagGameListController::addDetails(VLCellView& cell, const model::Challenge& game) {
  ui::View& content = *cell.contentView();
  const bool pending = isStartPending(game);
  const QString time =
      pending ? localized(u"Start Pending"_s) : model::timeLeftShortened(endOfFullLength(game)).trimmed();
  // "Start Pending" can be read out as it stands, but a bare time cannot, so it gets a spoken form
  // with "left".
  QPointF origin = addDetail(content, kDetailsOrigin, u"timer_icon.png"_s, time,
                             pending ? QString() : platform::stringWithFormat(localized(u"%@ left"_s), time));
  const auto players = static_cast<int>(game.participants.size());
  // Singular and plural are separate keys, as translations need whole phrases. Only 1 takes the
  // singular: 0 reads "0 players".
  origin = addDetail(content, origin, u"persons_icon.png"_s, QString::number(players),
                     platform::stringWithFormat(localized(players == 1 ? u"%d player"_s : u"%d players"_s), players));
  const int comments = game.challengeMessageCount();
  addDetail(content, origin, u"comment_icon.png"_s, QString::number(comments),
            platform::stringWithFormat(localized(comments == 1 ? u"%d comment"_s : u"%d comments"_s), comments));
  if (game.currentUserHasRun()) {
    // The mark overlaps the lower right corner of the game's icon, which spans 11 to 51 across and
    // 17 to 57 down.
    content.add<ui::ImageView>({35, 41, 21, 21}, ui::Image::named(u"check_mark.png"_s))
        ->setAccessibleName(localized(u"Ran"_s));
  }
}

void TagGameListController::didSelect(const DDRow& row) {
  didSelectGame(*row.objectAs<GameRef>());
}

}  // namespace velora::screens
