/*
 * Draws a cheer as one wrapped text in three styles: name, message and time. The same composed
 * string serves both shownTexts and draw, and the style ranges are computed from it. Without a
 * cheer there is no text and nothing is drawn.
 */
#include "screens/share/cheers/cheer_label.h"

#include <QPainter>
#include <QTextLayout>

#include "platform/text.h"
#include "screens/share/cheers/cheer_texts.h"
#include "services/facebook/cheer_records.h"
#include "ui/theme.h"

namespace velora::screens {
namespace {

constexpr double kFontSize = 12;
constexpr double kTimeFontSize = 10;
constexpr float kNameAlpha = 0.9F;
constexpr float kTextAlpha = 0.5F;

QTextLayout::FormatRange styledRange(qsizetype start, qsizetype end, double fontSize, float alpha) {
  QTextCharFormat format;
  format.setFont(ui::theme::font(fontSize));
  format.setForeground(QColor::fromRgbF(0, 0, 0, alpha));
  return {static_cast<int>(start), static_cast<int>(end - start), format};
}

}  // namespace

void CheerLabel::setSocialCheer(model::Ref<model::SocialCheer> cheer) {
  socialCheer_ = std::move(cheer);
  update();
}

QStringList CheerLabel::shownTexts() const {
  return socialCheer_ ? QStringList{wholeText()} : QStringList();
}

// Needs a cheer to be set; shownTexts and draw check this before they get here.
QString CheerLabel::nameText() const {
  // The blanks leave room for an icon.
  return (socialCheer_->cheerType() == model::CheerType::Like ? u"       "_s : QString()) + socialCheer_->name();
}

QString CheerLabel::wholeText() const {
  // One arg call fills all three places together, so a "%2" inside a friend's name stays plain
  // text.
  return u"%1 %2\n%3"_s.arg(nameText(), facebook::sourceSpecificText(*socialCheer_),
                            cheerTimeText(socialCheer_->date()));
}

void CheerLabel::draw(QPainter& painter) {
  if (!socialCheer_) {
    return;
  }
  QString text = wholeText();
  const qsizetype nameEnd = nameText().size();
  // Searching from the end keeps a line feed in the message from being taken for the start of the
  // time. For "Ann ran well\n2 h" the name ends at 3 and the time starts at 13.
  const qsizetype timeStart = text.lastIndexOf(u'\n') + 1;
  // QTextLayout breaks lines at LineSeparator, not at a line feed. One character replaces one, so
  // the offsets found above still hold.
  QTextLayout layout(text.replace(u'\n', QChar::LineSeparator), ui::theme::font(kFontSize));
  layout.setFormats({styledRange(0, nameEnd, kFontSize, kNameAlpha),
                     styledRange(nameEnd, timeStart, kFontSize, kTextAlpha),
                     styledRange(timeStart, text.size(), kTimeFontSize, kTextAlpha)});
  layout.beginLayout();
  double top = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(bounds().width());
    line.setPosition({0, top});
    top += line.height();
  }
  layout.endLayout();
  layout.draw(&painter, {});
}

}  // namespace velora::screens
