/*
 * Paints the background image across the bar and then the finished share twice, once in the tint
 * and once with a shade that darkens towards the foot.
 */
#include "screens/common/widgets/vl_progress_view.h"

#include "platform/text.h"

namespace velora::screens {
namespace {

constexpr double kRadius = 4;
constexpr QColor kShadeAtFoot{0, 0, 0, 51};

QPainterPath outline(const QRectF& area) {
  QPainterPath path;
  path.addRoundedRect(area, kRadius, kRadius);
  return path;
}

}  // namespace

VLProgressView::VLProgressView()
    : backgroundImage_(ui::Image::named(u"run_progress_background"_s).stretchable(kRadius, 0)) {
  setTintColor(ui::theme::kProgress);
}

void VLProgressView::setBackgroundImage(const ui::Image& image) {
  backgroundImage_ = image;
  update();
}

void VLProgressView::draw(QPainter& painter) {
  backgroundImage_.draw(painter, bounds());
  // At a progress of 0.01, a bar 200 wide has a fill of 2, too narrow for the full corner radius.
  // Cutting it with the bar's own outline keeps it inside the rounded end.
  const QPainterPath done = outline(bounds()).intersected(outline(QRectF(0, 0, width() * shownProgress(), height())));
  QLinearGradient shade(0, 0, 0, height());
  shade.setStops({{0, ui::theme::kClear}, {1, kShadeAtFoot}});
  painter.fillPath(done, tintColor());
  painter.fillPath(done, shade);
}

}  // namespace velora::screens
