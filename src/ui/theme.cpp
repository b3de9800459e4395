#include "ui/theme.h"

namespace velora::ui::theme {
namespace {

QFont makeFont(const char* family, double size, QFont::Weight weight) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(std::max(1, qRound(size)));
  font.setWeight(weight);
  // Unhinted text has the same width at every scale, so what fits on one display fits on all.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::NoSubpixelAntialias);
  return font;
}

}  // namespace

QFont font(double size) {
  return makeFont("Roboto", size, QFont::Normal);
}

QFont mediumFont(double size) {
  return makeFont("Roboto", size, QFont::Medium);
}

QFont boldFont(double size) {
  return makeFont("Roboto", size, QFont::Bold);
}

QFont figureFont(double size) {
  return makeFont("Roboto Condensed", size, QFont::Bold);
}

}  // namespace velora::ui::theme
