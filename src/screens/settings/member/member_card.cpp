/*
 * Lays out a member card from top to bottom beside a fixed picture. The caption, the name and the
 * extra lines form one text block, whose height is worked out first so that it can be centred in
 * the card. Picture and name are read from the current user and the session at the time of the
 * call, so a filled card does not follow later changes.
 */
#include "screens/settings/member/member_card.h"

#include <QImage>

#include "model/records/person.h"
#include "platform/text.h"
#include "services/sync/session.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using model::Person;

constexpr QRectF kAvatarFrame{theme::kMargin, 13, 60, 60};
constexpr double kTextLeft = kAvatarFrame.right() + theme::kMargin;
constexpr double kTextWidth = 188;
constexpr double kNameHeight = 24;
constexpr double kLineHeight = 16;

// Falls back to the default picture both when there is no current user and when the user has no
// decoded image.
ui::Image currentAvatar() {
  const auto person = Person::currentUser();
  const QImage pixels = person ? person->avatarImage() : QImage();
  return pixels.isNull() ? ui::Image::named(Person::defaultAvatar()) : ui::Image(pixels);
}

}  // namespace

void fillMemberCard(ui::View& card, const QString& caption, const QStringList& lines) {
  auto* avatar = card.add<ui::ImageView>(kAvatarFrame, currentAvatar(), ui::ContentMode::AspectFill);
  avatar->setObjectName(u"avatarImageView"_s);
  avatar->setCornerRadius(theme::kCornerRadius);

  const auto smallLines = static_cast<double>(lines.size() + (caption.isEmpty() ? 0 : 1));
  // With no caption and one line, (87 - 24 - 16) / 2 = 23.5 becomes 23, so the name starts at 23
  // and the line at 47. Rounding down keeps the text on whole points.
  double top = std::floor((kMemberCardHeight - kNameHeight - smallLines * kLineHeight) / 2);
  const auto addLine = [&](const QString& text, double height, const QFont& font, const QColor& color) {
    card.add<ui::Label>({kTextLeft, top, kTextWidth, height}, text, font, color)->setShrinksToFit(10);
    top += height;
  };
  const QFont smallFont = theme::font(theme::kCaptionFontSize);
  if (!caption.isEmpty()) {
    addLine(caption, kLineHeight, smallFont, theme::kSecondaryText);
  }
  addLine(sync::VLSession::session().screenName(), kNameHeight, theme::boldFont(theme::kTitleFontSize), theme::kText);
  for (const QString& line : lines) {
    addLine(line, kLineHeight, smallFont, theme::kSecondaryText);
  }
}

}  // namespace velora::screens
