#pragma once

#include <QHash>
#include <QImage>

#include "ui/core/view.h"
#include "ui/theme.h"

namespace velora::screens {

/// A large figure with a smaller unit after it, fading towards its foot, and with a reflection if wanted. Each distinct
/// character is rendered once. The font is the widget's (`setFont`). A figure too wide for the label is scaled down.
class VLMultiLabel : public ui::View {
public:
  explicit VLMultiLabel(const QString& text = {}, const QFont& font = ui::theme::figureFont(48),
                        const QColor& color = ui::theme::kText);

  const QString& text() const { return text_; }
  virtual void setText(const QString& text);
  const QString& suffixText() const { return suffixText_; }
  void setSuffixText(const QString& text);
  const QColor& textColor() const { return textColor_; }
  void setTextColor(const QColor& color);
  /// Left, right or centred; the text is always centred in height.
  void setAlignment(Qt::Alignment alignment);

  /// The size of the suffix as a share of the figure's.
  double suffixScale() const { return suffixScale_; }
  void setSuffixScale(double scale);
  QFont suffixFont() const;
  /// Added after every character. Alignment does not count it.
  double letterSpacing() const { return letterSpacing_; }
  void setLetterSpacing(double spacing);
  bool reflection() const { return reflection_; }
  void setReflection(bool reflection);

  /// The cached glyphs, a line high; null for an empty text. Their size in points is `deviceIndependentSize`.
  QImage imageForString(const QString& text, bool suffix = false);
  QImage suffixImage() { return imageForString(suffixText_, true); }
  QList<QImage> imagesForText();
  void clearCachedImages();
  /// Where a line of this width has its top left corner.
  QPointF originForWidth(double width) const;

  QString description() const;
  QStringList shownTexts() const override;
  QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

protected:
  /// A subclass that draws its own figure overrides both; alignment, scaling and the reflection then come for free.
  /// The width includes the suffix.
  virtual double contentWidth();
  virtual void drawContent(QPainter& painter, const QPointF& origin);
  /// On the figure's baseline, given the top left corner that a character would have there.
  void drawSuffix(QPainter& painter, const QPointF& origin);

  void draw(QPainter& painter) override;
  void changeEvent(QEvent* event) override;

private:
  QImage render(const QString& text, const QFont& font) const;
  void drawFitted(QPainter& painter);
  void drawReflection(QPainter& painter, double baseline);

  QString text_;
  QString suffixText_;
  QColor textColor_;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  double suffixScale_ = 0.67;
  double letterSpacing_ = 0;
  bool reflection_ = false;
  QHash<QString, QImage> textImages_;
  QHash<QString, QImage> suffixImages_;
  double cachedPixelRatio_ = 0;
};

}  // namespace velora::screens
