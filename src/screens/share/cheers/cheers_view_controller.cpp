/*
 * Shows a run's cheers in a table under a header with an optional congratulation clip. Loading
 * copies and sorts the cheers once, and the header count, row heights and cells all work from that
 * list. Pictures arrive separately: the end of a download, good or bad, reloads the table, and the
 * cells then look up what is there. The play and pause buttons share one place and are switched
 * according to whether a praise exists and is playing.
 */
#include "screens/share/cheers/cheers_view_controller.h"

#include <QImage>

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/share/cheers/cheer_texts.h"
#include "screens/share/cheers/social_cheer_table_view_cell.h"
#include "services/analytics/page_tracking.h"
#include "services/facebook/cheer_records.h"
#include "services/remote/device_abilities.h"
#include "services/remote/remote_data_downloader.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/controls/spinner.h"
#include "ui/table/table_view.h"
#include "voice/praise/vl_praise.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;
using remote::RemoteDataDownloader;

// The clip button is centred in the band: 12 above, 44 high and 12 below make 68. The count starts
// at 37, just where the title ends (11 + 26).
constexpr double kBandHeight = 68;
constexpr QRectF kTitleFrame{12, 11, 244, 26};
constexpr QRectF kCountFrame{12, 37, 244, 20};
constexpr QRectF kClipButtonFrame{264, 12, 44, 44};

struct Celebrity {
  QString title;
  ui::Image picture;
};

// An unknown or empty talent gets the general title and no picture, and layOutHeader then leaves
// out the image.
Celebrity celebrityForTalent(const QString& talent) {
  if (talent == u"Dario") {
    return {u"Dario Kessel"_s, ui::Image::named(u"dario.jpg"_s)};
  }
  if (talent == u"Mira") {
    return {u"Mira Vantone"_s, ui::Image::named(u"mira.jpg"_s)};
  }
  return {localized(u"Congratulations from Talo"_s), {}};
}

}  // namespace

CheersViewController::CheersViewController(model::Ref<model::Workout> workout)
    : Screen(localized(u"Cheers"_s)), workout_(std::move(workout)) {}

CheersViewController::~CheersViewController() = default;

// The order matters. The header reads both the praise and the number of cheers, showPlaying needs
// the buttons that the header creates, and the table starts where the header ends.
void CheersViewController::viewDidLoad() {
  if (workout_->praiseType.isSet()) {
    praise_ = std::make_unique<voice::VLPraise>(static_cast<voice::PraiseType>(workout_->praiseType()),
                                                workout_->praiseTalent(), workout_);
  }
  std::ranges::copy(workout_->socialCheers(), std::back_inserter(sortedCheers_));
  // Sorts by date, latest first. Being stable, it keeps cheers with the same date in the order in
  // which the workout gave them.
  std::ranges::stable_sort(sortedCheers_, std::greater(), [](const auto& cheer) { return cheer->date(); });
  downloadPictures();

  const double top = layOutHeader();
  showPlaying(false);
  tableView_ = view().add<ui::TableView>(view().bounds().adjusted(0, top, 0, 0));
  tableView_->setObjectName(u"tableView"_s);
  tableView_->setAutoresizing(ui::Flexible::Size);
  tableView_->setAllowsSelection(false);
  tableView_->setDelegate(this);
}

// The picture's height moves the band down. A picture 200 high puts the band at 200 and the table
// at 268; without one the band starts at 0 and the table at 68.
double CheersViewController::layOutHeader() {
  const auto [title, picture] = celebrityForTalent(praise_ ? praise_->talent() : QString());
  const double top = picture ? picture.height() : 0;
  if (picture) {
    view().add<ui::ImageView>({{}, picture.size()}, picture)->setObjectName(u"celebrityImage"_s);
  }
  ui::View* band = view().add({0, top, theme::kScreenWidth, kBandHeight});
  band->setBackgroundColor(theme::kRaisedSurface);
  const auto addLabel = [band](const QString& name, const QRectF& frame, const QString& text, const QFont& font) {
    auto* label = band->add<ui::Label>(frame, text, font);
    label->setObjectName(name);
    label->setShrinksToFit(theme::kCaptionFontSize);
    return label;
  };
  addLabel(u"celebrityTitle"_s, kTitleFrame, title, theme::boldFont(theme::kTitleFontSize));
  addLabel(u"cheerCountLabel"_s, kCountFrame, cheerCountText(sortedCheers_.size()), theme::font(theme::kDetailFontSize))
      ->setTextColor(theme::kSecondaryText);

  praisePlayButton_ = band->add<ui::Button>(kClipButtonFrame, ui::Image::named(u"cheers_play"_s), localized(u"Play"_s),
                                            [this] { praisePlayButtonPressed(); });
  praisePlayButton_->setObjectName(u"praisePlayButton"_s);
  praisePauseButton_ = band->add<ui::Button>(kClipButtonFrame, ui::Image::named(u"cheers_pause"_s),
                                             localized(u"Pause"_s), [this] { praisePauseButtonPressed(); });
  praisePauseButton_->setObjectName(u"praisePauseButton"_s);
  return top + kBandHeight;
}

