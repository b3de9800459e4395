#include "diagnostics/beta_testing/screens/beta_overlay.h"

#include "diagnostics/beta_testing/environment.h"
#include "platform/text.h"
#include "ui/shell/window.h"

namespace velora::beta_testing {

using ui::Window;

void BetaOverlay::showQuestion(const Question& question) {
  if (Window::current()) {
    show(BetaFeedbackViewController::forQuestion(question, Window::current()->phoneFrame().size()));
  }
}

void BetaOverlay::showViewForUnguidedFeedback() {
  if (canShowAnother()) {
    show(BetaFeedbackViewController::forUnguidedFeedback(Window::current()->phoneFrame().size()));
  }
}

void BetaOverlay::showUpgradeView(const UpgradeOffer& offer) {
  if (canShowAnother()) {
    stacked_ = std::exchange(root_, nullptr);
    show(BetaFeedbackViewController::forUpgrade(offer, Window::current()->phoneFrame().size()));
  }
}

void BetaOverlay::closeView() {
  discardRoot();
  root_ = std::exchange(stacked_, nullptr);
}

void BetaOverlay::closeAllViews() {
  closeView();
  closeView();
}

bool BetaOverlay::canShowAnother() const {
  if (stacked_) {
    betaLog(u"Another view is already visible"_s);
  }
  return !stacked_ && Window::current();
}

void BetaOverlay::show(std::unique_ptr<BetaFeedbackViewController> screen) {
  if (!screen) {
    return;
  }
  discardRoot();
  BetaFeedbackViewController* shown = screen.release();
  root_ = shown;
  // Its alert may be answered after the screen has been replaced.
  shown->onClose = [this, self = QPointer<ui::View>(shown)] {
    if (self == root_) {
      closeView();
    }
  };
  Window::current()->addOverlay(shown);
  shown->didAppear();
}

void BetaOverlay::discardRoot() {
  if (ui::View* root = std::exchange(root_, nullptr)) {
    root->discard();
  }
}

}  // namespace velora::beta_testing
