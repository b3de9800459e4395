#pragma once

#include "screens/common/table/array_table_controller.h"

namespace velora::ui {
class Button;
}

namespace velora::screens {

/// The runner's units, height, weight and gender, from which the step engine starts.
class ProfileSettingsController : public ArrayTableController {
public:
  ProfileSettingsController();

  /// Makes it the step before a first run, with two buttons that lead on to the run types. Set it before showing.
  void setInitialMode(bool initial) { initialMode_ = initial; }

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& value) const override;

  void viewWillAppear(bool animated) override;
  std::optional<double> heightForHeader(ui::TableView& /*table*/, int /*section*/) override { return 50; }

protected:
  void viewDidLoad() override;
  void configureCell(VLCellView& cell, const DDRow& row) override;
  void didSelect(const DDRow& row) override;

private:
  ui::View* makeButtons();
  void saveDetails();
  void goOnToRunTypes();

  bool initialMode_ = false;
  ui::Button* saveButton_ = nullptr;
};

}  // namespace velora::screens
