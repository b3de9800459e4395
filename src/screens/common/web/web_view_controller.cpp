/*
 * Presents the product's web site with a spinner in the bar instead of the blocking overlay. The
 * base's `viewDidLoad` runs first, because it makes the bar that `bar()` returns for the spinner.
 */
#include "screens/common/web/web_view_controller.h"

#include "platform/text.h"
#include "services/sync/connect_service.h"
#include "ui/controls/spinner.h"

namespace velora::screens {

WebViewController::WebViewController() : VLWebViewController(sync::VLConnectService::webURL(), u"Velora"_s, true) {}

void WebViewController::viewDidLoad() {
  VLWebViewController::viewDidLoad();
  activityIndicator_ = bar().add<ui::Spinner>({286, 12, 20, 20});
  activityIndicator_->setObjectName(u"activityIndicator"_s);
}

void WebViewController::showLoading(bool loading) {
  activityIndicator_->setAnimating(loading);
}

}  // namespace velora::screens
