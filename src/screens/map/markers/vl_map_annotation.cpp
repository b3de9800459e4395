/*
 * Gives each kind of map annotation its look. `lookOf` is the one table behind the reuse
 * identifier, the picture, the picture's frame and the fallback name, so the annotation and its
 * view cannot disagree. The map's annotations come in through `forAnnotation`, and the view's
 * constructor then builds picture and title once from the annotation's values at that moment.
 */
#include "screens/map/markers/vl_map_annotation.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/map/markers/marker_art.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"

namespace velora::screens {
namespace {

constexpr QSizeF kViewSize{60, 66};
// Its middle is the head of the distance marker.
constexpr QRectF kTitleFrame{0, 0, 60, 46};
constexpr double kTitleFontSize = 14;

struct Look {
  QStringView reuseIdentifier;
  MarkerArt art;
  QRectF imageFrame;
};

// The default branch serves `Distance`. A new type without a case of its own would also look like
// a distance marker.
Look lookOf(AnnotationType type) {
  switch (type) {
    case AnnotationType::Start:
      return {u"VLAnnotationIdentifierStart", kStartMarkerArt, {20, 25, 20, 21}};
    case AnnotationType::End:
      return {u"VLAnnotationIdentifierEnd", kEndMarkerArt, {25, 10, 40, 46}};
    case AnnotationType::UserLocation:
      return {u"VLAnnotationIdentifierUserLocation", kPositionMarkerArt, {10, 10, 40, 46}};
    default:
      return {u"VLAnnotationIdentifierMile", kDistanceMarkerArt, {10, 10, 40, 46}};
  }
}

}  // namespace

QString VLMapAnnotation::reuseIdentifier() const {
  return lookOf(annotationType_).reuseIdentifier.toString();
}

QString VLMapAnnotation::description() const {
  // All three values go into one `arg` call, so a title that itself contains "%2" is not filled in
  // again.
  return u"<VLMapAnnotation>:\n title = %1; latitdue = %2; longitude = %3"_s.arg(
      title, QString::number(coordinate().latitude, 'f'), QString::number(coordinate().longitude, 'f'));
}

VLMapAnnotationView::VLMapAnnotationView(const VLMapAnnotation& annotation) {
  const Look look = lookOf(annotation.annotationType());
  setObjectName(look.reuseIdentifier.toString());
  setSize(kViewSize);
  setTouchTransparent(true);
  // Leads from the marked spot to the middle of the view. For a start marker the view's middle is
  // (30, 33) and the picture's is (30, 35.5); the art's offset moves that to the spot (28, 32.5),
  // which leaves (2, 0.5).
  centerOffset = bounds().center() - (look.imageFrame.center() + look.art.centerOffset);
  add<ui::ImageView>(look.imageFrame, imageForAnnotationType(annotation.annotationType()));
  auto* title = add<ui::Label>(kTitleFrame, annotation.title, ui::theme::font(kTitleFontSize));
  title->setAlignment(Qt::AlignHCenter);
  // The name says the number with what it counts; the bare number again would be a figure without a meaning.
  title->setHiddenFromReader(true);
  // Distance art has no name to fall back on, so a distance annotation needs its `spokenName`
  // before its view is made.
  setAccessibleName(annotation.spokenName.isEmpty() ? platform::localized(look.art.spokenName.toString())
                                                    : annotation.spokenName);
}

VLMapAnnotationView* VLMapAnnotationView::forAnnotation(const ui::MapAnnotation& annotation) {
  const auto* ours = dynamic_cast<const VLMapAnnotation*>(&annotation);
  return ours ? new VLMapAnnotationView(*ours) : nullptr;
}

ui::Image VLMapAnnotationView::imageForAnnotationType(AnnotationType type) {
  return ui::Image::named(lookOf(type).art.imageName.toString());
}

}  // namespace velora::screens
