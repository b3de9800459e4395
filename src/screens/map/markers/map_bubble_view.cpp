/*
 * Shows a marker's title and two further texts in a bubble of fixed size above it. The labels are
 * made once, over the image, and attachTo fills and places them. The bubble keeps no link to the
 * marker, so attachTo has to run again after the marker moves, as MapController::render does.
 */
#include "screens/map/markers/map_bubble_view.h"

#include "platform/text.h"
#include "screens/map/markers/map_marker_view.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;

constexpr QSizeF kSize{104, 94};
constexpr double kRiseAboveMarker = 90;
constexpr double kMainFontSize = 23;

}  // namespace

MapBubbleView::MapBubbleView() {
  setObjectName(u"bubbleView"_s);
  setSize(kSize);
  setTouchTransparent(true);
  add<ui::ImageView>(bounds(), ui::Image::named(u"map_bubble"_s));
  titleLabel_ = add<ui::Label>({6, 5, 92, 16}, QString(), theme::boldFont(theme::kCaptionFontSize), theme::kAccent);
  mainLabel_ = add<ui::Label>({6, 19, 92, 28}, QString(), theme::figureFont(kMainFontSize));
  mainLabel_->setShrinksToFit(theme::kDetailFontSize);
  detailLabel_ = add<ui::Label>({6, 45, 92, 36}, QString(), theme::font(theme::kDetailFontSize), theme::kSecondaryText);
  detailLabel_->setNumberOfLines(2);
  for (ui::Label* label : {titleLabel_, mainLabel_, detailLabel_}) {
    label->setAlignment(Qt::AlignHCenter);
  }
}

void MapBubbleView::attachTo(const MapMarkerView& marker) {
  titleLabel_->setText(marker.title());
  mainLabel_->setText(marker.mainString());
  detailLabel_->setText(marker.detailString());
  // Centred on the anchor: x 200 puts the left edge at 148. The bubble is 94 high but rises 90, so
  // it overlaps the marker's frame by 4.
  setOrigin({marker.anchor().x() - kSize.width() / 2, marker.frame().y() - kRiseAboveMarker});
  raise();
}

}  // namespace velora::screens
