#include "diagnostics/beta_testing/screens/feedback_view_controller.h"

#include "diagnostics/beta_testing/look_and_feel.h"
#include "diagnostics/beta_testing/screens/upgrade_view.h"
#include "diagnostics/beta_testing/session_controller.h"
#include "platform/text.h"
#include "ui/controls/image_view.h"
#include "ui/dialogs/alert.h"
#include "ui/shell/navigation_bar.h"
#include "ui/theme.h"

namespace velora::beta_testing {
namespace {

using Controller = BetaFeedbackViewController;

constexpr double kToolbarHeight = 44;

}  // namespace

std::unique_ptr<Controller> BetaFeedbackViewController::forQuestion(const Question& question, const QSizeF& size) {
  auto screen = std::make_unique<Controller>(u"Checkpoint Reached"_s, size);
  std::unique_ptr<BetaCommonView> view = BetaCommonView::viewForQuestion(question, screen->contentSize());
  if (!view) {
    return nullptr;
  }
  screen->questionId_ = question.questionId;
  screen->checkpointId_ = question.checkpointId;
  view->commonViewDelegate = screen.get();
  screen->showContent(screen->currentQuestionView_ = view.release());
  screen->changeSkipButton(u"Skip"_s, [self = screen.get()] { self->back(); });
  return screen;
}

std::unique_ptr<Controller> BetaFeedbackViewController::forUnguidedFeedback(const QSizeF& size) {
  auto screen = std::make_unique<Controller>(u"Submit Feedback"_s, size);
  screen->showContent(screen->currentQuestionView_ = new BetaFeedbackView(screen->contentSize()));
  screen->changeSkipButton(u"Cancel"_s, [self = screen.get()] { self->back(); });
  screen->changeDoneButton(u"Submit"_s, [self = screen.get()] { self->submitPressed(); });
  return screen;
}

std::unique_ptr<Controller> BetaFeedbackViewController::forUpgrade(const UpgradeOffer& offer, const QSizeF& size) {
  auto screen = std::make_unique<Controller>(u"Update Available"_s, size);
  screen->showContent(new BetaUpgradeView(screen->contentSize(), offer));
  if (!offer.forceUpgrade) {
    screen->changeSkipButton(u"Skip"_s, [self = screen.get(), version = offer.version] { self->upgradeSkip(version); });
  }
  return screen;
}

BetaFeedbackViewController::BetaFeedbackViewController(const QString& title, const QSizeF& size) {
  setSize(size);
  setBackgroundColor(Qt::black);
  const QRectF bar(0, 0, size.width(), kToolbarHeight);
  add<ui::ImageView>(bar, builtInImage(u"bg_titlebar"_s, u"jpg"_s));
  toolbar_ = add<ui::NavigationBar>(bar, title);
  toolbar_->setBackgroundColor(ui::theme::kClear);
}

void BetaFeedbackViewController::didAppear() {
  if (auto* feedback = dynamic_cast<BetaFeedbackView*>(currentQuestionView_)) {
    feedback->beginEditing();
  }
}

QSizeF BetaFeedbackViewController::contentSize() const {
  return frame().size() - QSizeF(0, kToolbarHeight);
}

void BetaFeedbackViewController::showContent(BetaPanelView* content) {
  content->setOrigin({0, kToolbarHeight});
  addSubview(content);
}

void BetaFeedbackViewController::changeSkipButton(const QString& title, std::function<void()> action) {
  toolbar_->setLeftItem(ui::BarItem{title, std::move(action), ui::BarItem::Role::Cancel});
}

void BetaFeedbackViewController::changeDoneButton(const QString& title, std::function<void()> action) {
  toolbar_->setRightItem(ui::BarItem{title, std::move(action), ui::BarItem::Role::Done});
}

void BetaFeedbackViewController::restoreDoneButton() {
  toolbar_->setRightItem(std::nullopt);
}

void BetaFeedbackViewController::back() {
  if (!currentQuestionView_->getAnswer()) {
    onClose();
    return;
  }
  const QString message = dynamic_cast<BetaFeedbackView*>(currentQuestionView_)
                              ? u"Are you sure you want to cancel? Your current feedback will be lost."_s
                              : u"Are you sure you want to skip? Your current answer will be lost."_s;
  ui::showAlert({u"Warning"_s, message, u"Cancel"_s, {u"OK"_s}}, lifetime(), [this](int buttonIndex) {
    if (buttonIndex == 1) {
      onClose();
    }
  });
}

void BetaFeedbackViewController::submitPressed() {
  const std::optional<QString> answer = currentQuestionView_->getAnswer();
  if (!answer) {
    ui::showAlert({{}, u"Can not submit empty feedback"_s, u"OK"_s});
    return;
  }
  if (questionId_.isEmpty()) {
    BetaSessionController::shared().respondToFeedback(*answer);
  } else {
    BetaSessionController::shared().respondToQuestion(questionId_, *answer, checkpointId_);
  }
  onClose();
}

void BetaFeedbackViewController::upgradeSkip(const QString& version) {
  enum Button { Yes, No, RemindMeLater };
  // Escape is "No": it leaves the offer as it was.
  const ui::Alert alert{.message = u"Are you sure you want to skip this version?"_s,
                        .otherTitles = {u"Yes"_s, u"No"_s, u"Remind me Later"_s},
                        .escapeButton = No};
  ui::showAlert(alert, lifetime(), [this, version](int button) {
    if (button == Yes) {
      platform::UserDefaults::standard().set(kSkipNextVersion, version);
      platform::UserDefaults::standard().synchronize();
    }
    if (button != No) {
      onClose();
    }
  });
}

}  // namespace velora::beta_testing
