/*
 * Shows the known songs that match the search text and collects the marked ones until Done hands
 * them to the callback. Loading, appearing, typing and news from the library all lead to
 * showSongsMatching, which filters songs_ into fresh rows and chooses the footer. The marks live
 * in picked_, apart from the rows, so a song that the search hides stays marked.
 */
#include "screens/settings/music/song_picker_controller.h"

#include "platform/localization.h"
#include "platform/music/music_library.h"
#include "platform/text.h"
#include "screens/settings/music/library_progress.h"
#include "services/music/stored_music.h"
#include "ui/controls/button.h"
#include "ui/table/search_bar.h"
#include "ui/text/text_field.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;
using platform::Song;

// The prompt, the search field and the table are stacked by bottom(), which for a QRectF is
// exactly y + height, so they meet without a gap.
constexpr QRectF kPromptFrame{0, theme::kNavigationBarHeight, theme::kScreenWidth, 32};
constexpr QRectF kSearchFrame{0, kPromptFrame.bottom(), theme::kScreenWidth, theme::kTouchSize};
constexpr double kRowHeight = 50;
constexpr double kRemarkHeight = 120;

// The text has to occur whole within one tag, in any case. An empty text is contained in any
// string, so it matches all songs.
bool matches(const Song& song, const QString& text) {
  return std::ranges::any_of(std::array{song.title, song.artist, song.album},
                             [&](const QString& tag) { return tag.contains(text, Qt::CaseInsensitive); });
}

}  // namespace

void showSong(VLCellView& cell, const Song& song) {
  QStringList credits{song.artist, song.album};
  // Without this, a song with an artist but no album would end in a dangling separator.
  credits.removeAll(QString());
  cell.titleLabel().setText(song.title);
  cell.subtitleLabel().setText(credits.join(u" · "));
  cell.subtitleLabel().setNumberOfLines(1);
}

SongPickerController::SongPickerController(QString prompt, std::function<void(const platform::Songs&)> didPick)
    : SettingsTableController(localized(u"Songs"_s)),
      songs_(platform::MusicLibrary::shared().knownSongs()),
      prompt_(std::move(prompt)),
      didPick_(std::move(didPick)) {}

void SongPickerController::viewWillAppear(bool animated) {
  SettingsTableController::viewWillAppear(animated);
  music::followLibrary(library_, [this] {
    // Takes a new copy of the songs but keeps the search text, so a growing library does not
    // disturb a search.
    songs_ = platform::MusicLibrary::shared().knownSongs();
    showSongsMatching(search_->text().trimmed());
  });
  showSongsMatching(search_->text().trimmed());
}

void SongPickerController::viewDidLoad() {
  SettingsTableController::viewDidLoad();
  navBar_ = &addTitleBar([this] { done(); });
  navBar_->setLeftItem(ui::BarItem::cancel([this] { dismiss(); }));
  // Nothing is marked yet; didSelect enables the button.
  navBar_->rightButton()->setEnabled(false);

  view().add<ui::Label>(kPromptFrame, prompt_, theme::boldFont(theme::kDetailFontSize))->setAlignment(Qt::AlignCenter);
  search_ = view().add<ui::SearchBar>(kSearchFrame)->field();
  search_->onChange = [this] { showSongsMatching(search_->text().trimmed()); };
  tableView().setFrame(view().bounds().adjusted(0, kSearchFrame.bottom(), 0, 0));
  tableView().setRowHeight(kRowHeight);
  showSongsMatching({});
}

void SongPickerController::showSongsMatching(const QString& text) {
  DDRows rows;
  for (const Song& song : songs_) {
    if (matches(song, text)) {
      rows.push_back(DDRow::withObject(song, song.title));
    }
  }
  const platform::MusicScanProgress& progress = platform::MusicLibrary::shared().scanProgress();
  // An empty library and a search without a match get different remarks, shown once the scan has
  // finished.
  const QString remark = songs_.empty() ? u"There are no songs in your music folder."_s : u"No Results"_s;
  if (!progress.finished) {
    // Whatever is missing may yet come.
    tableView().setFooterView(makeLibraryProgress(progress));
  } else {
    tableView().setFooterView(rows.empty() ? makeFootnote(localized(remark), kRemarkHeight) : nullptr);
  }
  setRows(std::move(rows));
}

void SongPickerController::configureCell(VLCellView& cell, const DDRow& row) {
  SettingsTableController::configureCell(cell, row);
  const Song& song = *row.objectAs<Song>();
  showSong(cell, song);
  cell.setMark(std::ranges::count(picked_, song) > 0 ? RowMark::Checkmark : RowMark::None);
}

void SongPickerController::didSelect(const DDRow& row) {
  const Song& song = *row.objectAs<Song>();
  // Erasing tells whether the song was marked: a count of 0 means it was not, so it is added at
  // the end. Marking A and B, then tapping A twice, leaves B, A.
  if (std::erase(picked_, song) == 0) {
    picked_.push_back(song);
  }
  navBar_->rightButton()->setEnabled(!picked_.empty());
  reloadData();
}

void SongPickerController::done() {
  // Done is enabled only while picked_ holds something, which keeps the promise of at least one
  // song.
  didPick_(picked_);
  dismiss();
}

}  // namespace velora::screens
