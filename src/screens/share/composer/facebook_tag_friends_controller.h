#pragma once

#include <set>

#include "platform/notification_center.h"
#include "screens/share/composer/friend_lists.h"
#include "ui/shell/screen.h"
#include "ui/table/table_delegate.h"

namespace velora::ui {
class Label;
class Spinner;
class TableSearch;
}  // namespace velora::ui

namespace velora::screens {

/// The list from which the runner picks friends. Present it; it dismisses itself.
class FacebookTagFriendsController : public ui::Screen, public ui::TableDelegate {
public:
  /// On "Done", in the order in which they were chosen.
  std::function<void(const FacebookFriends&)> getTaggedFriends;

  /// Without a list, the screen waits for one.
  void setFriendsArray(std::optional<FacebookFriends> friends);
  void setSelectedFriends(FacebookFriends friends);
  /// Ends the wait for a list that will not come.
  void showLoadingFailed();

  void viewWillAppear(bool animated) override;

  int numberOfSections(ui::TableView& table) override;
  int numberOfRows(ui::TableView& table, int section) override;
  QString titleForHeader(ui::TableView& table, int section) override;
  QStringList indexTitles(ui::TableView& table) override;
  ui::TableCell* cellForRow(ui::TableView& table, ui::IndexPath path) override;
  void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

protected:
  void viewDidLoad() override;

private:
  void addPressed();
  void showFriendsMatching(const QString& text);
  void reloadTables();
  ui::Image pictureAt(const QString& url);

  std::optional<FacebookFriends> friendsArray_;
  FacebookFriends selectedFriends_;
  std::vector<FriendSection> sections_;
  /// Each is asked for once, or an address that gives no picture would be fetched for ever.
  std::set<QString> requestedPictures_;
  ui::TableView* fbTableView_ = nullptr;
  ui::TableSearch* search_ = nullptr;
  ui::Spinner* activityIndicatorView_ = nullptr;
  ui::Label* failureLabel_ = nullptr;
  platform::Observations observations_;
};

}  // namespace velora::screens
