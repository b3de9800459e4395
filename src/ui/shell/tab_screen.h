#pragma once

#include <vector>

#include "ui/core/image.h"
#include "ui/shell/screen.h"

namespace velora::ui {

class Stage;
class TabButton;

struct Tab {
  ScreenPtr screen;
  QString title;
  /// Only its shape counts.
  Image icon;
  /// Empty for none.
  QString badge;
  /// What a screen reader says of the badge, which alone is a bare number: what it counts. Empty for the badge.
  QString spokenBadge;
};

/// Screens side by side, chosen on a bar at the bottom. Tapping the chosen tab again takes its stack back to the root.
/// An index that names no tab is ignored by the setters.
class TabScreen : public Screen {
public:
  /// At least one tab; the first is chosen.
  explicit TabScreen(std::vector<Tab> tabs);

  int count() const { return static_cast<int>(tabs_.size()); }
  const Tab& tab(int index) const { return tabs_.at(index); }
  int selectedIndex() const { return selectedIndex_; }
  Screen& selectedScreen() const { return *tab(selectedIndex_).screen; }
  void setSelectedIndex(int index);
  void setBadge(int index, const QString& badge, const QString& spoken = {});

protected:
  void viewDidLoad() override;
  void viewDidLayout() override;
  Screen* frontChild() const override { return &selectedScreen(); }
  QSize childSize() override;

private:
  void tabTapped(int index);
  void showSelected();

  std::vector<Tab> tabs_;
  std::vector<TabButton*> buttons_;
  Stage* stage_ = nullptr;
  View* bar_ = nullptr;
  int selectedIndex_ = 0;
};

}  // namespace velora::ui
