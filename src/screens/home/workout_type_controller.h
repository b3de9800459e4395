#pragma once

#include "screens/common/table/array_table_controller.h"

namespace velora::screens {

/// The title of a row that leads to the Tag game, given how many games wait for the user's run.
QString titleOfTagRow(int waitingGames);

/// The choice of the next run's kind. It names and pictures every `VLWorkoutMode`, also those that it does not offer.
class WorkoutTypeController : public DefaultTableController {
public:
  WorkoutTypeController();

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& value) const override;
  QString subtitleStringForValue(const platform::Value& value) const override;
  ui::Image imageForValue(const platform::Value& value) const override;

  void viewWillAppear(bool animated) override;
  std::optional<double> heightForFooter(ui::TableView& /*table*/, int /*section*/) override { return 1; }

protected:
  void viewDidLoad() override;
  void configureCell(VLCellView& cell, const DDRow& row) override;
};

}  // namespace velora::screens
