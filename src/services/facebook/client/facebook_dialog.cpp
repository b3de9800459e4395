#include "services/facebook/client/facebook_dialog.h"

#include <QApplication>

#include "platform/device/url_gateway.h"
#include "platform/text.h"
#include "services/facebook/client/dialog_frame.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/controls/spinner.h"
#include "ui/core/animation.h"
#include "ui/shell/window.h"
#include "ui/text/keyboard.h"
#include "ui/web/web_view.h"

namespace velora::facebook {
namespace {

constexpr double kPadding = 10;
constexpr double kGrowSec = 0.2;
constexpr double kBounceSec = 0.15;
constexpr double kFadeSec = 0.3;

}  // namespace

FacebookDialog::FacebookDialog(QString url, Parameters params, const QString& imageBundle,
                               FacebookDialogDelegate* delegate)
    : loadingUrl_(params.empty() ? url : serializeURL(url, params)),
      delegate_(delegate),
      frame_(add<DialogFrame>({}, imageBundle, [this] { cancel(); })) {
  setAccessibleName(frame_->titleLabel().text());
  ui::WebView& web = frame_->webView();
  web.shouldStartLoad = [this](const ui::WebRequest& request) { return shouldStartLoad(request); };
  web.onFinishLoad = [this] { pageDidFinishLoad(); };
  web.onFailLoad = [this](const ui::WebError& error) {
    if (isOpen_) {
      dismissWithError(FacebookError::transport(error.code, error.description));
    }
  };
}

void FacebookDialog::show() {
  ui::Window* const window = ui::Window::current();
  VELORA_ASSERT(window, "a dialog is opened without a window");
  isOpen_ = true;
  // A screen reader reads what has the focus, and here that is the dialog; the keys go on from it too. Its ring shows
  // if the keys had brought the focus where it was.
  formerFocus_ = QApplication::focusWidget();
  const auto* former = dynamic_cast<const ui::View*>(formerFocus_.data());
  formerFocusRing_ = former && former->isFocusRingShown();
  window->addOverlay(this);
  frame_->closeButton().setFocus(formerFocusRing_ ? Qt::TabFocusReason : Qt::OtherFocusReason);
  frame_->spinner().startAnimating();
  bounceIn();
  observations_.add(ui::kKeyboardWillShow, [this] { frame_->setPageEnlarged(isLandscape()); });
  observations_.add(ui::kKeyboardWillHide, [this] { frame_->setPageEnlarged(false); });
}

void FacebookDialog::bounceIn() {
  // The browser draws its page on a surface of its own, which keeps whatever was drawn under it while the frame was
  // scaled: it would show a shrunken copy of the frame. So the page is made once the frame rests.
  const auto scaleTo = [this](double scale) { return [this, scale] { frame_->setTransform({.scale = scale}); }; };
  ui::withoutAnimation(scaleTo(0.001));
  ui::animate(*this, kGrowSec, scaleTo(1.1), [this, scaleTo] {
    ui::animate(*this, kBounceSec, scaleTo(0.9), [this, scaleTo] {
      ui::animate(*this, kBounceSec, scaleTo(1), [this] {
        if (isOpen_) {
          frame_->webView().load(loadingUrl_);
        }
      });
    });
  });
}

void FacebookDialog::layoutSubviews() {
  frame_->setFrame(bounds().adjusted(kPadding, ui::theme::kStatusBarHeight + kPadding, -kPadding, -kPadding));
  updateWebOrientation();
}

bool FacebookDialog::shouldStartLoad(const ui::WebRequest& request) {
  if (!isOpen_) {
    return false;
  }
  if (request.url.scheme() == u"fbconnect") {
    finishAt(request.url);
    return false;
  }
  if (request.url == loadingUrl_ || request.type != ui::NavigationType::LinkClicked) {
    return true;
  }
  if (!delegate_ || delegate_->dialogShouldOpenURLInExternalBrowser(*this, request.url)) {
    platform::UrlGateway::shared().openUrl(request.url);
  }
  return false;
}

void FacebookDialog::finishAt(const QUrl& url) {
  const QString text = url.toString(QUrl::FullyEncoded);
  if (!text.startsWith(u"fbconnect://cancel")) {
    dialogDidSucceed(url);
  } else if (const auto code = getStringFromUrl(text, u"error_code="_s)) {
    const QString message = getStringFromUrl(text, u"error_msg="_s).value_or(QString());
    dismissWithError({.code = code->toInt(), .userInfo = platform::Dictionary{{u"error_msg"_s, message}}});
  } else {
    dialogDidCancel(url);
  }
}

void FacebookDialog::pageDidFinishLoad() {
  hasPage_ = true;
  frame_->spinner().stopAnimating();
  frame_->webView().evaluate(u"document.title"_s, [this](const QString& title) { showTitle(title); });
  updateWebOrientation();
}

void FacebookDialog::showTitle(const QString& title) {
  frame_->titleLabel().setText(title);
  if (!title.isEmpty()) {
    setAccessibleName(title);
  }
}

void FacebookDialog::updateWebOrientation() {
  if (hasPage_) {
    frame_->webView().evaluate(isLandscape() ? u"document.body.setAttribute('orientation', 90);"_s
                                             : u"document.body.removeAttribute('orientation');"_s);
  }
}

void FacebookDialog::cancel() {
  if (isOpen_) {
    dialogDidCancel({});
  }
}

void FacebookDialog::dialogDidSucceed(const QUrl& url) {
  if (delegate_) {
    delegate_->dialogCompleteWithUrl(url);
  }
  dismissWithSuccess(true);
}

void FacebookDialog::dialogDidCancel(const QUrl& url) {
  if (delegate_) {
    delegate_->dialogDidNotCompleteWithUrl(url);
  }
  dismissWithSuccess(false);
}

void FacebookDialog::dismissWithSuccess(bool success) {
  if (delegate_ && success) {
    delegate_->dialogDidComplete(*this);
  } else if (delegate_) {
    delegate_->dialogDidNotComplete(*this);
  }
  dismiss();
}

void FacebookDialog::dismissWithError(const FacebookError& error) {
  if (delegate_) {
    delegate_->dialogDidFailWithError(*this, error);
  }
  dismiss();
}

void FacebookDialog::dismiss() {
  isOpen_ = false;
  observations_.removeAll();
  if (formerFocus_ && formerFocus_->isVisible() && isAncestorOf(QApplication::focusWidget())) {
    formerFocus_->setFocus(formerFocusRing_ ? Qt::TabFocusReason : Qt::OtherFocusReason);
  }
  frame_->webView().setVisible(false);
  const auto fade = [this] { frame_->setAlpha(0); };
  ui::animate(*this, kFadeSec, fade, [this] { discard(); });
}

}  // namespace velora::facebook
