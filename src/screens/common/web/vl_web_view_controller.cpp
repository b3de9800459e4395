/*
 * Shows a web page and keeps a loading sign in step with it. `viewDidLoad` builds the views,
 * connects the callbacks and starts the load. The callbacks and the appearance methods all report
 * through the virtual `showLoading`, so a subclass can change the sign by overriding that alone. A
 * failure replaces the page with a notice.
 */
#include "screens/common/web/vl_web_view_controller.h"

#include "platform/localization.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "screens/common/widgets/vl_activity_view.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/web/web_view.h"

namespace velora::screens {

namespace theme = ui::theme;

namespace {

constexpr qreal kFailureMargin = 16;

}  // namespace

VLWebViewController::VLWebViewController(QUrl url, const QString& title, bool modal)
    : Screen(title), url_(std::move(url)), modal_(modal) {}

void VLWebViewController::viewDidLoad() {
  QRectF area = view().bounds();
  if (modal_) {
    ownBar_ = view().add<ui::NavigationBar>({0, 0, area.width(), theme::kNavigationBarHeight}, title());
    ownBar_->setLeftItem(ui::BarItem::done([this] { backButtonAction(); }));
    ownBar_->leftButton()->setAnswersEscape(true);
    // The page starts below the bar instead of under it.
    area.setTop(theme::kNavigationBarHeight);
  }
  webView_ = view().add<ui::WebView>(area);
  webView_->setObjectName(u"webView"_s);
  webView_->setAutoresizing(ui::Flexible::Size);
  // A load that starts while the screen is not showing puts up no overlay; `viewWillAppear`
  // catches up if it is still running.
  webView_->onStartLoad = [this] { showLoading(isShowing()); };
  // A cancelled load has to take the overlay down too, or it would go on blocking the page.
  webView_->onFinishLoad = webView_->onCancelLoad = [this] { showLoading(false); };
  webView_->onFailLoad = [this](const ui::WebError& error) {
    showLoading(false);
    showFailure(error);
  };
  // Loading comes last, so that the callbacks are in place for its first event.
  webView_->load(url_);
}

void VLWebViewController::viewWillAppear(bool /*animated*/) {
  showLoading(webView_->isLoading());
}

void VLWebViewController::viewWillDisappear(bool /*animated*/) {
  showLoading(false);
}

void VLWebViewController::showLoading(bool loading) {
  // Repeated calls with the same state do nothing, so there is at most one overlay.
  if (loading && !activityView_) {
    activityView_ = webView_->add<VLActivityView>({});
  } else if (!loading && activityView_) {
    // The member is cleared before the view is discarded, so a load that starts right after makes
    // a new overlay.
    std::exchange(activityView_, nullptr)->discard();
  }
}

void VLWebViewController::showFailure(const ui::WebError& error) {
  // An address that nobody has set fails as one that is not found, and the runner is told how to set it.
  const QString reason =
      platform::isUnsetServiceAddress(url_.toString()) ? platform::unsetServiceAdvice() : error.reason;
  // The notice takes the place of the page, 16 narrower on each side, and the page is hidden
  // beneath it.
  const QRectF frame = webView_->frame().adjusted(kFailureMargin, 0, -kFailureMargin, 0);
  auto* notice = view().add<ui::Label>(frame, platform::localized(u"The page could not be loaded."_s) + u'\n' + reason,
                                       theme::font(), theme::kSecondaryText);
  notice->setNumberOfLines(0);
  notice->setAlignment(Qt::AlignCenter);
  notice->setAutoresizing(ui::Flexible::Size);
  webView_->hide();
}

}  // namespace velora::screens
