#pragma once

#include <set>

#include "screens/tag/setup/tag_contact.h"
#include "ui/shell/screen.h"
#include "ui/table/table_delegate.h"

namespace velora::ui {
class TableSearch;
}

namespace velora::screens {

/// Picks runners from the address book. Push it; it pops itself.
class TagContactsChooser : public ui::Screen, public ui::TableDelegate {
public:
  /// Those who are on the list start out ticked, and leave it as soon as they are unticked.
  explicit TagContactsChooser(InviteListDelegate& list);

  int numberOfSections(ui::TableView& table) override;
  int numberOfRows(ui::TableView& table, int section) override;
  QString titleForHeader(ui::TableView& table, int section) override;
  QStringList indexTitles(ui::TableView& table) override;
  std::optional<int> sectionForIndexTitle(ui::TableView& table, const QString& title, int index) override;
  ui::TableCell* cellForRow(ui::TableView& table, ui::IndexPath path) override;
  void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

protected:
  void viewDidLoad() override;

private:
  void loadContactsWithEmail();
  /// The main table's first section; the letters follow it.
  bool isInviteAll(const ui::TableView& table, int section) const { return &table == table_ && section == 0; }
  const TagContacts& contactsIn(const ui::TableView& table, int section) const;
  bool isSelected(const TagContact& contact) const;
  void toggle(const TagContact& contact);
  void done();
  void addContacts(const TagContacts& contacts);

  platform::WeakRef<InviteListDelegate> list_;
  TagContacts emailFriends_;
  std::vector<ContactSection> sections_;
  TagContacts searchResults_;
  /// As `Person` stores them. Cards that share an address are one runner, and are ticked together.
  std::set<QString> selectedAddresses_;
  ui::TableView* table_ = nullptr;
  ui::TableSearch* search_ = nullptr;
};

}  // namespace velora::screens
