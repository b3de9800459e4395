#pragma once

#include "ui/core/image.h"
#include "ui/map/map_annotation.h"

namespace velora::screens {

enum class AnnotationType { Start = 0, End = 1, UserLocation = 2, Distance = 3 };

class VLMapAnnotation : public ui::MapAnnotation {
public:
  VLMapAnnotation(AnnotationType type, ui::MapCoordinate coordinate, QString title = {})
      : MapAnnotation(coordinate, std::move(title)), annotationType_(type) {}

  AnnotationType annotationType() const { return annotationType_; }
  QString reuseIdentifier() const;
  QString description() const;

  /// What a screen reader calls it, as a distance marker's number with what it counts; else its type's name.
  QString spokenName;

private:
  AnnotationType annotationType_;
};

/// The marker of an annotation's type with its title on it. Its object name is the annotation's reuse identifier.
class VLMapAnnotationView : public ui::MapAnnotationView {
public:
  explicit VLMapAnnotationView(const VLMapAnnotation& annotation);

  /// A new view; null unless the annotation is a `VLMapAnnotation`.
  static VLMapAnnotationView* forAnnotation(const ui::MapAnnotation& annotation);
  static ui::Image imageForAnnotationType(AnnotationType type);

  QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
};

}  // namespace velora::screens