void CheersViewController::downloadPictures() {
  // On a later turn, when the downloader has let go of the file.
  const auto reload = [this] { reload_.startOnce(0, [this] { tableView_->reloadData(); }); };
  // The observers are in place before the first request, so no result can be missed. Failures
  // reload too, so that a cell can stop its spinner and keep the generic picture.
  observations_.add(remote::kDidDownloadFile, reload);
  observations_.add(remote::kDidNotDownloadFile, reload);
  if (!remote::connectedToInternet()) {
    return;
  }
  // Cached ones too: a friend may have changed their picture.
  for (const auto& cheer : sortedCheers_) {
    RemoteDataDownloader::sharedDownloader().downloadFile(cheer->remoteAvatarPath());
  }
}

void CheersViewController::viewWillAppear(bool /*animated*/) {
  analytics::trackPageName(u"summary>cheers"_s);
}

// Keeps the clip from playing on after the screen is left. The test is needed because the pause
// handler uses praise_ without checking it.
void CheersViewController::viewWillDisappear(bool /*animated*/) {
  if (praise_) {
    praisePauseButtonPressed();
  }
}

int CheersViewController::numberOfRows(ui::TableView& /*table*/, int /*section*/) {
  return static_cast<int>(sortedCheers_.size());
}

// Measures each message once. The row number can serve as key because sortedCheers_ doesn't change
// after loading; anything that reorders or extends it must also clear this cache. Picture reloads
// don't affect the heights.
double CheersViewController::heightForRow(ui::TableView& /*table*/, ui::IndexPath path) {
  const auto [entry, isNew] = rowHeightsCache_.try_emplace(path.row);
  if (isNew) {
    entry->second = SocialCheerTableViewCell::heightForMessage(facebook::sourceSpecificText(*sortedCheers_[path.row]));
  }
  return entry->second;
}

// A dequeued cell still holds another cheer's contents, so everything that varies is set again for
// each row, including the absence of a like or a picture.
ui::TableCell* CheersViewController::cellForRow(ui::TableView& table, ui::IndexPath path) {
  auto* cell = table.dequeueCell<SocialCheerTableViewCell>(SocialCheerTableViewCell::kReuseIdentifier);
  if (!cell) {
    cell = new SocialCheerTableViewCell;
  }
  const model::SocialCheer& cheer = *sortedCheers_[path.row];
  cell->setIsLike(cheer.cheerType() == model::CheerType::Like);
  cell->nameLabel().setText(cheer.name());
  cell->setMessage(facebook::sourceSpecificText(cheer));
  cell->timeLabel().setText(cheerTimeText(cheer.date()));

  const QImage picture = RemoteDataDownloader::imageForURLString(cheer.remoteAvatarPath());
  cell->profileImageView().setImage(picture.isNull() ? ui::Image::named(u"genericTaloAvatar"_s) : ui::Image(picture));
  // The spinner turns only while a missing picture is being fetched. A failed or never started
  // download leaves the generic picture alone.
  cell->profileActivityIndicator().setAnimating(
      picture.isNull() && RemoteDataDownloader::fileDownloadingForURLString(cheer.remoteAvatarPath()));
  return cell;
}

// Reached only with a praise, since showPlaying hides both buttons without one. The result of
// starting decides which button shows, and the callback brings the play button back.
void CheersViewController::praisePlayButtonPressed() {
  showPlaying(praise_->playWithDelegate([this] { showPlaying(false); }));
}

void CheersViewController::praisePauseButtonPressed() {
  praise_->pause();
  showPlaying(false);
}

// Without a praise both buttons are hidden; with one, exactly one of them shows.
void CheersViewController::showPlaying(bool playing) {
  praisePlayButton_->setVisible(praise_ && !playing);
  praisePauseButton_->setVisible(praise_ && playing);
}

}  // namespace velora::screens
