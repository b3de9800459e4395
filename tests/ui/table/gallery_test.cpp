// Leaves a picture of each kind of table in build/shots, for the eye to judge.

#include "tests/ui/table/name_table.h"
#include "ui/controls/image_view.h"
#include "ui/controls/switch.h"
#include "ui/table/table_search.h"

namespace velora::ui {
namespace {

using TableGallery = NameTableTest;

TEST_F(TableGallery, Grouped) {
  sections = {
      {u"Distance Units"_s, u"Voice Feedback"_s, u"Boost Song"_s}, {u"Outdoors"_s, u"Treadmill"_s}, {u"About"_s}};
  headers = {u"Run Settings"_s, u"Location"_s};
  decorate = [](TableCell& cell, IndexPath path) {
    // Gives section 1 a checkmark on row 0 and nothing on row 1, while rows of sections 0 and 2
    // get chevrons.
    cell.setAccessory(path.section != 1 ? Accessory::Chevron : path.row == 0 ? Accessory::Checkmark : Accessory::None);
    // Each property here is set on every call, to nothing where the row has none, because a cell
    // asked for by reuse identifier may come from another row.
    cell.setAccessoryView(path == IndexPath{0, 1} ? new Switch(true) : nullptr);
    // The list is built only for section 0, whose three rows match its three entries; adding a row
    // there needs a fourth entry, since the index is not checked.
    cell.detailTextLabel()->setText(
        path.section == 0 ? QStringList{u"Miles"_s, {}, u"The Long Way Home Along the River"_s}[path.row] : QString());
    cell.imageView()->setImage(path.section == 2 ? Image::named(u"tab_settings"_s) : Image());
  };
  showTable(TableStyle::Grouped);
  table->selectRow({1, 1});
  shot(u"table_grouped"_s);

  table->reloadData();
  table->setEditing(true);
  settle();
  tapAt({30, 120});
  EXPECT_TRUE(shows(u"Delete"_s));
  shot(u"table_editing"_s);
}

TEST_F(TableGallery, PlainWithIndexAndSearch) {
  index = {kSearchIndexTitle};
  for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
    headers << QChar(letter);
    sections.push_back(
        {QChar(letter) + u"lex Moreno"_s, QChar(letter) + u"nna Lind"_s, QChar(letter) + u"ri Okafor"_s});
  }
  // The search title stays at the front, so the strip holds 27 entries for 26 sections.
  index << headers;
  showTable();
  TableSearch* search = TableSearch::attachTo(*table, this);
  shot(u"table_plain"_s);
  tap(u"Search"_s);
  shot(u"table_search_begun"_s);
  search->onTextChange = [this](const QString&) {
    // The fixture's data is swapped for one row whatever was typed; headers and index go with it,
    // as they described 26 sections.
    sections = {{u"Anna Lind"_s}};
    headers = index = {};
  };
  type(u"Ann"_s);
  EXPECT_TRUE(search->resultsTable()->isVisible());
  shot(u"table_search"_s);
}

}  // namespace
}  // namespace velora::ui
