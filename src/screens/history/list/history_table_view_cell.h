#pragma once

#include <array>

#include "ui/table/table_cell.h"

namespace velora::model {
class Workout;
}

namespace velora::ui {
class TableView;
}

namespace velora::screens {

class VLMultiLabel;
struct PersonalRecord;

/// A run's distance beside a grid of its tags, or the figure of a record.
class HistoryTableViewCell : public ui::TableCell {
public:
  static constexpr double kHeight = 108;
  static constexpr int kMaxIcons = 4;

  /// A tag icon, and where it goes in the icon area.
  struct PlacedIcon {
    QString name;
    QRectF frame;
  };

  explicit HistoryTableViewCell(const QString& reuseIdentifier = {});
  /// A spare one of the table's, or a new one.
  static HistoryTableViewCell* forTable(ui::TableView& table);

  /// The grid fills from its bottom right corner, column by column; a single icon has the middle.
  static QRectF iconFrame(int index, int count, const QSizeF& area);

  void setWorkout(const model::Workout& run);
  /// The same, with the icons where a list puts them itself; the first `kMaxIcons` are shown.
  void setWorkout(const model::Workout& run, const std::vector<PlacedIcon>& icons);
  QSizeF tagAreaSize() const;
  void setRecord(const PersonalRecord& record);
  /// What the strip above the row says, which a screen reader reads first. Set it after the run or record.
  void setHeading(const QString& heading);

protected:
  void editingChanged() override;

private:
  void showDistance(double meters);
  void showIcons(const std::vector<PlacedIcon>& icons);
  void setOpens(bool opens);

  VLMultiLabel* distanceLabel_;
  ui::View* tagView_;
  std::array<ui::ImageView*, kMaxIcons> iconViews_{};
};

}  // namespace velora::screens
