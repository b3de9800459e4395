/*
 * Paints a view's children into a new image: a plain view's over transparency, a scroll view's
 * content at full size over the scroll view's background.
 */
#include "ui/scroll/view_image.h"

#include <QPainter>

#include "ui/scroll/scroll_view.h"

namespace velora::ui {
namespace {

QImage imageOf(View& view, const QSize& size, const QColor& background) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // An empty size gives a null image, which is returned unpainted.
  if (!image.isNull()) {
    image.fill(background.isValid() ? background : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    view.render(&painter, {}, {}, QWidget::DrawChildren);
  }
  return image;
}

}  // namespace

QImage createImageWithView(View& view) {
  return imageOf(view, view.size(), Qt::transparent);
}

QImage createImageWithScrollView(ScrollView& view) {
  return imageOf(*view.content(), view.contentSize().toSize(), view.backgroundColor());
}

}  // namespace velora::ui
