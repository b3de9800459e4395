#include "diagnostics/beta_testing/screens/common_view.h"

#include <QMouseEvent>

#include "diagnostics/beta_testing/look_and_feel.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "ui/controls/control.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/text/text_view.h"

namespace velora::beta_testing {
namespace {

namespace theme = ui::theme;

constexpr double kTextAreaHeight = 160;
constexpr double kKeyboardHeight = 216;
constexpr QSizeF kSubmitSize(122, 30);
constexpr double kGap = 15;

std::optional<QString> textOf(const ui::TextView& view) {
  return view.text().isEmpty() ? std::nullopt : std::optional(view.text());
}

class BetaLongAnswerView : public BetaCommonView {
public:
  BetaLongAnswerView(const QSizeF& size, const Question& question)
      : BetaCommonView(size, question.prompt),
        answerView_(
            addTextArea({20, labelHeight(), panel().frame().width() - 40, kTextAreaHeight}, question.previousAnswer)) {
    addSubmitButton(labelHeight() + kTextAreaHeight);
    restingSize_ = contentSize();
    answerView_->onBeginEditing = [this] { makeRoomForKeyboard(); };
    answerView_->onEndEditing = [this] { restoreSize(); };
  }

  ~BetaLongAnswerView() override { answerView_->onEndEditing = nullptr; }

  std::optional<QString> getAnswer() const override { return textOf(*answerView_); }

private:
  void makeRoomForKeyboard() {
    setContentSize(restingSize_ + QSizeF(0, kKeyboardHeight));
    setContentOffset({0, answerView_->frame().top()}, true);
    if (commonViewDelegate) {
      commonViewDelegate->changeDoneButton(u"Done"_s, [this] { answerView_->endEditing(); });
    }
  }

  void restoreSize() {
    setContentSize(restingSize_);
    setContentOffset({0, 0}, true);
    if (commonViewDelegate) {
      commonViewDelegate->restoreDoneButton();
    }
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    BetaCommonView::mouseReleaseEvent(event);
    if (answerView_->isEditing() && !answerView_->rect().contains(answerView_->mapFrom(this, event->pos()))) {
      answerView_->endEditing();
    }
  }

  ui::TextView* answerView_;
  QSizeF restingSize_;
};

/// Also serves the kind "yes_no", whose two answers come with the question.
class BetaMultipleChoiceView : public BetaCommonView {
public:
  BetaMultipleChoiceView(const QSizeF& size, const Question& question) : BetaCommonView(size, question.prompt) {
    double top = labelHeight();
    for (const QString& answer : question.possibleAnswers) {
      top += addRow(answer, top);
    }
    addSubmitButton(top);
    choose(question.possibleAnswers.indexOf(question.previousAnswer));
  }

  std::optional<QString> getAnswer() const override {
    return chosen_ < 0 ? std::nullopt : std::optional(rows_[chosen_].label->text());
  }

private:
  static constexpr QColor kChosenBlue{49, 96, 136};
  static constexpr std::array<QColor, 2> kStripes{QColor(191, 191, 191), QColor(211, 211, 212)};
  static constexpr double kRowPadding = 24;
  // Long enough to see the tick before the list moves on to the button.
  static constexpr double kScrollDelaySec = 3;

  struct Row {
    ui::Control* ground;
    ui::ImageView* checkBox;
    ui::Label* label;
  };

  /// Answers its height.
  double addRow(const QString& answer, double top) {
    const double width = panel().frame().width();
    ui::Label* label = addWrappedLabel({41, kRowPadding / 2}, width - 91, answer, theme::font(13));
    const double height = label->frame().height() + kRowPadding;
    auto* ground = panel().add<ui::Control>({0, top, width, height});
    ground->setAccessibleName(answer);
    ground->addSubview(label);
    ground->onTap = [this, index = rows_.size()] { choose(index); };
    rows_.append({ground, ground->add<ui::ImageView>({16, std::floor(height / 2) - 8, 17, 16}), label});
    return height;
  }

  /// -1 chooses none.
  void choose(qsizetype chosen) {
    chosen_ = chosen;
    for (qsizetype index = 0; index < rows_.size(); ++index) {
      const bool isChosen = index == chosen;
      rows_[index].ground->setSelected(isChosen);
      rows_[index].ground->setBackgroundColor(isChosen ? kChosenBlue : kStripes[index % 2]);
      rows_[index].checkBox->setImage(
          builtInImage(isChosen ? u"checkbox_selected"_s : u"checkbox_unselected"_s, u"png"_s));
      rows_[index].label->setTextColor(isChosen ? QColor(Qt::white) : kTextGrey);
    }
    if (chosen >= 0) {
      scrollTimer_.startOnce(kScrollDelaySec, [this] { scrollToVisible({0, contentSize().height() - 1, 1, 1}, true); });
    }
  }

  QList<Row> rows_;
  qsizetype chosen_ = -1;
  platform::Timer scrollTimer_;
};

}  // namespace

std::unique_ptr<BetaCommonView> BetaCommonView::viewForQuestion(const Question& question, const QSizeF& size) {
  if (question.type == u"long_answer" || question.type == u"feedback") {
    return std::make_unique<BetaLongAnswerView>(size, question);
  }
  if ((question.type == u"multiple_choice" || question.type == u"yes_no") && !question.possibleAnswers.isEmpty()) {
    return std::make_unique<BetaMultipleChoiceView>(size, question);
  }
  return nullptr;
}

BetaCommonView::BetaCommonView(const QSizeF& size, const QString& prompt)
    : BetaPanelView(size, {15, 25, size.width() - 30, size.height() - 50}) {
  if (!prompt.isEmpty()) {
    addLabel({25, 18, 50, 14}, u"Question:"_s, theme::font(11));
    labelHeight_ =
        addWrappedLabel({25, 30}, panel().frame().width() - 50, prompt, theme::boldFont(17))->frame().bottom() + kGap;
  }
}

ui::TextView* BetaCommonView::addTextArea(const QRectF& frame, const QString& text) {
  auto* area = panel().add<ui::TextView>(frame, text);
  area->setAccessibleName(u"Your answer"_s);
  area->setFont(theme::font(15));
  area->setTextColor(Qt::black);
  area->setBackgroundColor(Qt::white);
  area->setCornerRadius(kCornerRadius);
  return area;
}

void BetaCommonView::addSubmitButton(double answerBottom) {
  const double neededHeight = answerBottom + kSubmitSize.height() + 2 * kGap;
  if (neededHeight > panel().frame().height()) {
    growPanel(neededHeight, 30);
  }
  const QSizeF room = panel().frame().size() - kSubmitSize;
  addButton({QPointF(room.width() / 2, room.height() - kGap), kSubmitSize}, u"Submit Answer"_s,
            u"button_submitanswer"_s, [this] {
              if (commonViewDelegate) {
                commonViewDelegate->submitPressed();
              }
            });
}

BetaFeedbackView::BetaFeedbackView(const QSizeF& size)
    : BetaCommonView(size, {}), feedback_(addTextArea({0, 0, panel().frame().width(), kTextAreaHeight}, {})) {
  panel().setSize(feedback_->frame().size());
}

std::optional<QString> BetaFeedbackView::getAnswer() const {
  return textOf(*feedback_);
}

void BetaFeedbackView::beginEditing() {
  feedback_->beginEditing();
}

}  // namespace velora::beta_testing
