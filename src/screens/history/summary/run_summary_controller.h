#pragma once

#include "screens/common/table/array_table_controller.h"
#include "screens/history/summary/run_route.h"
#include "screens/history/summary/summary_rows.h"
#include "services/sync/session.h"

namespace velora::screens {

class SummarySequence;
class SummaryStatsView;

/// One finished run: its figures, and rows that lead to its map, its tags and whatever else can be done with it.
/// Loading its view uploads a run that the service lacks.
class RunSummaryController : public ArrayTableController, public sync::VLSessionDelegate {
public:
  explicit RunSummaryController(std::shared_ptr<model::Workout> workout);
  ~RunSummaryController() override;
  static std::shared_ptr<RunSummaryController> controllerWithWorkout(std::shared_ptr<model::Workout> workout);

  /// For the run that has just ended: its first appearance then starts the `SummarySequence`.
  void setSetupPostRun(bool postRun) { setupPostRun_ = postRun; }

  QString stringForValue(const platform::Value& value) const override;

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

protected:
  void viewDidLoad() override;
  ui::Image imageForRow(const DDRow& row) override;
  void configureCell(VLCellView& cell, const DDRow& row) override;
  void didSelect(const DDRow& row) override;

private:
  void sessionDidLogin(sync::VLSession& /*session*/) override { reloadTable(); }
  void sessionDidResume(sync::VLSession& /*session*/) override { reloadTable(); }
  void sessionDidNotLogin(sync::VLSession& /*session*/) override { reloadTable(); }
  void sessionDidLogout(sync::VLSession& /*session*/) override { reloadTable(); }

  void setupHeader();
  void reloadTable();
  void showTagIcons(VLCellView& cell) const;
  void sync();
  void downloadRoute();

  void showRoute();
  void openWebSite();
  void showShareSheet();

  std::shared_ptr<model::Workout> workout_;
  SummaryFacts facts_;
  RunRoute route_;
  SummaryStatsView* stats_ = nullptr;
  std::unique_ptr<SummarySequence> sequence_;
  bool setupPostRun_ = false;
};

}  // namespace velora::screens
