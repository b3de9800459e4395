#pragma once

#include "screens/common/table/array_table_controller.h"

namespace velora::screens {

/// Shows at the right of a drill-down row what is chosen on its screen; a placeholder is paler than a real value.
void showCurrentValue(VLCellView& cell, const DDRow& row);

/// A centred remark, for a table's footer or header.
ui::View* makeFootnote(const QString& text, double height);

/// A list of settings: small rows that show their values, under section titles that stand at the left.
class SettingsTableController : public ArrayTableController {
public:
  explicit SettingsTableController(const QString& title, const VLTableStyle& style = kVLTableStyleSmall)
      : ArrayTableController(title, style) {}

  std::optional<double> heightForHeader(ui::TableView& table, int section) override;
  std::unique_ptr<ui::View> viewForHeader(ui::TableView& table, int section) override;

protected:
  void configureCell(VLCellView& cell, const DDRow& row) override;

  /// For a screen that is presented on its own: adds a bar with the title and "Done", which Escape takes too, and moves
  /// the table below it.
  ui::NavigationBar& addTitleBar(std::function<void()> done);
};

}  // namespace velora::screens
