#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>

#include "platform/tracked.h"
#include "ui/core/view.h"
#include "ui/shell/navigation_bar.h"
#include "ui/shell/orientation.h"

namespace velora::ui {

class NavigationStack;
class Screen;
class TabScreen;

using ScreenPtr = std::shared_ptr<Screen>;

/// How a modal screen comes, and in reverse how it goes.
enum class ModalTransition { Slide, Flip, Dissolve };

/// One page of the application: it builds a view when that is first needed, and hears when it comes and goes.
///
/// Make screens with `std::make_shared`. Whatever shows a screen shares it, and lets go only on a later turn, so a
/// screen may be popped, dismissed or dropped from inside its own callbacks.
///
/// When B replaces A, the call that asks for it runs B's `viewDidLoad`, A's `viewWillDisappear` and B's
/// `viewWillAppear`. A's `viewDidDisappear` and B's `viewDidAppear` follow on a later turn, once the animation, if any,
/// is over. A screen that is sent back before then skips the `did`.
class Screen : public QObject, public virtual platform::Tracked, public std::enable_shared_from_this<Screen> {
public:
  explicit Screen(const QString& title = {});
  ~Screen() override;

  /// Loads the view on first use, at the size that it has where the screen is shown.
  View& view();
  bool isViewLoaded() const { return !view_.isNull(); }
  /// From `viewWillAppear` until `viewWillDisappear`.
  bool isShowing() const { return appearance_ == Appearance::Appearing || appearance_ == Appearance::Visible; }

  const QString& title() const { return title_; }
  void setTitle(const QString& title);
  /// The bar that a navigation stack shows above this screen; put buttons or a title view on it at any time.
  NavigationBar& navigationBar();
  /// What the back button reads on a screen pushed from this one; by default, this one's title.
  QString backTitle() const { return backTitle_.isEmpty() ? title_ : backTitle_; }
  void setBackTitle(const QString& title) { backTitle_ = title; }

  /// The screen that this one is part of, and the nearest of each kind; null when there is none.
  Screen* container() const { return container_; }
  NavigationStack* navigationStack() const;
  TabScreen* tabScreen() const;

  /// Covers the whole window, modal screens included, with another screen.
  void present(ScreenPtr screen, bool animated = true);
  /// Removes the modal screens that cover this one or, if none does, the modal screen that it is or is part of.
  /// `done` runs after the uncovered screen has appeared.
  void dismiss(bool animated = true, std::function<void()> done = {});
  /// The modal screen directly over this one, and the screen directly under this modal one; null when there is none.
  Screen* presentedScreen() const;
  Screen* presentingScreen() const;
  ModalTransition modalTransition() const { return modalTransition_; }
  void setModalTransition(ModalTransition transition) { modalTransition_ = transition; }

  /// The window turns to suit its frontmost screen. A container answers for the child that it shows.
  virtual Orientation orientation() const;

  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}

protected:
  /// Fill `view()` here.
  virtual void viewDidLoad() {}
  /// The view was loaded or has changed size.
  virtual void viewDidLayout() {}

  /// Makes `child` part of this screen, so that it finds the same stack and can dismiss it.
  void adopt(Screen& child) { child.container_ = this; }
  void disown(Screen& child);
  /// For containers: the child that comes and goes with this screen, and the room that a child has.
  virtual Screen* frontChild() const { return nullptr; }
  virtual QSize childSize() { return view().size(); }
  /// Whether its first control takes the focus as it arrives; not while another screen is about to cover it.
  virtual bool takesFocusAsItArrives() const { return true; }

private:
  friend class Stage;
  class RootView;
  enum class Appearance { Hidden, Appearing, Visible, Disappearing };

  void beginAppearing(bool animated);
  void beginDisappearing(bool animated);
  void settleAppearance();
  const Screen& outermost() const;

  QString title_;
  QString backTitle_;
  QPointer<View> view_;
  QPointer<NavigationBar> navigationBar_;
  QPointer<Screen> container_;
  ModalTransition modalTransition_ = ModalTransition::Slide;
  Appearance appearance_ = Appearance::Hidden;
  bool animated_ = false;
  /// Finds the control that had the keyboard's focus when another screen covered this one.
  std::function<QWidget*()> focusReturn_;
};

}  // namespace velora::ui
