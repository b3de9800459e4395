#pragma once

#include <QPointer>

#include "diagnostics/beta_testing/screens/feedback_view_controller.h"
#include "platform/shared.h"

namespace velora::beta_testing {

/// Lays the library's screens over the host's window. One replaces the other, except that an upgrade offer lies over
/// what was there, which comes back afterwards.
class BetaOverlay : public platform::Shared<BetaOverlay> {
public:
  ~BetaOverlay() { closeAllViews(); }

  void showQuestion(const Question& question);
  void showViewForUnguidedFeedback();
  void showUpgradeView(const UpgradeOffer& offer);

  void closeView();
  void closeAllViews();

private:
  bool canShowAnother() const;
  void show(std::unique_ptr<BetaFeedbackViewController> screen);
  void discardRoot();

  QPointer<ui::View> root_;
  QPointer<ui::View> stacked_;
};

}  // namespace velora::beta_testing
