#pragma once

#include "platform/timer.h"
#include "services/twitter/twitter_engine.h"
#include "ui/shell/screen.h"

namespace velora::ui {
class WebView;
struct WebRequest;
}  // namespace velora::ui

namespace velora::twitter {

/// Hears at most one outcome, and then that the screen has gone.
class TwitterPinControllerDelegate : public virtual platform::Tracked {
public:
  virtual void twitterPinControllerAuthenticated(const QString& /*username*/) {}
  virtual void twitterPinControllerFailed() {}
  virtual void twitterPinControllerCanceled() {}
  virtual void twitterPinControllerDidDisappear() {}
};

/// The modal screen with Twitter's authorisation page. It reads the PIN off the page that follows, or takes it from
/// the clipboard when the user copies it, and dismisses itself.
class TwitterPinController : public ui::Screen {
public:
  TwitterPinController(TwitterPinEngine& engine, TwitterPinControllerDelegate* delegate, LoaderFactory makeLoader,
                       ui::Orientation orientation = ui::Orientation::Portrait);
  /// None when the engine holds a whole token already.
  static std::shared_ptr<TwitterPinController> controllerToEnterCredentials(
      TwitterPinEngine& engine, TwitterPinControllerDelegate* delegate, LoaderFactory makeLoader,
      ui::Orientation orientation = ui::Orientation::Portrait);
  static bool credentialEntryRequired(TwitterPinEngine& engine);

  ui::Orientation orientation() const override { return orientation_; }
  void viewDidDisappear(bool animated) override;

protected:
  void viewDidLoad() override;

private:
  void addWebView(const QRectF& frame);
  void addLoadingPanel();
  void setLoading(bool loading);
  bool shouldStartLoad(const ui::WebRequest& request);
  void didFinishLoad();
  void showPage();
  /// With why, where the page itself could not be loaded.
  void showFailure(const QString& reason = {});
  void showPinCopyPrompt();
  void pasteboardChanged();
  void gotPin(const QString& pin);
  void denied();
  void cancel();
  /// Answers the delegate to tell, or null when the outcome has been told already.
  TwitterPinControllerDelegate* closeAfter(double delaySec);

  TwitterPinEngine& engine_;
  platform::WeakRef<TwitterPinControllerDelegate> delegate_;
  LoaderFactory makeLoader_;
  ui::Orientation orientation_;
  ui::WebView* webView_ = nullptr;
  ui::NavigationBar* navBar_ = nullptr;
  ui::View* backgroundView_ = nullptr;
  ui::View* blockerView_ = nullptr;
  ui::View* pinCopyPromptBar_ = nullptr;
  bool firstLoad_ = true;
  bool exchangingPin_ = false;
  bool closing_ = false;
  platform::Timer dismissal_;
};

}  // namespace velora::twitter
