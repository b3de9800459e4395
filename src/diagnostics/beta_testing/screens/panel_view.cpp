#include "diagnostics/beta_testing/screens/panel_view.h"

#include <QPainter>

#include "diagnostics/beta_testing/look_and_feel.h"
#include "platform/text.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"

namespace velora::beta_testing {

BetaPanelView::BetaPanelView(const QSizeF& size, const QRectF& panelFrame) : panel_(content()->add(panelFrame)) {
  setupLookAndFeel();
  ground_ = builtInImage(u"bg_bluetile"_s, u"jpg"_s).toPixels();
  setSize(size);
  setContentSize(size);
  panel_->setBackgroundColor(kPanelGrey);
  panel_->setCornerRadius(kCornerRadius);
}

void BetaPanelView::growPanel(double height, double bottomMargin) {
  panel_->setSize({panel_->frame().width(), height});
  setContentSize({frame().width(), panel_->frame().bottom() + bottomMargin});
}

ui::Label* BetaPanelView::addLabel(const QRectF& frame, const QString& text, const QFont& font) {
  return panel_->add<ui::Label>(frame, text, font, kTextGrey);
}

ui::Label* BetaPanelView::addWrappedLabel(const QPointF& origin, double width, const QString& text, const QFont& font) {
  ui::Label* label = addLabel({}, text, font);
  label->setNumberOfLines(0);
  label->setFrame(origin.x(), origin.y(), width, label->heightForWidth(static_cast<int>(width)));
  return label;
}

ui::Button* BetaPanelView::addButton(const QRectF& frame, const QString& title, const QString& imageName,
                                     std::function<void()> action) {
  auto* button = panel_->add<ui::Button>(frame, title, ui::ButtonStyle::Plain, std::move(action));
  button->setBackgroundImage(builtInImage(imageName, u"png"_s));
  button->setFont(ui::theme::boldFont(ui::theme::kDetailFontSize));
  button->setTitleColor(Qt::white);
  return button;
}

void BetaPanelView::draw(QPainter& painter) {
  painter.fillRect(bounds(), ground_);
}

}  // namespace velora::beta_testing
