/*
 * Arranges and paints the frame around a dialog's page. The layout derives everything from the
 * title's height and the icon's size, and painting reads the title's laid-out height, so the
 * layout has to come first.
 */
#include "services/facebook/client/dialog_frame.h"

#include <QPainter>

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/controls/spinner.h"
#include "ui/web/web_view.h"

namespace velora::facebook {
namespace {

using platform::localized;

constexpr double kBorder = 10;
constexpr double kTitleMarginX = 8;
constexpr double kTitleMarginY = 4;
constexpr double kTitleFontSize = 14;

// The alpha of 204 lets a fifth of what lies behind show through.
constexpr QColor kBorderColor{77, 77, 77, 204};
constexpr QColor kTitleBarColor{109, 131, 179};
constexpr QColor kTitleBarOutline{59, 89, 153};
constexpr QColor kPageOutline{77, 77, 77};

}  // namespace

DialogFrame::DialogFrame(const QString& imageBundle, std::function<void()> onClose)
    : iconView_(add<ui::ImageView>({}, ui::Image::named(imageBundle + u"/images/fbicon.png"_s))),
      closeButton_(add<ui::Button>({}, ui::Image::named(imageBundle + u"/images/close.png"_s), localized(u"Close"_s),
                                   std::move(onClose))),
      titleLabel_(add<ui::Label>({}, localized(u"Connect to Facebook"_s), ui::theme::boldFont(kTitleFontSize))),
      webView_(add<ui::WebView>({})),
      spinner_(add<ui::Spinner>({}, ui::SpinnerStyle::LargeWhite)) {
  closeButton_->setAnswersEscape(true);
  // The layout reads the icon's size and centres the spinner without sizing either, so both get
  // their size here.
  iconView_->sizeToFit();
  spinner_->sizeToFit();
}

void DialogFrame::setPageEnlarged(bool enlarged) {
  isPageEnlarged_ = enlarged;
  layoutSubviews();
}

void DialogFrame::layoutSubviews() {
  // The extra 1 on each side is for the page's outline: a width of 320 leaves 298.
  const double innerWidth = width() - 2 * (kBorder + 1);
  const double barHeight = titleLabel_->sizeHint().height() + 2 * kTitleMarginY;
  const QSizeF icon = iconView_->frame().size();
  // Leaves the margin on both sides of the icon: one 16 wide puts the title at 10 + 16 + 16 = 42.
  const double titleLeft = kBorder + icon.width() + 2 * kTitleMarginX;
  // The close button is a square as high as the bar, and ends where the right border begins.
  const double closeLeft = width() - kBorder - barHeight;

  iconView_->setOrigin({kBorder + kTitleMarginX, kBorder + std::floor((barHeight - icon.height()) / 2)});
  titleLabel_->setFrame(titleLeft, kBorder, closeLeft - titleLeft, barHeight);
  closeButton_->setFrame(closeLeft, kBorder, barHeight, barHeight);
  // Ends 11 above the bottom edge, for the border and the outline, whatever the bar's height.
  const QRectF page(kBorder + 1, kBorder + barHeight, innerWidth, height() - barHeight - 1 - 2 * kBorder);
  webView_->setFrame(isPageEnlarged_ ? bounds() : page);
  // Uses the ordinary page area even while the page is enlarged.
  spinner_->setCenter(page.center());
}

void DialogFrame::draw(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBorderColor);
  painter.drawRoundedRect(bounds(), kBorder, kBorder);

  // Half units centre the one-unit pen on whole pixels. The left line covers 10 to 11, where the
  // page begins; the top one covers 9 to 10, just above the title bar.
  const QRectF inside = bounds().adjusted(kBorder + 0.5, kBorder - 0.5, -kBorder - 0.5, -kBorder - 0.5);
  painter.setPen(kPageOutline);
  painter.setBrush(ui::theme::kSurface);
  painter.drawRect(inside);
  painter.setPen(kTitleBarOutline);
  painter.setBrush(kTitleBarColor);
  // Painted after the page's rectangle, whose upper part it covers.
  painter.drawRect(QRectF(inside.topLeft(), QSizeF(inside.width(), titleLabel_->height())));
}

}  // namespace velora::facebook
