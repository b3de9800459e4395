#pragma once

#include "platform/music/song.h"
#include "platform/notification_center.h"
#include "screens/common/table/selection_table_controller.h"

namespace velora::screens {

/// What music plays during a run, and the way to the playlists and the boost songs.
class MusicTableController : public SelectionTableController {
public:
  MusicTableController();

  /// A picker of songs, to be presented. Null, after an alert, when the library cannot be read.
  static ui::ScreenPtr boostsongPicker(std::function<void(const platform::Songs&)> didPick);
  /// The one way to store the boost songs; without a list they are removed.
  static void saveBoostsongs(const std::optional<platform::Songs>& songs);
  /// Turns on or off a choice that holds no song, for a device without a music library.
  static void toggleSimulatorBoostsong();

  /// For when the screen is presented on its own, as during a run.
  void insertBackgroundView();

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& mode) const override;
  ui::Image imageForValue(const platform::Value& mode) const override;
  bool shouldDisplayIcons() const override { return false; }
  QString currentValueString() const override;

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  std::optional<double> heightForHeader(ui::TableView& /*table*/, int /*section*/) override { return 50; }
  void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

protected:
  void viewDidLoad() override;
  void configureCell(VLCellView& cell, const DDRow& row) override;

private:
  platform::Observations library_;
};

}  // namespace velora::screens
