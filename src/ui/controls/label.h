#pragma once

#include "ui/core/view.h"
#include "ui/theme.h"

namespace velora::ui {

/// Text that is only read: white, on one line, at the left and centred in height unless told otherwise. The font is
/// the widget's (`setFont`). Touches go through it.
class Label : public View {
public:
  explicit Label(const QString& text = {}, const QFont& font = theme::font(), const QColor& color = theme::kText);

  const QString& text() const { return text_; }
  void setText(const QString& text);
  const QColor& textColor() const { return textColor_; }
  void setTextColor(const QColor& color);
  /// Used in place of the text colour while highlighted, as in a pressed row.
  void setHighlightedTextColor(const QColor& color);
  void setHighlighted(bool highlighted);
  /// Without a vertical flag the text is centred in height.
  void setAlignment(Qt::Alignment alignment);
  int numberOfLines() const { return numberOfLines_; }
  /// 0 for as many as the height holds.
  void setNumberOfLines(int lines);
  /// Lets the font go down to this size before the text is cut short; 0 turns shrinking off.
  void setShrinksToFit(double minimumFontSize);
  void setShadow(const QColor& color, const QPointF& offset);

  /// The font after shrinking.
  QFont fittedFont() const;
  /// Whether part of the text is left out at the present size.
  bool isTruncated() const;
  /// A label of several lines keeps within its present width, if it has one.
  QSize sizeHint() const override;
  int heightForWidth(int width) const override;

  QStringList shownTexts() const override;
  QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

protected:
  void draw(QPainter& painter) override;

private:
  int linesThatFit(const QFont& font) const;
  bool fits(const QFont& font) const;
  void drawLines(QPainter& painter, const QRectF& box, const QFont& font) const;

  QString text_;
  QColor textColor_;
  QColor highlightedTextColor_;
  QColor shadowColor_;
  QPointF shadowOffset_;
  Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
  int numberOfLines_ = 1;
  double minimumFontSize_ = 0;
  bool highlighted_ = false;
};

}  // namespace velora::ui
