#pragma once

#include <iosfwd>

#include "ui/core/image.h"

namespace velora::ui {
class Screen;
class View;
}  // namespace velora::ui

namespace velora::screens {

/// Writes the shape of the view's tree: a line for each view, with a tab for each level.
void inspect(const ui::View& view, std::ostream& out);

/// Has the container take the view over and be filled by it; both become clear.
void addSubviewToView(ui::View* view, ui::View& container);

/// Takes the child away however `parent` shows it: as its modal screen or, for a navigation stack, as the top screen or
/// as the root, with which the whole stack goes. Any other child is a mistake, and is logged.
void removeChildController(ui::Screen& parent, const ui::Screen& child, bool animated);

/// Each pixel's red, green and blue become their mean.
ui::Image grayscaleImage(const ui::Image& image);
/// Stretched to fill the size.
ui::Image resizedImage(const ui::Image& image, const QSizeF& size);
ui::Image imageNamed(const QString& name, const QSizeF& size);

}  // namespace velora::screens
