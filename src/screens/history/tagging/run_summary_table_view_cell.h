#pragma once

#include <memory>
#include <optional>

#include "platform/tracked.h"
#include "screens/history/tagging/run_tags.h"
#include "ui/table/table_cell.h"

namespace velora::screens {

class PlaceholderTextView;
class RunSummaryTableViewCell;
class TagChoicesView;

class RunSummeryTableViewCellDelegate : public virtual platform::Tracked {
public:
  virtual void tableViewCellDidBeginEditing(RunSummaryTableViewCell& /*cell*/) {}
  /// The run gets the note just after this.
  virtual void tableViewCellDidEndEditing(RunSummaryTableViewCell& /*cell*/) {}
  virtual void tableViewCellWillChangeHeightTo(RunSummaryTableViewCell& /*cell*/, double /*height*/) {}
};

/// A row with a note and three tag buttons, each of which unfolds its choices. It writes into the run; saving and
/// uploading are the owner's.
class RunSummaryTableViewCell : public ui::TableCell {
public:
  static constexpr double kHeight = 101;
  static constexpr double kExpandedHeight = 160;

  explicit RunSummaryTableViewCell(const QString& reuseIdentifier = {});

  void setDelegate(RunSummeryTableViewCellDelegate* delegate) { delegate_ = delegate; }
  void setWorkout(std::shared_ptr<model::Workout> workout);
  PlaceholderTextView& textView() const { return *textView_; }

  bool expanded() const { return openRow_.has_value(); }
  /// Shows that row's choices, or none, and tells the delegate the height that this needs.
  void setExpanded(std::optional<TagRow> row);

private:
  struct Row {
    ui::Button* button = nullptr;
    TagChoicesView* choices = nullptr;
  };

  void addTagRow(TagRow row, const QString& name, const QStringList& buttonNames);
  void setRunTag(TagRow row, int code);
  void choiceTapped(TagRow row, int code);
  void textViewDidEndEditing();

  std::shared_ptr<model::Workout> workout_;
  platform::WeakRef<RunSummeryTableViewCellDelegate> delegate_;
  PlaceholderTextView* textView_;
  ui::View* containerView_;
  std::array<Row, kTagRows.size()> rows_;
  std::optional<TagRow> openRow_;
};

}  // namespace velora::screens
