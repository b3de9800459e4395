/*
 * Shows the stored BoostSongs and lets the runner add, delete or clear them. The stored list is
 * the one source of truth: each change is saved first, and the rows, button states and count are
 * then rebuilt from it. Adding goes through a modal picker that hands its songs back to a
 * callback. An empty list brings up a panel with a second add button in the table's place.
 */
#include "screens/settings/music/boostsongs_controller.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/settings/music/music_table_controller.h"
#include "screens/settings/music/song_picker_controller.h"
#include "services/analytics/page_tracking.h"
#include "services/music/stored_music.h"
#include "ui/controls/button.h"
#include "ui/dialogs/action_sheet.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;
using platform::Song;
using platform::Songs;
using ui::ButtonStyle;

constexpr double kToolbarHeight = 80;
constexpr QRectF kFirstButtonFrame{9, 28, 94, theme::kTouchSize};
// With buttons 94 wide this leaves gaps of 10: the three start at 9, 113 and 217.
constexpr double kButtonPitch = 104;

// No songs give an empty text, because the empty panel already speaks for that case; one song gets
// the singular.
QString songCountText(size_t count) {
  return count == 0 ? QString()
                    : platform::stringWithFormat(localized(count == 1 ? u"%d song"_s : u"%d songs"_s), count);
}

}  // namespace

// Order is kept and the first occurrence wins: picking B, C, B when A, B are present gives B, C,
// A. Each song is compared with all those kept so far, so the time grows with the square of the
// length.
Songs appendCollection(const Songs& picked, const Songs& present) {
  Songs all;
  for (const Songs* songs : {&picked, &present}) {
    for (const Song& song : *songs) {
      if (std::ranges::count(all, song) == 0) {
        all.push_back(song);
      }
    }
  }
  return all;
}

BoostsongsController::BoostsongsController() : SettingsTableController(localized(u"BoostSongs"_s)) {}

QString BoostsongsController::currentValueString() const {
  return platform::stringWithFormat(localized(u"%d songs"_s), music::userDefaultBoostsongs().size());
}

void BoostsongsController::viewDidLoad() {
  SettingsTableController::viewDidLoad();
  addTitleBar([this] { dismiss(); });
  // Comes before the panel and the toolbar are added, since both take their place from the table's
  // shortened frame. `buildRows` has to follow them, because it sets their controls.
  tableView().setFrame(tableView().frame().adjusted(0, 0, 0, -kToolbarHeight));
  tableView().setAllowsSelection(false);
  addBackgroundButton();
  addToolbar();
  buildRows();
  reloadData();
}

void BoostsongsController::addBackgroundButton() {
  // Has the same frame as the table, so it covers the table but not the toolbar. `buildRows`
  // decides whether it shows.
  emptyView_ = view().add(tableView().frame());
  emptyView_->add<ui::ImageView>({100, 70, 120, 120}, ui::Image::named(u"boostsongs_empty"_s));
  emptyView_
      ->add<ui::Button>({24, 214, 272, 50}, localized(u"Add your favorite BoostSongs"_s), ButtonStyle::Normal,
                        [this] { addBoostsong(); })
      ->setObjectName(u"backgroundButton"_s);
}

void BoostsongsController::addToolbar() {
  ui::View* toolbar = view().add({0, tableView().frame().bottom(), theme::kScreenWidth, kToolbarHeight});
  toolbar->setBackgroundColor(theme::kSurface);
  songCountLabel_ = toolbar->add<ui::Label>({0, 2, theme::kScreenWidth, 24}, QString(),
                                            theme::font(theme::kDetailFontSize), theme::kSecondaryText);
  songCountLabel_->setAlignment(Qt::AlignCenter);
  toolbar->add<ui::Button>(kFirstButtonFrame, localized(u"Add"_s), ButtonStyle::Primary, [this] { addBoostsong(); });
  // One button switches editing both on and off, depending on the table's present state; its
  // selected look is set in `setEditing`.
  editButton_ = toolbar->add<ui::Button>(kFirstButtonFrame.translated(kButtonPitch, 0), localized(u"Edit"_s),
                                         ButtonStyle::Normal, [this] { setEditing(!tableView().isEditing()); });
  editButton_->setTitleColor(theme::kAccent, ui::ButtonState::Selected);
  clearButton_ = toolbar->add<ui::Button>(kFirstButtonFrame.translated(2 * kButtonPitch, 0), localized(u"Clear"_s),
                                          ButtonStyle::Destructive, [this] { clearAllBoostsongs(); });
}

