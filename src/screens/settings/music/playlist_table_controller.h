#pragma once

#include "platform/music/song.h"
#include "platform/notification_center.h"
#include "screens/common/table/selection_table_controller.h"

namespace velora::screens {

/// The choice of one of the library's playlists, and whether to shuffle it.
class PlaylistTableController : public SelectionTableController {
public:
  PlaylistTableController();

  QString userDefaultsKey() const override;
  /// The name of an archived playlist; a text stands for itself.
  QString stringForValue(const platform::Value& value) const override;
  void exitToRelevantController() override;

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  std::optional<double> heightForHeader(ui::TableView& /*table*/, int section) override {
    return section == 0 ? 0 : 30;
  }

protected:
  void viewDidLoad() override;

private:
  /// As far as the library has found them; the rows change only when they do.
  void showPlaylists();

  std::optional<std::vector<platform::Playlist>> shownPlaylists_;
  bool showsProgress_ = false;
  platform::Observations library_;
};

}  // namespace velora::screens
