#pragma once

#include "ui/core/image.h"
#include "ui/core/view.h"

namespace velora::ui {

/// How an image is placed in a view of another size.
enum class ContentMode { Stretch, AspectFit, AspectFill, Center, TopLeft, Tile };

/// Shows an image, and starts out at that image's size. Touches go through it, and through its subviews.
class ImageView : public View {
public:
  explicit ImageView(const Image& image = {}, ContentMode mode = ContentMode::Stretch);

  const Image& image() const { return image_; }
  /// The view keeps its size.
  void setImage(const Image& image);
  void setContentMode(ContentMode mode);

  QSize sizeHint() const override { return image_.size().toSize(); }
  QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }

protected:
  void draw(QPainter& painter) override;

private:
  QRectF imageRect() const;

  Image image_;
  ContentMode mode_;
};

}  // namespace velora::ui
