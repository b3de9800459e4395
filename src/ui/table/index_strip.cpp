/*
 * Spreads the titles over a centred column of equal slots and turns the height of a touch into the
 * index of a title. Drawing, `locate` and `chooseAt` all take their geometry from `slot`, so what
 * is seen and what is hit stay in step. A press and a slide both end in `chooseAt`, which calls
 * `onChoose` at each move, even when the index is the same as before.
 */
#include "ui/table/index_strip.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/core/callback.h"
#include "ui/core/image.h"
#include "ui/table/table_delegate.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

// A few letters stay together in the middle instead of spreading over the whole height.
constexpr double kTallestSlot = 18;
constexpr double kLetterSize = 11;

}  // namespace

IndexStrip::IndexStrip() {
  setAccessibleName(platform::localized(u"Index"_s));
  // The drag tells how far the finger has moved, so the height where it began is kept to get back
  // to a place on the strip.
  slide_.onBegin = [this](QPointF start) { slideStartY_ = start.y(); };
  slide_.onMove = [this](QPointF translation) { chooseAt(slideStartY_ + translation.y()); };
}

void IndexStrip::setTitles(const QStringList& titles) {
  titles_ = titles;
  setVisible(!titles.isEmpty());
  update();
}

std::optional<QPoint> IndexStrip::locate(const QString& text) {
  const qsizetype index = titles_.indexOf(text);
  return index < 0 ? std::nullopt : std::optional(slot(index).center().toPoint());
}

// Needs at least one title, as it divides by their number. With 10 titles in a height of 400 a
// slot is 18 high and the first starts at 110; with 40 titles the slots shrink to 10 and fill the
// strip.
QRectF IndexStrip::slot(qsizetype index) const {
  const auto count = static_cast<double>(titles_.size());
  const double step = std::min(kTallestSlot, height() / count);
  return {0, (height() - step * count) / 2 + step * static_cast<double>(index), kWidth, step};
}

void IndexStrip::chooseAt(double y) {
  if (!titles_.isEmpty() && height() > 0) {
    // With 10 titles in a height of 400, y = 150 gives (150 - 110) / 18 = 2.2, so index 2. A
    // finger above or below the letters gets the first or the last title by the clamp.
    const int index = static_cast<int>((y - slot(0).top()) / slot(0).height());
    notify(onChoose, std::clamp(index, 0, static_cast<int>(titles_.size()) - 1));
  }
}

void IndexStrip::draw(QPainter& painter) {
  painter.setPen(theme::kAccent);
  painter.setFont(theme::boldFont(kLetterSize));
  for (qsizetype index = 0; index < titles_.size(); ++index) {
    if (titles_[index] == kSearchIndexTitle) {
      QRectF glass(0, 0, kLetterSize, kLetterSize);
      glass.moveCenter(slot(index).center());
      Image::named(u"search_glass"_s).tinted(theme::kAccent).draw(painter, glass);
    } else {
      // Squeezed slots can be lower than a letter, which then runs over their edges instead of
      // being cut.
      painter.drawText(slot(index), Qt::AlignCenter | Qt::TextDontClip, titles_[index]);
    }
  }
}

void IndexStrip::mousePressEvent(QMouseEvent* event) {
  chooseAt(event->position().y());
}

}  // namespace velora::ui
