/*
 * Lists the library's playlists below a shuffle switch and redraws while a scan is still finding
 * them. viewDidLoad, viewWillAppear and the library's observer all end in showPlaylists, which
 * compares what the library knows with what is on show before it touches the table. The name of
 * the choice is stored on the way out, and the stored playlist mode is corrected as the screen
 * disappears.
 */
#include "screens/settings/music/playlist_table_controller.h"

#include "platform/localization.h"
#include "platform/music/music_library.h"
#include "platform/text.h"
#include "screens/settings/music/library_progress.h"
#include "services/music/stored_music.h"

namespace velora::screens {

using platform::localized;

PlaylistTableController::PlaylistTableController()
    : SelectionTableController(localized(u"Playlists"_s), kVLTableStyleMedium) {}

QString PlaylistTableController::userDefaultsKey() const {
  return model::kUDPlaylist;
}

QString PlaylistTableController::stringForValue(const platform::Value& value) const {
  if (value.isText()) {
    return value.toText();
  }
  // Data that yields no playlist gives a null string, not an error.
  const std::optional<platform::Playlist> playlist = music::playlistForData(value.toData());
  return playlist ? playlist->name : QString();
}

void PlaylistTableController::viewDidLoad() {
  SelectionTableController::viewDidLoad();
  showPlaylists();
}

void PlaylistTableController::viewWillAppear(bool animated) {
  music::followLibrary(library_, [this] { showPlaylists(); });
  // The library may have found more since viewDidLoad or the last appearance.
  showPlaylists();
  SelectionTableController::viewWillAppear(animated);
}

void PlaylistTableController::showPlaylists() {
  const platform::MusicLibrary& library = platform::MusicLibrary::shared();
  const bool isLooking = !library.scanProgress().listed;
  // shownPlaylists_ starts without a value, which differs even from an empty list, so the first
  // call gets past this check and builds the table.
  if (shownPlaylists_ == library.knownPlaylists() && showsProgress_ == isLooking) {
    return;
  }
  shownPlaylists_ = library.knownPlaylists();
  showsProgress_ = isLooking;
  DDRows playlists;
  for (const platform::Playlist& playlist : *shownPlaylists_) {
    playlists.push_back(DDRow::withValue(music::dataForPlaylist(playlist)));
  }
  // None found yet is not none there.
  const QString header =
      playlists.empty() && !isLooking ? u"No playlists available"_s : u"Pick a playlist to power your runs"_s;
  setSections({{.rows = {DDRow::withBool(localized(u"Shuffle Playlist songs"_s), model::kUDShufflePlaylist)}},
               {localized(header), std::move(playlists)}});
  // `listed` decides here, whereas the song picker keeps its progress until `finished`.
  tableView().setFooterView(isLooking ? makeLibraryProgress(library.scanProgress()) : nullptr);
}

void PlaylistTableController::exitToRelevantController() {
  // Before leaving, because the screen that comes back shows it.
  platform::UserDefaults::standard().set(model::kUDPlaylistTitle, currentValueString());
  SelectionTableController::exitToRelevantController();
}

void PlaylistTableController::viewWillDisappear(bool /*animated*/) {
  music::correctUserDefaultPlaylistMode();
}

}  // namespace velora::screens
