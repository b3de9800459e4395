#pragma once

#include <memory>
#include <optional>

#include <QStringList>

#include "ui/scroll/scroll_view.h"
#include "ui/table/index_path.h"

namespace velora::ui {

class TableCell;
class TableView;

/// Stands for the magnifying glass among a table's index titles.
inline const QString kSearchIndexTitle = QStringLiteral("{search}");

/// Gives a table its rows and hears what the runner does with them. Any of these may reload the table.
class TableDelegate : public ScrollDelegate {
public:
  virtual int numberOfSections(TableView& /*table*/) { return 1; }
  virtual int numberOfRows(TableView& table, int section) = 0;
  /// A cell from `reusableCell` or `dequeueCell`, or a new one, which the table takes over.
  virtual TableCell* cellForRow(TableView& table, IndexPath path) = 0;
  /// By default the table's `rowHeight`.
  virtual double heightForRow(TableView& table, IndexPath path);
  /// The cell has its place and size, and is about to be shown.
  virtual void willDisplayCell(TableView& /*table*/, TableCell& /*cell*/, IndexPath /*path*/) {}

  virtual QString titleForHeader(TableView& /*table*/, int /*section*/) { return {}; }
  virtual QString titleForFooter(TableView& /*table*/, int /*section*/) { return {}; }
  /// Shown in place of the title. Asked for again whenever the section comes into sight.
  virtual std::unique_ptr<View> viewForHeader(TableView& /*table*/, int /*section*/) { return nullptr; }
  virtual std::unique_ptr<View> viewForFooter(TableView& /*table*/, int /*section*/) { return nullptr; }
  /// With none, the view's own height or what the title needs. A grouped table always leaves a gap between sections.
  virtual std::optional<double> heightForHeader(TableView& /*table*/, int /*section*/) { return std::nullopt; }
  virtual std::optional<double> heightForFooter(TableView& /*table*/, int /*section*/) { return std::nullopt; }

  virtual bool shouldSelectRow(TableView& /*table*/, IndexPath /*path*/) { return true; }
  /// The row stays selected until `deselectRow`, a reload or the choice of another.
  virtual void didSelectRow(TableView& /*table*/, IndexPath /*path*/) {}
  virtual void didDeselectRow(TableView& /*table*/, IndexPath /*path*/) {}

  /// Such a row offers "Delete" when swiped, and in edit mode.
  virtual bool canDeleteRow(TableView& /*table*/, IndexPath /*path*/) { return false; }
  /// Whether a row that cannot be deleted lines up with the others in edit mode.
  virtual bool shouldIndentWhileEditing(TableView& /*table*/, IndexPath /*path*/) { return false; }
  /// The runner tapped "Delete". To agree, remove the row from the data and call `deleteRows`.
  virtual void commitDeletion(TableView& /*table*/, IndexPath /*path*/) {}

  /// The letters of the strip at the right edge; no strip when empty.
  virtual QStringList indexTitles(TableView& /*table*/) { return {}; }
  /// The section to jump to, or none to stay. `kSearchIndexTitle` goes to the top without asking.
  virtual std::optional<int> sectionForIndexTitle(TableView& /*table*/, const QString& /*title*/, int index) {
    return index;
  }
};

}  // namespace velora::ui
