#pragma once

#include "ui/core/view.h"
#include "ui/scroll/drag_gesture.h"

namespace velora::ui {

/// The column of letters at the edge of a long table, which a finger taps or slides along.
class IndexStrip : public View {
public:
  static constexpr int kWidth = 24;

  IndexStrip();

  std::function<void(int index)> onChoose;

  const QStringList& titles() const { return titles_; }
  void setTitles(const QStringList& titles);

  std::optional<QPoint> locate(const QString& text) override;
  bool isTappable() const override { return true; }

protected:
  void draw(QPainter& painter) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  QRectF slot(qsizetype index) const;
  void chooseAt(double y);

  QStringList titles_;
  DragGesture slide_{*this};
  double slideStartY_ = 0;
};

}  // namespace velora::ui
