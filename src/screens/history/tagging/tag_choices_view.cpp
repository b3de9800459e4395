/*
 * Shows the choices of one tag row as buttons of which at most one is selected. A tap goes through
 * choose(), which works out the new code, applies it with setCode() and then calls onChoice;
 * setCode() by itself calls nobody, so an owner can use it inside its onChoice handler without a
 * loop.
 */
#include "screens/history/tagging/tag_choices_view.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/core/callback.h"
#include "ui/theme.h"

namespace velora::screens {
namespace {

constexpr double kButtonGap = 8;
constexpr double kGroundCap = 12;

}  // namespace

void applyTagButtonLook(ui::Button& button) {
  const auto ground = [](const QString& name) { return ui::Image::named(name).stretchable(kGroundCap, kGroundCap); };
  button.setPadding({});
  button.setBackgroundImage(ground(u"tag_choice"_s));
  button.setBackgroundImage(ground(u"tag_choice_selected"_s), ui::ButtonState::Selected);
  button.setBackgroundImage(ground(u"tag_choice_selected"_s), ui::ButtonState::Pressed);
}

TagChoicesView::TagChoicesView(TagRow row, const QStringList& buttonNames) : row_(row) {
  for (int code = 1; code <= kTagChoiceCount; ++code) {
    // The loop stays within 1 to kTagChoiceCount, for which tagChoice() doesn't return null.
    const TagChoice& choice = *tagChoice(row, code);
    const ui::Image image = ui::Image::named(choice.imageName);
    auto* button = add<ui::Button>({}, image.tinted(ui::theme::kSecondaryText), platform::localized(choice.label),
                                   [this, code] { choose(code); });
    button->setImage(image, ui::ButtonState::Selected);
    button->setObjectName(buttonNames.value(code - 1));
    button->setTag(code);
    applyTagButtonLook(*button);
    buttons_ << button;
  }
}

void TagChoicesView::setCode(int code) {
  code_ = tagChoice(row_, code) ? code : 0;
  for (ui::Button* button : std::as_const(buttons_)) {
    // Button tags start at 1, so a code of 0 selects none.
    button->setSelected(button->tag() == code_);
  }
}

ui::Image TagChoicesView::summaryImage() const {
  // Code 0 gives max(-1, 0) = 0, the first button, which is then unselected and so grey.
  return buttons_.at(std::max(code_ - 1, 0))->image();
}

void TagChoicesView::choose(int code) {
  // With 2 chosen, a tap on 2 gives 0 and a tap on 3 gives 3.
  setCode(code == code_ ? 0 : code);
  ui::notify(onChoice, code_);
}

void TagChoicesView::layoutSubviews() {
  // A width of 304 gives a pitch of (304 + 8) / 4 = 78 and buttons 70 wide at 0, 78, 156 and 234;
  // the last ends at 304.
  const double pitch = (bounds().width() + kButtonGap) / kTagChoiceCount;
  for (ui::Button* button : std::as_const(buttons_)) {
    button->setFrame((button->tag() - 1) * pitch, 0, pitch - kButtonGap, bounds().height());
  }
}

}  // namespace velora::screens
