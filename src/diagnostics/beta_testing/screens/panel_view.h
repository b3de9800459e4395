#pragma once

#include "ui/scroll/scroll_view.h"

namespace velora::ui {
class Button;
class Label;
}  // namespace velora::ui

namespace velora::beta_testing {

// The library looks like itself in any host, so these are not the theme's.
inline constexpr QColor kPanelGrey{207, 207, 207};
inline constexpr QColor kTextGrey{70, 70, 70};

/// A light, rounded panel that scrolls over the tiled ground.
class BetaPanelView : public ui::ScrollView {
protected:
  static constexpr double kCornerRadius = 15;

  BetaPanelView(const QSizeF& size, const QRectF& panelFrame);

  ui::View& panel() const { return *panel_; }
  /// Makes the panel so tall, with so much ground under it, and lets the view scroll as far.
  void growPanel(double height, double bottomMargin);

  /// In the panel, in grey.
  ui::Label* addLabel(const QRectF& frame, const QString& text, const QFont& font);
  /// As tall as its text needs.
  ui::Label* addWrappedLabel(const QPointF& origin, double width, const QString& text, const QFont& font);
  ui::Button* addButton(const QRectF& frame, const QString& title, const QString& imageName,
                        std::function<void()> action);

  void draw(QPainter& painter) override;

private:
  ui::View* panel_;
  QBrush ground_;
};

}  // namespace velora::beta_testing
