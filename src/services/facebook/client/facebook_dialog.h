#pragma once

#include <QUrl>

#include "platform/notification_center.h"
#include "platform/tracked.h"
#include "services/facebook/client/addresses.h"
#include "services/facebook/client/facebook_error.h"
#include "ui/core/view.h"

namespace velora::ui {
struct WebRequest;
}

namespace velora::facebook {

class DialogFrame;
class FacebookDialog;

class FacebookDialogDelegate : public virtual platform::Tracked {
public:
  virtual void dialogCompleteWithUrl(const QUrl& /*url*/) {}
  /// The address is empty for the close button.
  virtual void dialogDidNotCompleteWithUrl(const QUrl& /*url*/) {}
  // Each follows its counterpart above.
  virtual void dialogDidComplete(FacebookDialog& /*dialog*/) {}
  virtual void dialogDidNotComplete(FacebookDialog& /*dialog*/) {}
  virtual void dialogDidFailWithError(FacebookDialog& /*dialog*/, const FacebookError& /*error*/) {}
  virtual bool dialogShouldOpenURLInExternalBrowser(FacebookDialog& /*dialog*/, const QUrl& /*url*/) { return true; }
};

/// One of the service's web dialogs, over the whole window. It ends when its page goes to an "fbconnect" address.
/// `show` gives it to the window, and it deletes itself when it has gone, so keep only a `QPointer` to it.
class FacebookDialog : public ui::View {
public:
  FacebookDialog(QString url, Parameters params, const QString& imageBundle, FacebookDialogDelegate* delegate);

  void show();
  /// Shown, and not yet on its way out.
  bool isOpen() const { return isOpen_; }
  /// What the close button does.
  void cancel();

  QAccessible::Role accessibleRole() const override { return QAccessible::Dialog; }

protected:
  virtual void dialogDidSucceed(const QUrl& url);
  virtual void dialogDidCancel(const QUrl& url);
  virtual void dismissWithError(const FacebookError& error);
  void dismissWithSuccess(bool success);

  void layoutSubviews() override;
  /// Keeps the touch from what lies behind.
  void mousePressEvent(QMouseEvent* /*event*/) override {}

private:
  bool shouldStartLoad(const ui::WebRequest& request);
  void finishAt(const QUrl& url);
  void pageDidFinishLoad();
  void updateWebOrientation();
  void showTitle(const QString& title);
  void bounceIn();
  void dismiss();
  bool isLandscape() const { return width() > height(); }

  QUrl loadingUrl_;
  platform::WeakRef<FacebookDialogDelegate> delegate_;
  DialogFrame* frame_;
  platform::Observations observations_;
  /// What had the focus before, to have it back.
  QPointer<QWidget> formerFocus_;
  bool formerFocusRing_ = false;
  bool isOpen_ = false;
  bool hasPage_ = false;
};

}  // namespace velora::facebook
