#pragma once

#include "diagnostics/beta_testing/screens/common_view.h"

namespace velora::ui {
class NavigationBar;
}

namespace velora::beta_testing {

/// One screen of the library, over the whole window: a toolbar, and under it a question, free feedback or an upgrade.
class BetaFeedbackViewController : public ui::View, public BetaCommonViewDelegate {
public:
  /// Null when the question has no view.
  static std::unique_ptr<BetaFeedbackViewController> forQuestion(const Question& question, const QSizeF& size);
  static std::unique_ptr<BetaFeedbackViewController> forUnguidedFeedback(const QSizeF& size);
  static std::unique_ptr<BetaFeedbackViewController> forUpgrade(const UpgradeOffer& offer, const QSizeF& size);

  BetaFeedbackViewController(const QString& title, const QSizeF& size);

  /// The screen has been put in the window.
  void didAppear();
  std::function<void()> onClose;

private:
  QSizeF contentSize() const;
  void showContent(BetaPanelView* content);
  void changeSkipButton(const QString& title, std::function<void()> action);
  void changeDoneButton(const QString& title, std::function<void()> action) override;
  void restoreDoneButton() override;

  void back();
  void submitPressed() override;
  void upgradeSkip(const QString& version);

  ui::NavigationBar* toolbar_;
  BetaCommonView* currentQuestionView_ = nullptr;
  QString questionId_;
  QString checkpointId_;
};

}  // namespace velora::beta_testing
