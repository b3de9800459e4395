#pragma once

#include "platform/notification_center.h"
#include "screens/common/table/refreshable_table_controller.h"
#include "screens/history/list/personal_records.h"
#include "services/sync/session.h"

namespace velora::ui {
class SegmentedControl;
}

namespace velora::screens {

class HistoryEmptyView;

/// What the two history lists share: the switch between runs and records, the empty state, editing, deletion with its
/// warning, and the pull from the service. A subclass lays the rows out and keeps them current.
class HistoryListController : public RefreshableTableController, public sync::VLSessionDelegate {
public:
  using Run = std::shared_ptr<model::Workout>;

  HistoryListController();

  bool showsRecords() const;

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

protected:
  void viewDidLoad() override;
  void refresh() override;

  /// Reads the store again and reloads the table.
  virtual void reloadRows() = 0;
  /// The run has left the store.
  virtual void workoutWasDeleted(const Run& /*run*/) {}

  /// Shows the table or the empty state, and the buttons that go with it.
  void updateView();
  void trackCurrentPage() const;
  void openWorkout(Run run);
  void openRecord(PersonalRecord record);
  /// Asks first, until a signed-in runner has once agreed that the service loses the run too.
  void deleteWorkout(Run run);

private:
  void segmentValueChanged();
  // The header and the footer depend on the account, which may change while the list is shown.
  void sessionDidLogin(sync::VLSession& /*session*/) override { accountChanged(); }
  void sessionDidResume(sync::VLSession& /*session*/) override { accountChanged(); }
  void sessionDidNotLogin(sync::VLSession& /*session*/) override { accountChanged(); }
  void sessionDidLogout(sync::VLSession& /*session*/) override { accountChanged(); }
  void accountChanged();
  void setEditing(bool editing, bool animated);
  void updateEditButton();
  void updateHeaderAndFooter();
  void displayRunDeletionAlert(const Run& run);

  ui::SegmentedControl* segmentControl_ = nullptr;
  HistoryEmptyView* emptyView_ = nullptr;
  ui::View* footerView_ = nullptr;
  platform::Observations pullObservations_;
};

}  // namespace velora::screens
