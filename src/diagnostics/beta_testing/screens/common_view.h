#pragma once

#include "diagnostics/beta_testing/screens/panel_view.h"
#include "diagnostics/beta_testing/screens/prompts.h"

namespace velora::ui {
class TextView;
}

namespace velora::beta_testing {

/// What a view that takes an answer asks of the screen around it.
class BetaCommonViewDelegate : public virtual platform::Tracked {
public:
  virtual void submitPressed() = 0;
  virtual void changeDoneButton(const QString& title, std::function<void()> action) = 0;
  virtual void restoreDoneButton() = 0;
};

/// A prompt, room for the answer, and a Submit button.
class BetaCommonView : public BetaPanelView {
public:
  /// Null for an unknown kind of question, and for a choice without answers.
  static std::unique_ptr<BetaCommonView> viewForQuestion(const Question& question, const QSizeF& size);

  /// None while nothing is typed or chosen.
  virtual std::optional<QString> getAnswer() const = 0;

  platform::WeakRef<BetaCommonViewDelegate> commonViewDelegate;

protected:
  BetaCommonView(const QSizeF& size, const QString& prompt);

  /// Where the answer begins in the panel.
  double labelHeight() const { return labelHeight_; }
  ui::TextView* addTextArea(const QRectF& frame, const QString& text);
  void addSubmitButton(double answerBottom);

private:
  double labelHeight_ = 0;
};

/// Free text with no question: the screen's own button submits it.
class BetaFeedbackView : public BetaCommonView {
public:
  explicit BetaFeedbackView(const QSizeF& size);

  std::optional<QString> getAnswer() const override;
  void beginEditing();

private:
  ui::TextView* feedback_;
};

}  // namespace velora::beta_testing
