#pragma once

#include "screens/common/table/selection_table_controller.h"

namespace velora::screens {

class SectionSelectionTableController : public SelectionTableController {
public:
  using SelectionTableController::SelectionTableController;

  std::optional<double> heightForHeader(ui::TableView& /*table*/, int /*section*/) override { return 22; }
};

/// When the voice speaks: at a set distance, at a set time, or only at the end of the run.
class FeedbackIntervalController : public SectionSelectionTableController {
public:
  FeedbackIntervalController();

  QString userDefaultsKey() const override;
  /// The interval in force, whatever the value.
  QString stringForValue(const platform::Value& value) const override;
  void exitToRelevantController() override;

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

protected:
  void viewDidLoad() override;
  void configureCell(VLCellView& cell, const DDRow& row) override;

private:
  void setNoFeedback();
};

/// The amounts of one kind of interval. Merely showing it puts that kind in force and the other kind out of it.
class FeedbackAmountController : public SelectionTableController {
public:
  QString userDefaultsKey() const override { return setup_.key; }
  /// Back to the settings, past the list of kinds.
  void exitToRelevantController() override;
  void viewDidAppear(bool animated) override;

protected:
  struct Setup {
    QString key;
    QString otherKey;
    std::vector<double> amounts;
    double usualAmount;
    QString pageName;
  };

  FeedbackAmountController(const QString& title, Setup setup);
  void viewDidLoad() override;

private:
  Setup setup_;
};

class FeedbackIntervalForDistanceController : public FeedbackAmountController {
public:
  FeedbackIntervalForDistanceController();

  QString stringForValue(const platform::Value& milesOrKilometers) const override;
};

class FeedbackIntervalForTimeController : public FeedbackAmountController {
public:
  FeedbackIntervalForTimeController();

  QString stringForValue(const platform::Value& minutes) const override;
};

}  // namespace velora::screens
