/*
 * Prints view trees, fills containers, takes away child screens and makes changed copies of
 * images. The functions keep no state between calls, and the image functions draw at the
 * application's pixel ratio. Only the removal of a screen may have to work its way outwards,
 * through the screens that hold or present it.
 */
#include "screens/common/widgets/view_additions.h"

#include <ostream>

#include <QGuiApplication>

#include "ui/core/small_pixels.h"
#include "ui/shell/navigation_stack.h"

namespace velora::screens {
namespace {

void inspectBranch(const ui::View& view, size_t depth, std::ostream& out) {
  out << std::string(depth, '\t') << '\n';
  for (const ui::View* subview : view.subviews()) {
    inspectBranch(*subview, depth + 1, out);
  }
}

}  // namespace

void inspect(const ui::View& view, std::ostream& out) {
  out << '\n';
  inspectBranch(view, 0, out);
}

void addSubviewToView(ui::View* view, ui::View& container) {
  view->setFrame(container.bounds());
  container.addSubview(view);
  view->setBackgroundColor(ui::theme::kClear);
  container.setBackgroundColor(ui::theme::kClear);
}

void removeChildController(ui::Screen& parent, const ui::Screen& child, bool animated) {
  auto* stack = dynamic_cast<ui::NavigationStack*>(&parent);
  ui::Screen* outer = parent.container() ? parent.container() : parent.presentingScreen();
  if (parent.presentedScreen() == &child) {
    parent.dismiss(animated);
  } else if (stack && &stack->rootScreen() == &child && outer) {
    // The root goes by removing the stack itself, so the search moves one level out with the stack
    // as the child. This comes before the test for the top screen, since a lone root is both.
    removeChildController(*outer, *stack, animated);
  } else if (stack && &stack->topScreen() == &child) {
    stack->pop(animated);
  } else {
    qWarning("unknown child controller: %s", qUtf8Printable(child.title()));
  }
}

ui::Image grayscaleImage(const ui::Image& image) {
  // This format holds colours that are not multiplied by alpha, so the mean is that of the real
  // colour: red 200, green 100 and blue 30 all become 110.
  QImage pixels = image.toPixels(qGuiApp->devicePixelRatio()).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      const QRgb color = pixels.pixel(x, y);
      const int mean = (qRed(color) + qGreen(color) + qBlue(color)) / 3;
      pixels.setPixel(x, y, qRgba(mean, mean, mean, qAlpha(color)));
    }
  }
  return ui::Image(pixels);
}

ui::Image resizedImage(const ui::Image& image, const QSizeF& size) {
  if (!image || size.isEmpty()) {
    return {};
  }
  const double ratio = qGuiApp->devicePixelRatio();
  // A size of 20 by 10 at a ratio of 2 needs 40 by 20 pixels. With the ratio set on the image,
  // drawing still counts in points.
  QImage pixels((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  pixels.setDevicePixelRatio(ratio);
  // A new QImage is uninitialised, and the leftovers would show wherever the source is
  // transparent.
  pixels.fill(Qt::transparent);
  QPainter painter(&pixels);
  ui::fitPointsToSmallPixels(painter);
  image.draw(painter, {QPointF(), size});
  painter.end();
  return ui::Image(pixels);
}

ui::Image imageNamed(const QString& name, const QSizeF& size) {
  return resizedImage(ui::Image::named(name), size);
}

}  // namespace velora::screens
