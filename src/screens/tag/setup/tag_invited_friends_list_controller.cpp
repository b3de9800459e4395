/*
 * Shows the invited runners as an editable table whose content comes from the InviteListDelegate.
 * The rows are a snapshot that makeRows takes from the delegate, first on loading and again after
 * a deletion, so the delegate stays the one source of truth. Avatars that arrive later reach the
 * cells through the reload that the downloader's callback asks for.
 */
#include "screens/tag/setup/tag_invited_friends_list_controller.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/widgets/view_additions.h"
#include "screens/tag/games/game_display.h"
#include "screens/tag/games/tag_challenge_cell_view.h"

namespace velora::screens {
namespace {

using platform::localized;

constexpr QSizeF kPictureSize{40, 40};
constexpr double kPictureRadius = 5;

}  // namespace

TagInvitedFriendsListController::TagInvitedFriendsListController(InviteListDelegate& list)
    : ArrayTableController(localized(u"Invite List"_s), kVLTableStyleMedium), list_(&list) {}

void TagInvitedFriendsListController::viewDidLoad() {
  ArrayTableController::viewDidLoad();
  setRows(makeRows());
  setEditing(false);
  tag::AvatarDownloader::getInstance().addDelegate(*this);
}

DDRows TagInvitedFriendsListController::makeRows() const {
  DDRows rows;
  // The delegate is held weakly; once it is gone the table is simply empty.
  for (const Invitee& person : list_ ? list_->runnersToInvite() : Invitees()) {
    rows.push_back(DDRow::withObject(person));
  }
  return rows;
}

void TagInvitedFriendsListController::setEditing(bool editing) {
  tableView().setEditing(editing);
  // Captures the present state and flips it when tapped: with editing false the button reads Edit
  // and calls setEditing(true), which then puts a Done button in its place.
  const auto toggle = [this, editing] { setEditing(!editing); };
  navigationBar().setRightItem(editing ? ui::BarItem::done(toggle) : ui::BarItem{localized(u"Edit"_s), toggle});
}

VLCellView* TagInvitedFriendsListController::makeCell(const QString& reuseIdentifier) {
  auto* cell = new TagChallengeCellView(reuseIdentifier);
  cell->setOverrideTransitioning(true);
  return cell;
}

void TagInvitedFriendsListController::configureCell(VLCellView& cell, const DDRow& row) {
  ArrayTableController::configureCell(cell, row);
  const Invitee& person = *row.objectAs<Invitee>();
  cell.iconView().setImage(resizedImage(avatarOf(person), kPictureSize));
  cell.iconView().setCornerRadius(kPictureRadius);
  cell.titleLabel().setText(person->bestDisplayNameForFriendList());
}

void TagInvitedFriendsListController::commitDeletion(ui::TableView& table, ui::IndexPath path) {
  if (const DDRow* row = rowAtIndexPath(path); row && list_) {
    // The delegate must drop the runner before makeRows asks it again, and the new rows must be in
    // place before the table deletes its own, or the two row counts would disagree. Replacing the
    // rows also ends the use of row.
    list_->removedPerson(*row->objectAs<Invitee>());
    sections().front().rows = makeRows();
    table.deleteRows({path});
    // The rows that are first and last now take the group's round corners.
    reloadData();
  }
}

}  // namespace velora::screens
