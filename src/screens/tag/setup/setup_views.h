#pragma once

#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/table/table_cell.h"

namespace velora::ui {
class TableDelegate;
class TableSearch;
class TableView;
}  // namespace velora::ui

namespace velora::screens {

/// A row of a list from which runners are picked.
class InviteeCell : public ui::TableCell {
public:
  static InviteeCell* forRunner(ui::TableView& table, const ui::Image& picture, const QString& name,
                                const QString& address, bool ticked);
  static InviteeCell* forInviteAll(ui::TableView& table, bool enabled);

private:
  explicit InviteeCell(const QString& reuseIdentifier);

  static InviteeCell* fill(InviteeCell* cell, const ui::Image& picture, const QString& name, const QString& address,
                           bool ticked);

  ui::ImageView* picture_;
  ui::Label* name_;
  ui::Label* address_;
};

/// Fills `parent` with a table of `InviteeCell`s under a search bar; the delegate serves the results as well.
std::pair<ui::TableView*, ui::TableSearch*> addChooserTable(ui::View& parent, ui::TableDelegate& delegate);

/// Adds a centred grey remark of any number of lines.
ui::Label* addRemark(ui::View& parent, const QRectF& frame, const QString& text);

/// An alert with the one button "OK". It translates both texts.
void showSetupAlert(const QString& title, const QString& message);

}  // namespace velora::screens
