/*
 * Lists friends in lettered sections, lets the runner tick them, and hands the ticked ones to
 * getTaggedFriends on Done. The main table and the search results share this delegate and the one
 * sections_ vector, which showFriendsMatching rebuilds from friendsArray_ whenever the list or the
 * search text changes. The selection is kept apart from the sections, so filtering does not lose
 * it. Pictures load in the background, and a finished download reloads both tables.
 */
#include "screens/share/composer/facebook_tag_friends_controller.h"

#include <QImage>

#include "platform/localization.h"
#include "platform/text.h"
#include "services/remote/remote_data_downloader.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/controls/spinner.h"
#include "ui/shell/navigation_bar.h"
#include "ui/table/table_cell.h"
#include "ui/table/table_search.h"
#include "ui/table/table_view.h"
#include "ui/text/text_field.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;
using remote::RemoteDataDownloader;

// The spinner is centred on this frame too, as the spinner and the failure text take turns in one
// place.
constexpr QRectF kFailureFrame{24, 200, 272, 60};

// The name and picture are created by the member initialisers, which run before the constructor's
// body, so the body can already use them.
class FriendCell : public ui::TableCell {
public:
  static inline const QString kReuseIdentifier = u"Cell"_s;

  FriendCell() : TableCell(ui::CellStyle::Default, kReuseIdentifier) {
    name->setObjectName(u"friendName"_s);
    name->setShrinksToFit(theme::kCaptionFontSize);
  }

  // Clear of the checkmark and of the index of letters, as in the list of contacts to invite to Tag.
  ui::Label* const name = contentView()->add<ui::Label>({44, 0, 216, 44}, QString(), theme::boldFont(14));
  ui::ImageView* const picture =
      contentView()->add<ui::ImageView>({7, 7, 30, 30}, ui::Image(), ui::ContentMode::AspectFill);
};

}  // namespace

void FacebookTagFriendsController::viewDidLoad() {
  auto* bar =
      view().add<ui::NavigationBar>({0, 0, theme::kScreenWidth, theme::kNavigationBarHeight}, localized(u"Friends"_s));
  bar->setObjectName(u"navBar"_s);
  bar->setLeftItem(ui::BarItem::cancel([this] { dismiss(); }));
  bar->setRightItem(ui::BarItem::done([this] { addPressed(); }));

  fbTableView_ = view().add<ui::TableView>(view().bounds().adjusted(0, theme::kNavigationBarHeight, 0, 0));
  fbTableView_->setObjectName(u"fbTableView"_s);
  fbTableView_->setAutoresizing(ui::Flexible::Size);
  fbTableView_->setRowHeight(theme::kTouchSize);
  fbTableView_->setDelegate(this);
  search_ = ui::TableSearch::attachTo(*fbTableView_, this);
  search_->field()->setKeyboardType(ui::KeyboardType::Ascii);
  search_->resultsTable()->setRowHeight(theme::kTouchSize);
  search_->onTextChange = [this](const QString& text) { showFriendsMatching(text); };
  // Empty text matches everybody, so this brings back the whole list.
  search_->onEnd = [this] { showFriendsMatching({}); };

  activityIndicatorView_ = new ui::Spinner(ui::SpinnerStyle::LargeWhite);
  activityIndicatorView_->setObjectName(u"activityIndicatorView"_s);
  view().addSubview(activityIndicatorView_);
  activityIndicatorView_->setCenter(kFailureFrame.center());
  activityIndicatorView_->startAnimating();
  failureLabel_ = view().add<ui::Label>(kFailureFrame, localized(u"Your friends could not be loaded."_s), theme::font(),
                                        theme::kSecondaryText);
  failureLabel_->setAlignment(Qt::AlignCenter);
  failureLabel_->setNumberOfLines(0);
  failureLabel_->hide();

  observations_.add(remote::kDidDownloadFile, [this] { reloadTables(); });
}

// The same controller can be presented again, so a search left over from the last showing is
// ended.
void FacebookTagFriendsController::viewWillAppear(bool /*animated*/) {
  search_->setActive(false, false);
}

