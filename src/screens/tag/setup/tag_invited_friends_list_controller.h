#pragma once

#include "screens/common/table/array_table_controller.h"
#include "screens/tag/setup/invitees.h"
#include "services/tag/avatar_downloader.h"

namespace velora::screens {

/// The runners picked so far for a new game, any of whom can be removed again.
class TagInvitedFriendsListController : public ArrayTableController, public tag::AvatarDownloaderDelegate {
public:
  explicit TagInvitedFriendsListController(InviteListDelegate& list);

  bool canDeleteRow(ui::TableView& /*table*/, ui::IndexPath /*path*/) override { return true; }
  void commitDeletion(ui::TableView& table, ui::IndexPath path) override;
  bool shouldSelectRow(ui::TableView& /*table*/, ui::IndexPath /*path*/) override { return false; }

  void newAvatarAvailable(const Invitee& /*person*/) override {}
  void allAvatarsAvailable() override { reloadData(); }

protected:
  void viewDidLoad() override;
  VLCellView* makeCell(const QString& reuseIdentifier) override;
  void configureCell(VLCellView& cell, const DDRow& row) override;

private:
  DDRows makeRows() const;
  void setEditing(bool editing);

  platform::WeakRef<InviteListDelegate> list_;
};

}  // namespace velora::screens
