/*
 * Sets a text field and a cancel button side by side on a bar. Both exist from the start, and
 * `showsCancel_` alone decides between the two arrangements that `layoutSubviews` makes.
 * `setShowsCancelButton` stores the flag and lays out again, inside an animation if asked, so the
 * button slides in while the field gives way.
 */
#include "ui/table/search_bar.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/core/animation.h"
#include "ui/core/callback.h"
#include "ui/text/text_field.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

constexpr QMarginsF kFieldMargins{8, 6, 8, 6};
constexpr int kGlassWidth = 32;
constexpr double kFontSize = 16;

}  // namespace

SearchBar::SearchBar()
    : field_(add<TextField>({}, platform::localized(u"Search"_s))),
      cancelButton_(
          add<Button>({}, platform::localized(u"Cancel"_s), ButtonStyle::Plain, [this] { notify(onCancel); })) {
  setBackgroundColor(theme::kSurface);
  field_->setFont(theme::font(kFontSize));
  field_->setKeyboardType(KeyboardType::Ascii);
  field_->setShowsClearButton(true);
  // The text starts at 30, two short of the right edge of the box in which the glass is centred.
  field_->setLeftPadding(kGlassWidth - 2);
  cancelButton_->setFont(theme::font(kFontSize));
  cancelButton_->setTitleColor(theme::kAccent);
  // A bar that is made while something else animates has its size and its glass in place at once.
  withoutAnimation([this] {
    setSize({theme::kScreenWidth, theme::kTouchSize});
    const Image glass = Image::named(u"search_glass"_s).tinted(theme::kSecondaryText);
    field_->add<ImageView>(QRect(0, 0, kGlassWidth, field_->height()), glass, ContentMode::Center)
        ->setAutoresizing(Flexible::Height);
  });
}

void SearchBar::setShowsCancelButton(bool shows, bool animated) {
  showsCancel_ = shows;
  if (animated) {
    animate(*this, theme::kTransitionSec, [this] { layoutSubviews(); });
  } else {
    layoutSubviews();
  }
}

void SearchBar::layoutSubviews() {
  const double cancelWidth = cancelButton_->sizeHint().width() + kFieldMargins.right();
  // While it is not wanted the button waits just past the right edge, which is where it slides in
  // from. It is also disabled and transparent there.
  const double cancelLeft = showsCancel_ ? width() - cancelWidth : width();
  cancelButton_->setFrame(cancelLeft, 0, cancelWidth, height());
  cancelButton_->setEnabled(showsCancel_);
  cancelButton_->setAlpha(showsCancel_ ? 1 : 0);
  QRectF field = bounds().marginsRemoved(kFieldMargins);
  // In a bar 320 wide the field ends at 312 by its own margin. If the button and its margin take
  // 68, `cancelLeft` is 252 and the field ends there instead.
  field.setRight(std::min(field.right(), cancelLeft));
  field_->setFrame(field);
}

}  // namespace velora::ui
