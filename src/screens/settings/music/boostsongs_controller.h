#pragma once

#include "platform/music/song.h"
#include "platform/timer.h"
#include "screens/common/table/settings_table_controller.h"

namespace velora::ui {
class Button;
}

namespace velora::screens {

/// The picked songs and then the present ones, each song once.
platform::Songs appendCollection(const platform::Songs& picked, const platform::Songs& present);

/// The modal list of the songs that the runner keeps ready for an extra boost.
class BoostsongsController : public SettingsTableController {
public:
  BoostsongsController();

  /// Both give the number of stored songs.
  QString currentValueString() const override;
  QString stringForValue(const platform::Value& /*value*/) const override { return currentValueString(); }

  bool canDeleteRow(ui::TableView& /*table*/, ui::IndexPath /*path*/) override { return true; }
  void commitDeletion(ui::TableView& table, ui::IndexPath path) override;

protected:
  void viewDidLoad() override;
  void configureCell(VLCellView& cell, const DDRow& row) override;

private:
  void addToolbar();
  void addBackgroundButton();
  /// From the stored songs. The caller tells the table.
  void buildRows();
  void replaceSongs(const std::optional<platform::Songs>& songs);

  void addBoostsong();
  void setEditing(bool editing);
  void clearAllBoostsongs();

  ui::Button* editButton_ = nullptr;
  ui::Button* clearButton_ = nullptr;
  ui::View* emptyView_ = nullptr;
  ui::Label* songCountLabel_ = nullptr;
  platform::Timer delayedReload_;
};

}  // namespace velora::screens