void FacebookTagFriendsController::setFriendsArray(std::optional<FacebookFriends> friends) {
  // Makes sure the view is loaded, because the presenter may call this early and the pointers
  // below are set in viewDidLoad.
  view();
  friendsArray_ = std::move(friends);
  // An empty list counts as an answer and stops the spinner; only a missing one keeps it turning.
  activityIndicatorView_->setAnimating(!friendsArray_);
  failureLabel_->hide();
  // Uses the current search text, so a list that arrives in the middle of a search is shown
  // filtered.
  showFriendsMatching(search_->text());
}

void FacebookTagFriendsController::setSelectedFriends(FacebookFriends friends) {
  view();
  selectedFriends_ = std::move(friends);
  reloadTables();
}

void FacebookTagFriendsController::showLoadingFailed() {
  view();
  activityIndicatorView_->stopAnimating();
  // A failure is not shown over a list that is already there.
  failureLabel_->setVisible(!friendsArray_);
}

void FacebookTagFriendsController::addPressed() {
  if (getTaggedFriends) {
    getTaggedFriends(selectedFriends_);
  }
  dismiss();
}

void FacebookTagFriendsController::showFriendsMatching(const QString& text) {
  sections_ = sectionsForFriends(friendsArray_ ? friendsMatching(*friendsArray_, text) : FacebookFriends());
  reloadTables();
}

// Must follow each change of sections_, because the tables' row and section counts are taken from
// it.
void FacebookTagFriendsController::reloadTables() {
  fbTableView_->reloadData();
  search_->resultsTable()->reloadData();
}

int FacebookTagFriendsController::numberOfSections(ui::TableView& /*table*/) {
  return static_cast<int>(sections_.size());
}

int FacebookTagFriendsController::numberOfRows(ui::TableView& /*table*/, int section) {
  return static_cast<int>(sections_[section].friends.size());
}

QString FacebookTagFriendsController::titleForHeader(ui::TableView& /*table*/, int section) {
  return sections_[section].name;
}

// One title for each section, in the same order, so that a position in the index is also a section
// number.
QStringList FacebookTagFriendsController::indexTitles(ui::TableView& /*table*/) {
  QStringList names;
  std::ranges::transform(sections_, std::back_inserter(names), &FriendSection::name);
  return names;
}

// A reused cell still shows its last friend, so the name, picture and accessory are all set again,
// including None for a friend who is not ticked.
ui::TableCell* FacebookTagFriendsController::cellForRow(ui::TableView& table, ui::IndexPath path) {
  auto* cell = table.dequeueCell<FriendCell>(FriendCell::kReuseIdentifier);
  if (!cell) {
    cell = new FriendCell;
  }
  const facebook::FacebookFriend& person = sections_[path.section].friends[path.row];
  cell->name->setText(person.name);
  cell->picture->setImage(pictureAt(person.fbImage));
  cell->setAccessory(std::ranges::count(selectedFriends_, person) > 0 ? ui::Accessory::Checkmark : ui::Accessory::None);
  return cell;
}

// Returns at once, with the avatar if the picture is not cached yet. The insert succeeds only for
// a new address, so the reloads that follow each download do not request it again.
ui::Image FacebookTagFriendsController::pictureAt(const QString& url) {
  if (const QImage cached = RemoteDataDownloader::imageForURLString(url); !cached.isNull()) {
    return ui::Image(cached);
  }
  if (requestedPictures_.insert(url).second) {
    RemoteDataDownloader::sharedDownloader().downloadFile(url);
  }
  return ui::Image::named(u"genericTaloAvatar"_s);
}

void FacebookTagFriendsController::didSelectRow(ui::TableView& table, ui::IndexPath path) {
  const facebook::FacebookFriend& person = sections_[path.section].friends[path.row];
  // Erasing reports how many entries went; zero means the friend was not ticked and is now added
  // at the end. Ticking A and B, then A twice more, leaves B, A.
  if (std::erase(selectedFriends_, person) == 0) {
    selectedFriends_.push_back(person);
  }
  table.deselectRow(path, false);
  // Redraws the checkmark in the tapped table only; the main table catches up when the search ends
  // and both are reloaded.
  table.reloadRows({path}, false);
}

}  // namespace velora::screens
