/*
 * Shows the chosen tab's screen in a stage above a bar of buttons. The tab list and selected index
 * hold the state, so both setters work before the view is loaded; loading then builds the stage
 * and buttons from them. A tap on another tab goes through the index setter, which updates the
 * buttons and the stage together.
 */
#include "ui/shell/tab_screen.h"

#include "ui/shell/navigation_stack.h"
#include "ui/shell/stage.h"
#include "ui/shell/tab_button.h"

namespace velora::ui {

TabScreen::TabScreen(std::vector<Tab> tabs) : tabs_(std::move(tabs)) {
  for (const Tab& tab : tabs_) {
    adopt(*tab.screen);
  }
}

void TabScreen::setSelectedIndex(int index) {
  if (index >= 0 && index < count() && index != selectedIndex_) {
    selectedIndex_ = index;
    if (stage_) {
      showSelected();
    }
  }
}

void TabScreen::setBadge(int index, const QString& badge, const QString& spoken) {
  if (index >= 0 && index < count()) {
    tabs_[index].badge = badge;
    tabs_[index].spokenBadge = spoken;
    if (stage_) {
      // Buttons are made in tab order and never reordered, so one index serves both lists.
      buttons_[index]->setBadge(badge, spoken);
    }
  }
}

void TabScreen::viewDidLoad() {
  stage_ = view().add<Stage>({}, this);
  bar_ = view().add({});
  bar_->setBackgroundColor(theme::kSurface);
  for (int index = 0; index < count(); ++index) {
    auto* button = bar_->add<TabButton>({}, tab(index).title, tab(index).icon);
    button->setBadge(tab(index).badge, tab(index).spokenBadge);
    button->onTap = [this, index] { tabTapped(index); };
    buttons_.push_back(button);
  }
  View* hairline = bar_->add({0, 0, 0, 1});
  hairline->setBackgroundColor(theme::kSeparator);
  hairline->setAutoresizing(Flexible::Width);
  // Added after the buttons, the line would otherwise lie over their top edge.
  hairline->lower();
  // The stage was added with an empty frame and gives its own bounds to the screen it shows, so it
  // is sized first.
  viewDidLayout();
  showSelected();
}

void TabScreen::viewDidLayout() {
  const QSizeF content = childSize();
  stage_->setFrame({{0, 0}, content});
  bar_->setFrame(0, content.height(), content.width(), theme::kTabBarHeight);
  // A width of 320 with four tabs gives 80 each, the third starting at 160.
  const double tabWidth = content.width() / count();
  for (int index = 0; index < count(); ++index) {
    buttons_[index]->setFrame(index * tabWidth, 0, tabWidth, theme::kTabBarHeight);
  }
}

QSize TabScreen::childSize() {
  return view().size() - QSize(0, theme::kTabBarHeight);
}

void TabScreen::tabTapped(int index) {
  if (index != selectedIndex_) {
    setSelectedIndex(index);
  } else if (auto* stack = dynamic_cast<NavigationStack*>(&selectedScreen())) {
    stack->popToRoot();
  }
}

void TabScreen::showSelected() {
  for (int index = 0; index < count(); ++index) {
    buttons_[index]->setSelected(index == selectedIndex_);
  }
  // Even without a transition, the stage settles the screens and places the focus on a later turn.
  stage_->showScreen(tab(selectedIndex_).screen, Transition::None);
}

}  // namespace velora::ui
