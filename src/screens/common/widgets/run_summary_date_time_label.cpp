/*
 * Draws a run's date and time as a centred sentence with both parts in bold. `setWorkoutDate`
 * keeps the sentence and the parts, and `draw` lays the text out anew each time.
 */
#include "screens/common/widgets/run_summary_date_time_label.h"

#include <QTextLayout>

#include "model/format/date_text.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "ui/theme.h"

namespace velora::screens {

void RunSummaryDateTimeLabel::setWorkoutDate(std::optional<platform::Date> date) {
  // The parts are set first, because the sentence is built from them. Without a date both are
  // empty and no text is drawn.
  boldParts_ = date ? QStringList{model::shortDate(*date), model::shortTime(*date)} : QStringList();
  text_ = date
              ? platform::stringWithFormat(platform::localized(u"Your Run on %@ at %@"_s), boldParts_[0], boldParts_[1])
              : QString();
  update();
}

void RunSummaryDateTimeLabel::draw(QPainter& painter) {
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  QList<QTextLayout::FormatRange> formats;
  for (const QString& part : boldParts_) {
    // The parts are searched for in the finished sentence, since a translation may put them
    // elsewhere or in another order.
    if (const qsizetype start = text_.indexOf(part); start >= 0) {
      formats.append({static_cast<int>(start), static_cast<int>(part.size()), bold});
    }
  }
  QTextLayout layout(text_, ui::theme::font(ui::theme::kCaptionFontSize));
  layout.setFormats(formats);
  layout.setTextOption(QTextOption(Qt::AlignHCenter));
  layout.beginLayout();
  double top = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The line width decides where the text wraps and what it is centred in; each line then starts
    // where the one above ends.
    line.setLineWidth(width());
    line.setPosition({0, top});
    top += line.height();
  }
  layout.endLayout();
  painter.setPen(ui::theme::kText);
  layout.draw(&painter, {});
}

}  // namespace velora::screens
