/*
 * Declares a chooser that is the delegate of its tables, of the avatar downloader and of its own
 * friend request. Its state falls into the people on offer, which are reloaded as data arrives,
 * and the ticks, which start from the invite list and are kept apart from it until the user is
 * done. Reloading the people therefore does not disturb the ticks.
 */
#pragma once

#include "screens/tag/setup/invitees.h"
#include "services/tag/avatar_downloader.h"
#include "services/tag/velora_friend_request.h"
#include "ui/shell/screen.h"
#include "ui/table/table_delegate.h"

namespace velora::ui {
class Label;
class TableSearch;
}  // namespace velora::ui

namespace velora::screens {

/// Picks runners from the user's friends and recent opponents. Push it; it pops itself.
class TagVeloraFriendChooser : public ui::Screen,
                               public ui::TableDelegate,
                               public tag::AvatarDownloaderDelegate,
                               private tag::VeloraFriendRequestDelegate {
public:
  /// Those who are on the list start out ticked.
  explicit TagVeloraFriendChooser(InviteListDelegate& list);

  int numberOfSections(ui::TableView& table) override;
  int numberOfRows(ui::TableView& table, int section) override;
  QString titleForHeader(ui::TableView& table, int section) override;
  ui::TableCell* cellForRow(ui::TableView& table, ui::IndexPath path) override;
  void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

  void newAvatarAvailable(const Invitee& /*person*/) override { reloadTables(); }
  void allAvatarsAvailable() override { reloadTables(); }

protected:
  void viewDidLoad() override;

private:
  // The order is that of the sections in the main table, and SectionCount must stay last to equal
  // their number, 3.
  enum Section { InviteAll, Friends, Opponents, SectionCount };

  void gotFriendList() override;
  void friendListDidFail() override;

  void loadPeople();
  Invitees everyone() const;
  bool canInviteAll() const { return std::ssize(recentOpponents_) <= kMaximumInvitees; }
  // The table has to be checked as well, because the single section of the search results is also
  // number 0.
  bool isInviteAll(const ui::TableView& table, int section) const { return &table == table_ && section == InviteAll; }
  const Invitees& peopleIn(const ui::TableView& table, int section) const;
  void handleSearchForTerm(const QString& term);
  void reloadTables();
  void done();
  void leaveAdding(const Invitees& people);

  // Weak, since the list may go away while this screen is open; each later use checks it first.
  platform::WeakRef<InviteListDelegate> list_;
  // The list as it was on opening, kept unchanged so that done can tell who has been unticked.
  const Invitees previouslySelectedPeople_;
  Invitees selectedFriends_;
  Invitees taloFriends_;
  Invitees recentOpponents_;
  Invitees searchResults_;
  // Declared after the lists, so it is destroyed before them.
  tag::VeloraFriendRequest askingForFriends_{*this};
  ui::TableView* table_ = nullptr;
  ui::TableSearch* search_ = nullptr;
  ui::Label* emptyLabel_ = nullptr;
};

}  // namespace velora::screens
