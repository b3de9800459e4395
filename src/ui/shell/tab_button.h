#pragma once

#include "ui/controls/control.h"
#include "ui/core/image.h"

namespace velora::ui {

/// One tab of the tab bar: an icon over a title, with a badge at the icon's corner.
class TabButton : public Control {
public:
  TabButton(const QString& title, const Image& icon);

  const QString& badge() const { return badge_; }
  /// A screen reader hears `spoken`, or the badge where that is empty, as the button's description.
  void setBadge(const QString& badge, const QString& spoken = {});

  QStringList shownTexts() const override;
  QAccessible::Role accessibleRole() const override { return QAccessible::PageTab; }

protected:
  void draw(QPainter& painter) override;

private:
  void drawBadge(QPainter& painter) const;

  QString title_;
  Image icon_;
  QString badge_;
};

}  // namespace velora::ui