void BoostsongsController::buildRows() {
  // Refills the first section, which must already exist. A row's position equals the song's
  // position in the stored list, and `commitDeletion` relies on that.
  DDRows& rows = sections().front().rows;
  rows.clear();
  for (const Song& song : music::userDefaultBoostsongs()) {
    rows.push_back(DDRow::withObject(song, song.title));
  }
  emptyView_->setVisible(rows.empty());
  editButton_->setEnabled(!rows.empty());
  clearButton_->setEnabled(!rows.empty());
  songCountLabel_->setText(songCountText(rows.size()));
}

// Saving comes first because `buildRows` reads the stored list, not the argument. Passing no list
// at all clears the stored songs. Editing ends in either case.
void BoostsongsController::replaceSongs(const std::optional<Songs>& songs) {
  MusicTableController::saveBoostsongs(songs);
  buildRows();
  reloadData();
  setEditing(false);
}

void BoostsongsController::configureCell(VLCellView& cell, const DDRow& row) {
  SettingsTableController::configureCell(cell, row);
  // Each row here is made by `buildRows` with a song as its object, so the pointer can be
  // dereferenced without a check.
  showSong(cell, *row.objectAs<Song>());
}

void BoostsongsController::addBoostsong() {
  // The stored songs are read when the pick arrives, not when the picker opens. New picks go in
  // front, and a song picked again moves up there instead of appearing twice. The guard ties the
  // callback to this screen's lifetime.
  const auto didPick = lifetime().guard(
      [this](const Songs& picked) { replaceSongs(appendCollection(picked, music::userDefaultBoostsongs())); });
  // No picker comes back when the music library fails; an alert has then been shown already. The
  // page is tracked either way.
  if (ui::ScreenPtr picker = MusicTableController::boostsongPicker(didPick)) {
    present(std::move(picker));
  }
  analytics::trackPageName(u"boostsong>add"_s);
}

// Keeps the button's selected look in step with the table, so editing should be switched through
// here and not on the table directly.
void BoostsongsController::setEditing(bool editing) {
  tableView().setEditing(editing);
  editButton_->setSelected(editing);
}

void BoostsongsController::commitDeletion(ui::TableView& table, ui::IndexPath path) {
  Songs songs = music::userDefaultBoostsongs();
  // A row beyond the stored list, which may have become shorter meanwhile, is ignored.
  if (path.row >= std::ssize(songs)) {
    return;
  }
  songs.erase(songs.begin() + path.row);
  // Removing the last song takes the full route, which deletes the stored entry, shows the empty
  // panel and ends editing. Otherwise the table stays in editing mode.
  if (songs.empty()) {
    replaceSongs(std::nullopt);
  } else {
    MusicTableController::saveBoostsongs(songs);
    // The rows must be down to the new number before the table is told: deleting row 1 of A, B, C
    // leaves A, C, and only then is that one row animated away.
    buildRows();
    table.deleteRows({path});
    // The row that is now first or last needs its round corners.
    delayedReload_.startOnce(theme::kTransitionSec, [this] { reloadData(); });
  }
  analytics::trackPageName(u"boostsong>delete"_s);
}

void BoostsongsController::clearAllBoostsongs() {
  ui::showActionSheet({.title = localized(u"Are you sure you want to clear all boostsongs?"_s),
                       .destructiveTitle = localized(u"Clear All"_s),
                       .cancelTitle = localized(u"Cancel"_s)},
                      lifetime(), [this](int button) {
                        if (button == 0) {
                          // Storing no list, rather than an empty one, also sets the title to
                          // "(none selected)" instead of "0 songs".
                          replaceSongs(std::nullopt);
                          analytics::trackPageName(u"boostsong>clear"_s);
                        }
                      });
}

}  // namespace velora::screens
