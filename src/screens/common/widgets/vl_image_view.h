#pragma once

#include "ui/controls/control.h"
#include "ui/core/image.h"

namespace velora::screens {

/// An image that reports taps through `onTap`. It starts out at the image's size. Give it an accessible name.
class VLImageView : public ui::Control {
public:
  explicit VLImageView(const ui::Image& image = {}) : image_(image) { setSize(image.size()); }

  const ui::Image& image() const { return image_; }
  void setImage(const ui::Image& image) {
    image_ = image;
    update();
  }

protected:
  void draw(QPainter& painter) override { image_.draw(painter, bounds()); }

private:
  ui::Image image_;
};

}  // namespace velora::screens
