#pragma once

#include "platform/notification_center.h"
#include "screens/common/table/array_table_controller.h"

namespace velora::model {
class Challenge;
}

namespace velora::screens {

/// The last screen before a run: its kind and goal as they are stored when the view loads, and what goes with it.
class WorkoutsController : public ArrayTableController {
public:
  WorkoutsController();

  /// Makes it a run for this Tag game. Call it before the screen is shown.
  void passChallenge(std::shared_ptr<model::Challenge> challenge);
  void startRun();

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  std::unique_ptr<ui::View> viewForFooter(ui::TableView& table, int section) override;
  std::optional<double> heightForFooter(ui::TableView& table, int section) override;

protected:
  void viewDidLoad() override;
  void configureCell(VLCellView& cell, const DDRow& row) override;
  void boolSwitchedForRow(const DDRow& row) override;

private:
  struct Heading {
    QString runType;
    QString detail;
    QString goal;
  };

  Heading heading() const;
  void layOutHeader();
  void setupRows();
  void testFacebookRequests();
  void disableFacebookCheer();
  void disableFacebookCheerIfSignedOut();

  std::shared_ptr<model::Challenge> challengeWeAttached_;
  platform::Observations observations_;
};

}  // namespace velora::screens
