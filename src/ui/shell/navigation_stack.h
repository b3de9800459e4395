#pragma once

#include <vector>

#include "ui/shell/screen.h"

namespace velora::ui {

class Stage;

/// Screens one behind another, the top one shown under its navigation bar. It always has a root. The stack itself
/// changes at once, whatever is still sliding.
class NavigationStack : public Screen {
public:
  explicit NavigationStack(ScreenPtr root);
  ~NavigationStack() override;

  /// From the root to the top.
  const std::vector<ScreenPtr>& screens() const { return screens_; }
  Screen& rootScreen() const { return *screens_.front(); }
  Screen& topScreen() const { return *screens_.back(); }
  /// The screen of this class that is nearest to the root, or null.
  template <typename T>
  T* find() const {
    for (const ScreenPtr& screen : screens_) {
      if (auto* found = dynamic_cast<T*>(screen.get())) {
        return found;
      }
    }
    return nullptr;
  }

  /// A screen that is on the stack already stays where it is.
  void push(ScreenPtr screen, bool animated = true);
  void pop(bool animated = true);
  /// Does nothing if the screen is not on the stack.
  void popTo(const Screen& screen, bool animated = true);
  void popToRoot(bool animated = true);
  /// An empty list is ignored.
  void setScreens(std::vector<ScreenPtr> screens, bool animated = false);

  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated = false);
  /// The colour of the bars of all its screens; red by default.
  void setBarColor(const QColor& color);

protected:
  /// Keeps the screens clear of a strip along the bottom.
  void setBottomInset(int inset);

  void viewDidLoad() override;
  void viewDidLayout() override;
  Screen* frontChild() const override { return screens_.back().get(); }
  QSize childSize() override;

private:
  bool contains(const Screen& screen) const;
  void showBar(Screen& screen);
  void releaseBar();
  void placeBarAndStage();

  std::vector<ScreenPtr> screens_;
  Stage* stage_ = nullptr;
  QPointer<View> barSlot_;
  QColor barColor_ = theme::kRed;
  bool barHidden_ = false;
  int bottomInset_ = 0;
};

}  // namespace velora::ui
