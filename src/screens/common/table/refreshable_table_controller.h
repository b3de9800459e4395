#pragma once

#include "ui/shell/screen.h"
#include "ui/table/table_view.h"

namespace velora::ui {
class ImageView;
class Label;
class Spinner;
}  // namespace velora::ui

namespace velora::screens {

/// A table that refreshes when it is pulled down and let go. A subclass supplies the rows and `refresh`.
class RefreshableTableController : public ui::Screen, public ui::TableDelegate {
public:
  /// How far the table must be pulled, which is also the height of the header that this uncovers.
  static constexpr double kPullThreshold = 52;

  explicit RefreshableTableController(const QString& title = {}, ui::TableStyle style = ui::TableStyle::Plain);

  /// Both load the view if need be. The table fills the view and follows its size.
  ui::TableView& tableView();
  ui::View& refreshHeaderView();

  bool pullRefreshEnabled() const { return pullRefreshEnabled_; }
  /// Turning it off ends the loading state.
  void setPullRefreshEnabled(bool enabled);
  bool isLoading() const { return isLoading_; }
  void startLoading();
  /// Also ends a refresh that nobody pulled for, which puts the header out of sight.
  void stopLoading();

  int numberOfRows(ui::TableView& /*table*/, int /*section*/) override { return 0; }
  ui::TableCell* cellForRow(ui::TableView& /*table*/, ui::IndexPath /*path*/) override { return nullptr; }
  /// Overrides of these three call the base.
  void scrollViewWillBeginDragging(ui::ScrollView& scroll) override;
  void scrollViewDidScroll(ui::ScrollView& scroll) override;
  void scrollViewDidEndDragging(ui::ScrollView& scroll, bool willDecelerate) override;

protected:
  /// An override calls this first.
  void viewDidLoad() override;
  /// Does the work, and calls `stopLoading` when that is over.
  virtual void refresh();

private:
  void addPullToRefreshHeader();
  void showPull(bool farEnough);
  void showIdle();
  void showLastUpdated();

  ui::TableStyle style_;
  ui::TableView* tableView_ = nullptr;
  ui::View* refreshHeaderView_ = nullptr;
  ui::Label* refreshLabel_ = nullptr;
  ui::Label* updatedLabel_ = nullptr;
  ui::ImageView* refreshArrow_ = nullptr;
  ui::Spinner* refreshSpinner_ = nullptr;
  platform::Timer defaultRefresh_;
  bool pullRefreshEnabled_ = true;
  bool isDragging_ = false;
  bool isLoading_ = false;
};

}  // namespace velora::screens
