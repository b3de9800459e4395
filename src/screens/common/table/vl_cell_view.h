#pragma once

#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/controls/switch.h"
#include "ui/table/table_cell.h"

namespace velora::screens {

/// What a row shows at its right end.
enum class RowMark { None, Chevron, Checkmark, CheckmarkAndChevron };

/// The application's row: an icon, a title over a subtitle, a value, a badge, and a mark or a switch. These share the
/// room by themselves. Views of your own go into `contentView()`; a reused cell starts out as new, without them.
class VLCellView : public ui::TableCell {
public:
  explicit VLCellView(const QString& reuseIdentifier = {});

  ui::ImageView& iconView() const { return *iconView_; }
  ui::Label& titleLabel() const { return *titleLabel_; }
  ui::Label& subtitleLabel() const { return *subtitleLabel_; }
  /// The value, at the right.
  ui::Label& detailLabel() const { return *detailLabel_; }
  /// Nothing shows for 0.
  void setBadgeCount(int count);

  /// A mark and a switch replace each other, and any other accessory view.
  void setMark(RowMark mark);
  ui::Switch& showSwitch(bool on);
  /// Null unless the row shows one.
  ui::Switch* boolSwitch() const { return dynamic_cast<ui::Switch*>(accessoryView()); }

  /// Turned off, the icon and the labels keep the frames that you give them, in the content view's coordinates.
  void setAutomaticLayout(bool automatic) { automaticLayout_ = automatic; }
  /// Shares the room out now. It happens by itself when the cell is resized, or a text changes while it is shown.
  void layoutContent();

protected:
  /// Overrides call these first.
  void prepareForReuse() override;
  void highlightChanged() override;
  void layoutSubviews() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void makeContent();
  void layoutTitles(const QRectF& room);

  ui::ImageView* iconView_ = nullptr;
  ui::Label* titleLabel_ = nullptr;
  ui::Label* subtitleLabel_ = nullptr;
  ui::Label* detailLabel_ = nullptr;
  ui::Label* badgeLabel_ = nullptr;
  QPointer<ui::ImageView> chevron_;
  bool automaticLayout_ = true;
};

}  // namespace velora::screens
