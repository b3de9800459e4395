#pragma once

#include <QPointer>

#include "ui/core/tween.h"
#include "ui/core/view.h"

namespace velora::ui {

class Button;
class Control;
class ImageView;
class Label;
class TableView;

/// Where the detail label goes. The values are those by which table screens name their style.
enum class CellStyle { Default = 0, Value = 1, Subtitle = 3 };
enum class Accessory { None, Chevron, Checkmark };
/// A row's place in its group, which decides its round corners.
enum class CellPosition { Top = 0, Middle = 1, Bottom = 2, Single = 3 };
/// What edit mode does to a row.
enum class CellEditing { None, Indented, Deletable };

/// One row of a table, as wide as the table. Put views into `contentView()`, which keeps clear of a group's margins,
/// the accessory and the editing controls, or use the standard labels and image, which lay themselves out.
class TableCell : public View {
public:
  /// The room that a grouped table leaves on either side of its rows.
  static constexpr int kGroupMargin = 9;

  /// A cell without an identifier is deleted when it leaves the screen; the others live as long as their table.
  explicit TableCell(CellStyle style = CellStyle::Default, const QString& reuseIdentifier = {});

  const QString& reuseIdentifier() const { return reuseIdentifier_; }
  View* contentView() const { return contentView_; }
  /// These three are made on first use.
  Label* textLabel();
  Label* detailTextLabel();
  ImageView* imageView();

  Accessory accessory() const { return accessory_; }
  void setAccessory(Accessory accessory);
  /// These three take the view over and discard the one before; null removes it.
  /// An accessory view keeps its size and hides the accessory.
  void setAccessoryView(View* view);
  /// Fills the row, within a group's margins, in place of the standard ground.
  void setBackgroundView(View* view);
  void setSelectedBackgroundView(View* view);
  View* accessoryView() const { return accessoryView_; }
  View* backgroundView() const { return backgroundView_; }
  View* selectedBackgroundView() const { return selectedBackgroundView_; }
  /// The colour of the standard ground, which has a group's round corners.
  void setGroundColor(const QColor& color);

  /// Turned off, the row can still be tapped but does not light up.
  void setHighlightsWhenSelected(bool highlights) { highlights_ = highlights; }
  /// Pressed or selected.
  bool isHighlighted() const { return highlighted_; }
  /// In edit mode, or showing its "Delete" button.
  bool isEditing() const { return editing_ != CellEditing::None || confirmingDeletion_; }
  bool isConfirmingDeletion() const { return confirmingDeletion_; }

  /// Whether the row is marked as the chosen one, by a checkmark or otherwise, which a screen reader reports.
  bool isMarked() const { return marked_ || accessory_ == Accessory::Checkmark; }
  void setMarked(bool marked);
  /// Tells screen readers that the row may have been selected or marked, or have ceased to be.
  void noteSelectionChange();
  /// The table that shows the row; null for a spare cell.
  TableView* tableView() const;

  bool isTappable() const override { return true; }
  QAccessible::Role accessibleRole() const override { return QAccessible::ListItem; }
  /// What Return does to the focused row.
  bool isPressable() const override;
  void press() override;
  QPainterPath focusOutline() const override;

protected:
  virtual void prepareForReuse() {}
  virtual void highlightChanged() {}
  /// `isEditing` changed. Frames and alphas that are set here move along with the cell's own animation.
  virtual void editingChanged() {}

  /// An override calls this first.
  void layoutSubviews() override;
  void draw(QPainter& painter) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class CellPool;
  friend class TableContent;
  friend class TableView;

  struct Placement {
    bool grouped = false;
    CellPosition position = CellPosition::Middle;
    QColor separatorColor;
    /// Kept free for the index strip.
    int rightInset = 0;
  };

  void setPlacement(const Placement& placement);
  void setHighlighted(bool highlighted, bool animated);
  void setEditing(CellEditing editing, bool confirmingDeletion);
  void makeEditingControls();
  void replace(QPointer<View>& slot, View* view);
  void showHighlight(double level);
  QRectF groundRect() const;
  double layoutEditingControls(const QRectF& ground);
  void layoutStandardViews();

  std::function<void()> onToggleDeletion_;
  std::function<void()> onDelete_;
  CellStyle style_;
  QString reuseIdentifier_;
  View* contentView_;
  Label* textLabel_ = nullptr;
  Label* detailTextLabel_ = nullptr;
  ImageView* imageView_ = nullptr;
  ImageView* accessoryMark_ = nullptr;
  Control* deletionToggle_ = nullptr;
  Button* deleteButton_ = nullptr;
  QPointer<View> accessoryView_;
  QPointer<View> backgroundView_;
  QPointer<View> selectedBackgroundView_;
  Accessory accessory_ = Accessory::None;
  Placement placement_;
  QColor groundColor_;
  Tween highlightFade_;
  double highlightLevel_ = 0;
  CellEditing editing_ = CellEditing::None;
  bool confirmingDeletion_ = false;
  bool highlights_ = true;
  bool highlighted_ = false;
  bool marked_ = false;
};

}  // namespace velora::ui
