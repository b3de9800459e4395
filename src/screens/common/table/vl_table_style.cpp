/*
 * Defines the ready-made row styles and turns a style into heights and background views by a row's
 * position in its section. A style names only what differs: the other heights fall back to
 * `cellHeight`, and the selected bands to the resting ones. Those defaults read members declared
 * before them, so the order in the struct matters.
 */
#include "screens/common/table/vl_table_style.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;

// A band lists its lower edge first, so this one is lit at the very top and fades to plain surface
// by the middle.
constexpr CellBands kResting{.top = {theme::kSurface, theme::kLitSurface},
                             .bottom = {theme::kSurface, theme::kSurface}};
constexpr CellBands kPressed{.top = {theme::kPressedSurface, theme::kPressedSurface},
                             .bottom = {theme::kPressedSurface, theme::kPressedSurface}};
// For rows that hold text to read or to type, and do not light up.
constexpr CellBands kRaised{.top = {theme::kLitSurface, theme::kRaisedSurface},
                            .bottom = {theme::kSurface, theme::kLitSurface}};

// Each call makes a new view that the caller must take over.
ui::View* makeGround(const std::optional<CellBands>& bands, ui::CellPosition type) {
  return bands ? new VLCellBackgroundView(type, *bands) : new ui::View;
}

}  // namespace

// A single row is 84 high here, since `onlyCellHeight` follows `cellHeight` and not
// `bottomCellHeight`.
const VLTableStyle kVLTableStyleLarge{
    .cellHeight = 84, .bottomCellHeight = 80, .titleFontSize = 20, .bands = kResting, .selectedBands = kPressed};
const VLTableStyle kVLTableStyleMedium{
    .cellHeight = 58, .onlyCellHeight = 68, .titleFontSize = 18, .bands = kResting, .selectedBands = kPressed};
const VLTableStyle kVLTableStyleSmall{.cellHeight = 44, .bands = kResting, .selectedBands = kPressed};
// No selected bands are given, so a selected row looks the same as one at rest.
const VLTableStyle kVLTableStyleTrash{.cellHeight = 65, .onlyCellHeight = 67, .bands = kRaised};
const VLTableStyle kVLTableStyleRegistration{.cellHeight = 43, .bands = kRaised};
const VLTableStyle kVLTableStyleEmpty{.cellHeight = 57, .onlyCellHeight = 67, .bands = std::nullopt};

double VLTableStyle::heightForCellType(ui::CellPosition type) const {
  // A single row is also the last of its section, but it has a height of its own: 68 against 58 in
  // the medium style.
  if (type == ui::CellPosition::Single) {
    return onlyCellHeight;
  }
  return type == ui::CellPosition::Bottom ? bottomCellHeight : cellHeight;
}

ui::View* VLTableStyle::backgroundForCellType(ui::CellPosition type) const {
  return makeGround(bands, type);
}

ui::View* VLTableStyle::selectedBackgroundForCellType(ui::CellPosition type) const {
  return makeGround(selectedBands, type);
}

}  // namespace velora::screens
