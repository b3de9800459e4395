/*
 * Builds the summary above a finished game, completely and once, in the constructor. There are
 * three outcomes: the game was ignored, the player is IT, or the player escaped. The outcome
 * decides the lines, the presence of the button and the height that the view gives itself. Later
 * changes to the game do not reach the labels, so a changed game needs a new header.
 */
#include "screens/tag/games/finished_game_header.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/tag/games/game_display.h"
#include "ui/controls/button.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

constexpr double kEscapedHeight = 100;
constexpr double kItHeight = 163;
constexpr double kIgnoredHeight = 223;

}  // namespace

FinishedGameHeader::FinishedGameHeader(const model::Challenge& game, std::function<void()> startNewGame) {
  const auto addLine = [this](const QString& name, double top, double lineHeight, const QString& text,
                              const QFont& font, const QColor& color) {
    ui::Label* label = addGameLabel(*this, name, {12, top, 296, lineHeight}, font, color);
    label->setAlignment(Qt::AlignCenter);
    label->setText(text);
  };
  const bool ignored = game.ignoredState();
  addLine(u"finishedRunType"_s, 8, 20, game.textChallengeName(), theme::boldFont(15), theme::kText);
  addLine(u"finishedCreatedBy"_s, 28, 16, createdByText(game), theme::font(12), theme::kSecondaryText);
  // An ignored game has its own headline in place of the one naming who is IT.
  addLine(u"finishedwhosITLabel"_s, 46, 38, ignored ? localized(u"Game Ended"_s) : game.textWhosIT(),
          theme::boldFont(30), game.currentUserIsIt() ? theme::kAccent : theme::kText);

  // The escaped player gets no button, so `startNewGame` is dropped unused here. The last line
  // ends at 84 + 16 = 100, which is `kEscapedHeight`.
  if (!ignored && !game.currentUserIsIt()) {
    addLine(u"finishedToughToPlayLabel"_s, 84, 16, localized(u"You escaped this time."_s), theme::font(13),
            theme::kSecondaryText);
    setSize({theme::kScreenWidth, kEscapedHeight});
    return;
  }
  if (ignored) {
    addLine(u"finishedToughToPlayLabel"_s, 100, 20, localized(u"It's tough to play Velora Tag by yourself."_s),
            theme::font(14), theme::kSecondaryText);
    addLine(u"finishedInviteMoreLabel"_s, 120, 20, localized(u"Try inviting more friends."_s), theme::font(14),
            theme::kSecondaryText);
  }
  // The button is placed from the bottom: 63 up and 50 high, it leaves 13 below. For a player who
  // is IT it starts at 100, under the headline that ends at 84; in an ignored game it starts at
  // 160, under the second line that ends at 140.
  const double fullHeight = ignored ? kIgnoredHeight : kItHeight;
  add<ui::Button>({9, fullHeight - 63, 302, 50}, localized(u"Start a New Game"_s), ui::ButtonStyle::Primary,
                  std::move(startNewGame))
      ->setObjectName(u"startNewGameButton"_s);
  setSize({theme::kScreenWidth, fullHeight});
}

}  // namespace velora::screens
