/*
 * Lets the runner choose a music mode and leads to the playlist and BoostSongs screens. The mode
 * rows store a number through the selection base class, while the BoostSongs row carries a
 * settings key and is handled apart. Before the screen appears, the stored mode is checked against
 * the library, and it is checked again as the library changes. The static methods serve the
 * BoostSongs screen, which uses them to get a picker and to save its list.
 */
#include "screens/settings/music/music_table_controller.h"

#include "model/format/setting_names.h"
#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/music/music_archive.h"
#include "platform/music/music_library.h"
#include "platform/text.h"
#include "screens/routes.h"
#include "screens/settings/music/boostsongs_controller.h"
#include "screens/settings/music/ipod_error_alert.h"
#include "screens/settings/music/playlist_table_controller.h"
#include "screens/settings/music/song_picker_controller.h"
#include "services/analytics/page_tracking.h"
#include "services/music/stored_music.h"

namespace velora::screens {

using model::kUDBoostsongs;
using model::kUDBoostsongTitle;
using model::VLMusicMode;
using platform::localized;
using platform::UserDefaults;

MusicTableController::MusicTableController() : SelectionTableController(localized(u"Music"_s), kVLTableStyleMedium) {}

// Returns null after showing an alert, so callers must test the result but need not report the
// failure. Two cases lead there: no library at all, and an exception while the picker is being
// built.
ui::ScreenPtr MusicTableController::boostsongPicker(std::function<void(const platform::Songs&)> didPick) {
  platform::MusicLibrary* library = platform::MusicLibrary::sharedOrNull();
  if (!library) {
    showIPodErrorAlert(localized(u"setting up the boostsong picker"_s));
    return nullptr;
  }
  try {
    return std::make_shared<SongPickerController>(localized(u"Choose a song to power your runs"_s), std::move(didPick));
  } catch (const std::exception&) {
    showIPodErrorAlert(localized(u"retrieving your music library"_s));
    return nullptr;
  }
}

// Writes the songs and their title together, because the music screen shows the title without
// opening the archive. Three songs give "3 songs"; no list removes the archive and gives "(none
// selected)". An empty list would still be archived, as "0 songs", so callers with nothing left
// pass no list.
void MusicTableController::saveBoostsongs(const std::optional<platform::Songs>& songs) {
  UserDefaults& defaults = UserDefaults::standard();
  if (songs) {
    defaults.set(kUDBoostsongs, platform::archiveSongs(*songs));
    defaults.set(kUDBoostsongTitle, platform::stringWithFormat(localized(u"%d songs"_s), songs->size()));
  } else {
    defaults.remove(kUDBoostsongs);
    defaults.set(kUDBoostsongTitle, localized(u"(none selected)"_s));
  }
}

void MusicTableController::toggleSimulatorBoostsong() {
  const QString placeholder = u"SIM BOOSTSONG"_s;
  UserDefaults& defaults = UserDefaults::standard();
  // The title doubles as the on/off mark: if it is the placeholder, the entry is cleared,
  // otherwise it is set, replacing whatever songs were stored.
  if (defaults.text(kUDBoostsongTitle) == placeholder) {
    saveBoostsongs(std::nullopt);
  } else {
    defaults.set(kUDBoostsongs, QByteArray());
    defaults.set(kUDBoostsongTitle, placeholder);
  }
}

void MusicTableController::insertBackgroundView() {
  // Index 0 puts the picture behind the other subviews.
  view().insertSubview(new ui::ImageView(ui::Image::named(u"background-320x480"_s)), 0);
}

QString MusicTableController::userDefaultsKey() const {
  return model::kUDMusicMode;
}

QString MusicTableController::stringForValue(const platform::Value& mode) const {
  return model::stringForVLMusicMode(static_cast<VLMusicMode>(mode.toInt()));
}

ui::Image MusicTableController::imageForValue(const platform::Value& mode) const {
  // Mode 0 gets the "off" icon and every other mode the "on" icon.
  return ui::Image::named(mode.toInt() != 0 ? u"music_icon_on"_s : u"music_icon_off"_s);
}

QString MusicTableController::currentValueString() const {
  // In playlist mode the name of the chosen playlist says more than the mode's own name, so the
  // stored title is shown instead.
  return model::currentMusicMode() == VLMusicMode::Playlist ? UserDefaults::standard().text(model::kUDPlaylistTitle)
                                                            : SelectionTableController::currentValueString();
}

void MusicTableController::viewDidLoad() {
  SelectionTableController::viewDidLoad();
  setSections({
      {localized(u"What music do you want to run to?"_s),
       {DDRow::withValue(VLMusicMode::Playlist, ScreenClass::of<PlaylistTableController>()),
        DDRow::withValue(VLMusicMode::Shuffle), DDRow::withValue(VLMusicMode::NowPlaying),
        DDRow::withValue(VLMusicMode::NoMusic)}},
      {localized(u"Set BoostSongs for an extra boost"_s),
       {DDRow::withValue(kUDBoostsongTitle, ScreenClass::of<BoostsongsController>())}},
  });
}

void MusicTableController::viewWillAppear(bool animated) {
  // First, so that the mark stands on the mode that will play.
  music::correctUserDefaultPlaylistMode();
  // Not beneath the playlist choice, where the mode already says "Playlist" before one is picked.
  music::followLibrary(library_, [this] {
    // The table is reloaded only if the check changed the stored mode. The selection is read from
    // the settings again first, as otherwise the mark would stay on the old mode.
    if (isShowing() && music::correctUserDefaultPlaylistMode()) {
      setSelectionValue(storedValue());
      reloadData();
    }
  });
  SelectionTableController::viewWillAppear(animated);
}

void MusicTableController::viewDidAppear(bool /*animated*/) {
  // The same screen is opened before and during a run, and the two are tracked under different
  // names.
  analytics::trackPageName(Routes::shared().inRun() ? u"in_run>change_music"_s : u"run_setup>music"_s);
}

void MusicTableController::didSelectRow(ui::TableView& table, ui::IndexPath path) {
  // Passed on to the base class, this row would be treated as a choice of mode. It is deselected
  // at once, since it opens a modal screen and takes no mark.
  if (const DDRow* row = rowAtIndexPath(path); row && row->is(kUDBoostsongTitle)) {
    table.deselectRow(path);
    present(std::make_shared<BoostsongsController>());
  } else {
    SelectionTableController::didSelectRow(table, path);
  }
}

void MusicTableController::configureCell(VLCellView& cell, const DDRow& row) {
  SelectionTableController::configureCell(cell, row);
  // Runs after the base class has set up the cell, so that the current value is put on top of
  // that.
  showCurrentValue(cell, row);
}

}  // namespace velora::screens
