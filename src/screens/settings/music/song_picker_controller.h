#pragma once

#include "platform/music/song.h"
#include "screens/common/table/settings_table_controller.h"

namespace velora::screens {

/// A modal list of songs with a search field, of which the runner marks any number. It dismisses itself.
class SongPickerController : public SettingsTableController {
public:
  /// `didPick` gets at least one song, in the order of marking.
  SongPickerController(platform::Songs songs, QString prompt, std::function<void(const platform::Songs&)> didPick);

protected:
  void viewDidLoad() override;
  ui::TableView* makeTableView() override { return new ui::TableView(ui::TableStyle::Plain); }
  void configureCell(VLCellView& cell, const DDRow& row) override;
  void didSelect(const DDRow& row) override;

private:
  void showSongsMatching(const QString& text);
  void done();

  platform::Songs songs_;
  platform::Songs picked_;
  QString prompt_;
  std::function<void(const platform::Songs&)> didPick_;
  ui::NavigationBar* navBar_ = nullptr;
};

/// Shows the title, the artist and the album of a song on a row.
void showSong(VLCellView& cell, const platform::Song& song);

}  // namespace velora::screens
