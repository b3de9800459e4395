#pragma once

#include <QUrl>

#include "ui/shell/screen.h"

namespace velora::ui {
class WebView;
struct WebError;
}  // namespace velora::ui

namespace velora::screens {

/// Any web page: pushed or, when `modal`, with a bar of its own and a Done button.
class VLWebViewController : public ui::Screen {
public:
  VLWebViewController(QUrl url, const QString& title, bool modal);

  void backButtonAction() { dismiss(); }

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

protected:
  void viewDidLoad() override;
  /// By default, the overlay that blocks the page.
  virtual void showLoading(bool loading);
  ui::NavigationBar& bar() { return ownBar_ ? *ownBar_ : navigationBar(); }

private:
  void showFailure(const ui::WebError& error);

  QUrl url_;
  bool modal_;
  ui::NavigationBar* ownBar_ = nullptr;
  ui::WebView* webView_ = nullptr;
  QPointer<ui::View> activityView_;
};

}  // namespace velora::screens
