#pragma once

#include "platform/music/song.h"
#include "platform/notification_center.h"
#include "screens/common/table/settings_table_controller.h"

namespace velora::ui {
class TextField;
}

namespace velora::screens {

/// A modal list of the library's songs with a search field, of which the runner marks any number. The list grows as
/// the library finds the songs. It dismisses itself.
class SongPickerController : public SettingsTableController {
public:
  /// `didPick` gets at least one song, in the order of marking.
  SongPickerController(QString prompt, std::function<void(const platform::Songs&)> didPick);

  void viewWillAppear(bool animated) override;

protected:
  void viewDidLoad() override;
  ui::TableView* makeTableView() override { return new ui::TableView(ui::TableStyle::Plain); }
  void configureCell(VLCellView& cell, const DDRow& row) override;
  void didSelect(const DDRow& row) override;

private:
  void showSongsMatching(const QString& text);
  void done();

  ui::TextField* search_ = nullptr;
  platform::Songs songs_;
  platform::Songs picked_;
  QString prompt_;
  std::function<void(const platform::Songs&)> didPick_;
  ui::NavigationBar* navBar_ = nullptr;
  platform::Observations library_;
};

/// Shows the title, the artist and the album of a song on a row.
void showSong(VLCellView& cell, const platform::Song& song);

}  // namespace velora::screens
