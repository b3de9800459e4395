/*
 * Shows a thin colour scale above a dark plate that holds the fastest and slowest pace with their
 * captions. `draw` paints the scale by sampling the colour function, while the plate and labels
 * are child views that `layoutSubviews` places. `setSpeeds` fills in the values and lays out
 * again, because the captions only get the room that the values leave.
 */
#include "screens/map/pace_legend_view.h"

#include <QPainter>

#include "model/format/number_text.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "ui/controls/label.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;

constexpr QColor kPlateColor{14, 14, 16, 224};
constexpr double kScaleHeight = 4;
constexpr int kScaleSteps = 20;
constexpr double kValueFontSize = 22;
constexpr double kSmallestCaptionFontSize = 8;
constexpr double kGap = 6;

}  // namespace

// The members are initialised in the order of their declaration, so `plate_` must stay declared
// before the labels, which are added to it.
PaceLegendView::PaceLegendView(ColorForRatio colors)
    : colors_(colors),
      plate_(add({})),
      fastestLabel_(addCaption(u"fastestLabel"_s, platform::localized(u"FASTEST"_s))),
      fastestValueLabel_(addValue(u"fastestValueLabel"_s)),
      slowestLabel_(addCaption(u"slowestLabel"_s, platform::localized(u"SLOWEST"_s))),
      slowestValueLabel_(addValue(u"slowestValueLabel"_s)) {
  setObjectName(u"legendView"_s);
  setTouchTransparent(true);
  setAutoresizing(ui::Flexible::Width);
  plate_->setBackgroundColor(kPlateColor);
  slowestLabel_->setAlignment(Qt::AlignRight);
}

void PaceLegendView::setSpeeds(double fastest, double slowest) {
  fastestValueLabel_->setText(model::paceStringFromSpeed(fastest));
  slowestValueLabel_->setText(model::paceStringFromSpeed(slowest));
  layoutSubviews();
}

void PaceLegendView::draw(QPainter& painter) {
  if (!colors_) {
    return;
  }
  // Runs from right to left, so ratio 0 is at the right edge and ratio 1 at the left, under which
  // the fastest pace stands.
  QLinearGradient scale(bounds().topRight(), bounds().topLeft());
  // Both ends count, so 20 steps make 21 stops, 0.05 apart; the gradient blends between them.
  for (int step = 0; step <= kScaleSteps; ++step) {
    const float ratio = static_cast<float>(step) / kScaleSteps;
    scale.setColorAt(ratio, colors_(ratio));
  }
  painter.fillRect(QRectF(0, 0, width(), kScaleHeight), scale);
}

void PaceLegendView::layoutSubviews() {
  // Starts below the scale, since a child view would cover what `draw` paints there.
  plate_->setFrame(bounds().adjusted(0, kScaleHeight, 0, 0));
  const QRectF room = plate_->bounds().adjusted(theme::kMargin, 0, -theme::kMargin, 0);
  const double fastestWidth = fastestValueLabel_->sizeHint().width();
  const double slowestWidth = slowestValueLabel_->sizeHint().width();
  const double half = room.width() / 2;
  fastestValueLabel_->setFrame(room.left(), 0, fastestWidth, room.height());
  // Each caption fills its half up to its value. In a room 300 wide with a fastest value of 70,
  // this one runs from 76 to 150; with a slowest value of 60, the other runs from 150 to 234.
  fastestLabel_->setFrame(room.adjusted(fastestWidth + kGap, 0, -half, 0));
  slowestValueLabel_->setFrame(room.right() - slowestWidth, 0, slowestWidth, room.height());
  slowestLabel_->setFrame(room.adjusted(half, 0, -slowestWidth - kGap, 0));
}

ui::Label* PaceLegendView::addCaption(const QString& name, const QString& text) {
  auto* label = plate_->add<ui::Label>({}, text, theme::mediumFont(theme::kCaptionFontSize), theme::kSecondaryText);
  label->setObjectName(name);
  // Captions are translated and can be longer than their room, so they may shrink down to this
  // size. The values are laid out at their full width instead.
  label->setShrinksToFit(kSmallestCaptionFontSize);
  return label;
}

ui::Label* PaceLegendView::addValue(const QString& name) {
  auto* label = plate_->add<ui::Label>({}, QString(), theme::figureFont(kValueFontSize));
  label->setObjectName(name);
  return label;
}

}  // namespace velora::screens
