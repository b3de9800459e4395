/*
 * Counts the player's finished games by outcome and draws both numbers as digits on the tiles of a
 * scoreboard picture. The constructor takes the stored score, so there are figures to show before
 * the first count; updateScore then counts, stores, picks the picture and asks for a redraw. One
 * test, usingHundreds, decides the picture, the tile positions and the number of digits, and these
 * must agree or the digits miss their tiles.
 */
#include "screens/tag/games/tag_leaderboard_view.h"

#include <QPainter>

#include "model/records/challenge.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "ui/core/text_layout.h"
#include "ui/theme.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;
using platform::UserDefaults;

/// Where the digits go on a board's picture, which has a tile for each.
struct Board {
  double fontSize;
  // Measured from the left edge of a group, not of the view.
  QRectF firstTile;
  // The distance from the left edge of one tile to that of the next.
  double step;
};

// Two digits start at 24 and 72, and three on the other board at 13, 52 and 91. Both rows end
// within the 140 of a group.
constexpr Board kTensBoard{62, {24, 22, 44, 60}, 48};
constexpr Board kHundredsBoard{55, {13, 22, 36, 60}, 39};
constexpr QPointF kPictureOrigin{20, 10};
constexpr double kGroupWidth = 140;

QStringList captions() {
  // The order matters: draw and shownTexts pair these captions with the counts by position.
  return {localized(u"NOT IT"_s), localized(u"IT"_s)};
}

}  // namespace

TagLeaderboardView::TagLeaderboardView()
    : itChallenges_(static_cast<int>(UserDefaults::standard().integer(model::kTagLeaderboardItCount))),
      notItChallenges_(static_cast<int>(UserDefaults::standard().integer(model::kTagLeaderboardNotItCount))) {
  setObjectName(u"leaderboardView"_s);
  setSize({theme::kScreenWidth, kHeight});
  nameForScreenReaders();
}

void TagLeaderboardView::nameForScreenReaders() {
  // Read out, the tiles' leading zeros are noise.
  setAccessibleName(platform::stringWithFormat(localized(u"%@ %d, %@ %d"_s), captions()[0], notItChallenges_,
                                               captions()[1], itChallenges_));
}

void TagLeaderboardView::updateScore() {
  itChallenges_ = static_cast<int>(model::Challenge::getAllChallengesWhereCurrentUserIsIt().size());
  // What is left of the finished games after those lost: 10 finished and 3 as IT give 7. This
  // relies on each lost game being among the finished ones.
  notItChallenges_ = static_cast<int>(model::Challenge::getAllFinishedChallenges(false).size()) - itChallenges_;
  UserDefaults::standard().set(model::kTagLeaderboardItCount, itChallenges_);
  UserDefaults::standard().set(model::kTagLeaderboardNotItCount, notItChallenges_);
  // Chosen only after both counts are set, because usingHundreds reads them.
  image_ = ui::Image::named(usingHundreds() ? u"Score_Board_over99"_s : u"Score_Board"_s);
  nameForScreenReaders();
  update();
}

bool TagLeaderboardView::usingHundreds() const {
  // One large count is enough to change both groups: 100 and 4 are shown as 100 and 004.
  return std::max(itChallenges_, notItChallenges_) >= 100;
}

QString TagLeaderboardView::digitsOf(int count, bool usingHundreds) {
  const int length = usingHundreds ? 3 : 2;
  // Padding never shortens a number, so right() cuts the longer ones: 7 becomes "07", and 1234 on
  // the larger board becomes "234".
  return QString::number(count).rightJustified(length, u'0').right(length);
}

QStringList TagLeaderboardView::shownTexts() const {
  return {captions()[0] + u' ' + digitsOf(notItChallenges_, usingHundreds()),
          captions()[1] + u' ' + digitsOf(itChallenges_, usingHundreds())};
}

void TagLeaderboardView::draw(QPainter& painter) {
  const Board& board = usingHundreds() ? kHundredsBoard : kTensBoard;
  const std::array counts{notItChallenges_, itChallenges_};
  // From here on the origin moves with the picture and then by one group at a time, so both groups
  // use the same tile coordinates.
  painter.translate(kPictureOrigin);
  image_.draw(painter, {{}, image_.size()});
  for (int group = 0; group < std::ssize(counts); ++group) {
    painter.setPen(theme::kText);
    ui::drawFittedText(painter, {4, 3, kGroupWidth - 8, 18}, captions()[group], theme::boldFont(13), 9);
    painter.setPen(Qt::black);
    painter.setFont(theme::figureFont(board.fontSize));
    QRectF tile = board.firstTile;
    for (const QChar digit : digitsOf(counts[group], usingHundreds())) {
      // A digit that is larger than its tile is still drawn whole.
      painter.drawText(tile, Qt::AlignCenter | Qt::TextDontClip, QString(digit));
      tile.translate(board.step, 0);
    }
    painter.translate(kGroupWidth, 0);
  }
}

}  // namespace velora::screens
