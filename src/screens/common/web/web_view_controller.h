#pragma once

#include "screens/common/web/vl_web_view_controller.h"

namespace velora::ui {
class Spinner;
}

namespace velora::screens {

/// The product's web site, to be presented. The page stays usable while it loads; a spinner turns in the bar.
class WebViewController : public VLWebViewController {
public:
  WebViewController();

protected:
  void viewDidLoad() override;
  void showLoading(bool loading) override;

private:
  ui::Spinner* activityIndicator_ = nullptr;
};

}  // namespace velora::screens
