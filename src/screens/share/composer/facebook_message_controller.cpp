/*
 * Shows a message field with a save and a cancel button, and adds labels about the run if there is
 * one. Either button closes the screen first and then tells the weakly held delegate, if it still
 * exists. The text goes out exactly as typed, without trimming or escaping.
 */
#include "screens/share/composer/facebook_message_controller.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/widgets/placeholder_text_view.h"
#include "services/facebook/post_texts.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using facebook::facebookPostString;
using facebook::PostString;
using platform::localized;

constexpr QRectF kTitleFrame{12, 16, 296, 48};
constexpr double kEnglishTitleInset = 35;
constexpr QRectF kTextFrame{12, 76, 296, 110};
// The three labels below the field touch each other, at 198 to 240, 240 to 278 and 278 to 328; the
// save button follows after a gap of 10.
constexpr QRectF kLinkFrame{16, 198, 288, 42};
constexpr QRectF kDistanceFrame{16, 240, 288, 38};
constexpr QRectF kBottomFrame{16, 278, 288, 50};
constexpr QRectF kSaveFrame{12, 338, 296, 50};
constexpr QRectF kCancelFrame{12, 398, 296, 46};

// Expects a lower-case language code, since the prefix test minds case: "en-gb" gives 36 and "fr"
// gives 32.
double titleFontSize(const QString& language) {
  if (language.startsWith(u"en")) {
    return 36;
  }
  return language.startsWith(u"jp") ? 30 : 32;
}

}  // namespace

void FacebookMessageController::viewDidLoad() {
  textView_ = view().add<PlaceholderTextView>(kTextFrame);
  textView_->setObjectName(u"textView"_s);
  textView_->setAccessibleName(localized(u"Message"_s));
  textView_->setBackgroundColor(theme::kSurface);
  textView_->setCornerRadius(theme::kCornerRadius);
  view()
      .add<ui::Button>(kSaveFrame, localized(u"Post to Facebook"_s), ui::ButtonStyle::Primary, [this] { save(); })
      ->setObjectName(u"saveButton"_s);
  view().add<ui::Button>(kCancelFrame, localized(u"Cancel"_s), ui::ButtonStyle::Normal, [this] { cancel(); });
  // Without a run the field and the buttons still work, and the places of the labels stay empty.
  if (workout_) {
    describeRun();
  }
}

void FacebookMessageController::describeRun() {
  const auto addLabel = [this](const QString& name, const QRectF& frame, const QString& text, const QFont& font) {
    auto* label = view().add<ui::Label>(frame, text, font);
    label->setObjectName(name);
    label->setNumberOfLines(0);
    return label;
  };
  const QString language = platform::Localization::shared().preferredLanguage().toLower();
  const double inset = language.startsWith(u"en") ? kEnglishTitleInset : 0;
  // For English the frame shrinks by 35 on both sides, from 296 wide at 12 to 226 wide at 47.
  ui::Label* title = addLabel(u"titleLabel"_s, kTitleFrame.adjusted(inset, 0, -inset, 0),
                              localized(u"Sum Up Your Run"_s), theme::font(titleFontSize(language)));
  // Overrides the wrapping that addLabel sets, so a long translation shrinks instead of taking a
  // second line.
  title->setNumberOfLines(1);
  title->setShrinksToFit(theme::kTitleFontSize);
  title->setAlignment(Qt::AlignCenter);

  addLabel(u"facebookLinkLabel"_s, kLinkFrame, facebookPostString(PostString::EndOfRunName), theme::boldFont());
  addLabel(u"distanceLabel"_s, kDistanceFrame, facebook::facebookPostTitleForWorkout(*workout_).value_or(QString()),
           theme::font(theme::kDetailFontSize));
  addLabel(u"bottomLabel"_s, kBottomFrame, facebookPostString(PostString::EndOfRunDescription),
           theme::font(theme::kCaptionFontSize))
      ->setTextColor(theme::kSecondaryText);
}

void FacebookMessageController::cancel() {
  dismiss();
  if (delegate_) {
    delegate_->facebookMessageControllerDidCancel();
  }
}

// Needs the view to be loaded, because textView_ is null until viewDidLoad has run.
void FacebookMessageController::save() {
  dismiss();
  if (delegate_) {
    delegate_->facebookMessageControllerDidComplete(textView_->text());
  }
}

}  // namespace velora::screens
