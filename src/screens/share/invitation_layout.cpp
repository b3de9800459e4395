/*
 * Fills a view with a fixed arrangement of one picture, three centred texts and two buttons,
 * taking the content from the struct and the places from the constants below. Two local helpers
 * build the labels and buttons and hand each one back, so that a line can still set what differs,
 * such as a colour. Nothing is measured, so a text has to fit its frame or shrink.
 */
#include "screens/share/invitation_layout.h"

#include "platform/text.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;

// The frames are stacked by hand: the heading ends at 174 + 36 = 210 and the explanation starts at
// 212, so a taller frame means moving those under it.
constexpr QRectF kPictureFrame{60, 24, 200, 140};
constexpr QRectF kHeadingFrame{16, 174, 288, 36};
constexpr QRectF kExplanationFrame{24, 212, 272, 72};
constexpr QRectF kFootnoteFrame{10, 286, 300, 40};
constexpr QRectF kMainButtonFrame{16, 338, 288, 50};
constexpr QRectF kOtherButtonFrame{16, 398, 288, 46};
constexpr double kHeadingFontSize = 26;

}  // namespace

void InvitationLayout::fill(ui::View& view) const {
  const auto addLabel = [&view](const Text& text, const QRectF& frame, const QFont& font, int lines) {
    auto* label = view.add<ui::Label>(frame, text.text, font);
    label->setObjectName(text.objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setNumberOfLines(lines);
    label->setShrinksToFit(theme::kCaptionFontSize);
    return label;
  };
  const auto addButton = [&view](const Action& button, const QRectF& frame, ui::ButtonStyle style) {
    auto* added = view.add<ui::Button>(frame, button.title, style, button.action);
    added->setObjectName(button.objectName);
    return added;
  };
  view.add<ui::ImageView>(kPictureFrame, picture, ui::ContentMode::AspectFit)->setObjectName(u"iconImageView"_s);
  addLabel(heading, kHeadingFrame, theme::boldFont(kHeadingFontSize), 1);
  addLabel(explanation, kExplanationFrame, theme::font(), 0);
  addLabel(footnote, kFootnoteFrame, theme::font(theme::kDetailFontSize), 0)->setTextColor(theme::kSecondaryText);
  addButton(mainButton, kMainButtonFrame, ui::ButtonStyle::Primary);
  addButton(otherButton, kOtherButtonFrame, ui::ButtonStyle::Normal)->setAnswersEscape(true);
}

}  // namespace velora::screens
