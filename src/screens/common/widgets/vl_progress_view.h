#pragma once

#include "ui/controls/progress_bar.h"
#include "ui/core/image.h"

namespace velora::screens {

/// The bar that shows the way to a goal: a shaded red over a background image.
class VLProgressView : public ui::ProgressBar {
public:
  /// The tint for a bar on a locked screen.
  static constexpr QColor kLockedTint{45, 45, 45};

  VLProgressView();

  void setBackgroundImage(const ui::Image& image);

protected:
  void draw(QPainter& painter) override;

private:
  ui::Image backgroundImage_;
};

}  // namespace velora::screens
