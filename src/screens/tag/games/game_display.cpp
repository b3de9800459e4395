/*
 * Gathers the small conversions from game records to texts, pictures and labels that several
 * screens share. The functions keep no state and read the records anew at every call. Missing data
 * is turned into an empty text, an empty image or the default picture, so callers need not test
 * for it.
 */
#include "screens/tag/games/game_display.h"

#include <QImage>

#include "model/records/run_database.h"
#include "platform/localization.h"
#include "platform/text.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;

constexpr double kSmallestFontSize = 10;
constexpr double kHeaderInset = 20;

}  // namespace

// Read from the remote settings at every call, so a changed setting also moves the end of games
// already running.
double gameLengthSec() {
  return model::RunDatabase::host().remoteSetting(u"challengeLengthInSeconds"_s).toDouble();
}

platform::Date endOfFullLength(const model::Challenge& game) {
  return game.created() + gameLengthSec();
}

// Relies on the creation time of such a game lying ahead of now until it starts; other kinds of
// game are never pending.
bool isStartPending(const model::Challenge& game) {
  return game.isLastToRunGame() && game.created() > platform::Date::now();
}

QString nameOf(const model::Ref<model::Person>& person) {
  return person ? person->bestDisplayName() : QString();
}

// One test of the picture covers both cases, a null person and a person whose picture is still
// missing.
ui::Image avatarOf(const model::Ref<model::Person>& person) {
  const QImage picture = person ? person->avatarImage() : QImage();
  return picture.isNull() ? ui::Image::named(model::Person::defaultAvatar()) : ui::Image(picture);
}

QString createdByText(const model::Challenge& game) {
  return platform::stringWithFormat(platform::localized(u"Created by: %@"_s), nameOf(game.getOwner()));
}

ui::Image iconOfGame(const model::Challenge& game) {
  const QString name = game.iconForChallengeType();
  return name.isEmpty() ? ui::Image() : ui::Image::named(name);
}

ui::Label* addGameLabel(ui::View& parent, const QString& name, const QRectF& frame, const QFont& font,
                        const QColor& color) {
  auto* label = parent.add<ui::Label>(frame, QString(), font, color);
  label->setObjectName(name);
  label->setShrinksToFit(kSmallestFontSize);
  return label;
}

// The title keeps the same inset at both sides, which is why it is taken off the width twice.
std::unique_ptr<ui::View> makeGameSectionHeader(const QString& title, double height) {
  auto header = std::make_unique<ui::View>();
  header->setSize({theme::kScreenWidth, height});
  header->add<ui::Label>({kHeaderInset, 2, theme::kScreenWidth - 2 * kHeaderInset, height - 2}, title,
                         theme::boldFont(13), theme::kSecondaryText);
  return header;
}

}  // namespace velora::screens
