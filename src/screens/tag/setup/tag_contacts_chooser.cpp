/*
 * Lists the contacts that have an address, with ticks for those chosen, and hands the choice to
 * the invite list. The contacts are loaded before the tables are made, since the table methods
 * read them. Those methods serve the main table and the search results, and tell them apart by
 * comparing with `table_`. Ticks are kept as addresses, so both tables agree on them. Unticking
 * reaches the invite list at once, while ticking counts only when the user taps Done.
 */
#include "screens/tag/setup/tag_contacts_chooser.h"

#include "platform/contacts/address_book.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/tag/games/person_lookups.h"
#include "screens/tag/setup/setup_views.h"
#include "services/analytics/page_tracking.h"
#include "ui/shell/navigation_stack.h"
#include "ui/table/table_search.h"
#include "ui/table/table_view.h"

namespace velora::screens {
namespace {

using model::Person;
using platform::localized;

// Enough of the search bar stays in sight to show that it is there.
constexpr QPointF kInitialOffset{0, 33};
constexpr QRectF kEmptyFrame{24, 110, 272, 130};

}  // namespace

TagContactsChooser::TagContactsChooser(InviteListDelegate& list) : Screen(localized(u"Contacts"_s)), list_(&list) {
  for (const Invitee& person : list.runnersToInvite()) {
    selectedAddresses_.insert(person->email());
  }
}

void TagContactsChooser::viewDidLoad() {
  loadContactsWithEmail();
  navigationBar().setRightItem(ui::BarItem::done([this] { done(); }));
  if (emailFriends_.empty()) {
    addRemark(view(), kEmptyFrame,
              platform::stringWithFormat(localized(u"No contact has an e-mail address. Put vCard files into %@"_s),
                                         platform::addressBookFolder()));
  }
  std::tie(table_, search_) = addChooserTable(view(), *this);
  search_->onTextChange = [this](const QString& term) { searchResults_ = contactsMatching(emailFriends_, term); };
  // A tap in the results reloads only the results table, so the main one catches up on its ticks
  // here.
  search_->onEnd = [this] { table_->reloadData(); };
  // Letters start at section 1, so with five of them row {5, 0} is the first contact of the last
  // letter. The table scrolls only if that row ends below the visible height plus the offset,
  // which means there is enough content to fill the screen afterwards.
  if (table_->rectForRow({static_cast<int>(sections_.size()), 0}).bottom() > table_->height() + kInitialOffset.y()) {
    table_->setContentOffset(kInitialOffset);
  }
  analytics::trackPageName(u"tag_setup>invite>selector>phone"_s);
}

void TagContactsChooser::loadContactsWithEmail() {
  emailFriends_ = contactsWithEmail(platform::readAddressBook());
  if (const Invitee user = Person::currentUser()) {
    // The user's own cards go before the sections are built, so neither the list nor Invite All
    // offers them.
    std::erase_if(emailFriends_, [&user](const TagContact& card) { return user->email == sanitizeEmail(card.email); });
  }
  sections_ = sectionsForContacts(emailFriends_);
}

// Section 0 of the main table has no contacts, so callers have to rule it out with `isInviteAll`
// first. Section 1 is `sections_[0]`.
const TagContacts& TagContactsChooser::contactsIn(const ui::TableView& table, int section) const {
  return &table == table_ ? sections_[section - 1].contacts : searchResults_;
}

int TagContactsChooser::numberOfSections(ui::TableView& table) {
  return &table == table_ ? static_cast<int>(sections_.size()) + 1 : 1;
}

int TagContactsChooser::numberOfRows(ui::TableView& table, int section) {
  if (isInviteAll(table, section)) {
    // Without contacts the section stays but has no row.
    return emailFriends_.empty() ? 0 : 1;
  }
  return static_cast<int>(contactsIn(table, section).size());
}

QString TagContactsChooser::titleForHeader(ui::TableView& table, int section) {
  return &table == table_ && section > 0 ? sections_[section - 1].letter : QString();
}

QStringList TagContactsChooser::indexTitles(ui::TableView& table) {
  if (&table != table_ || sections_.empty()) {
    return {};
  }
  // Splitting at an empty separator gives one title per character, plus empty parts at both ends
  // that are skipped.
  return QStringList{ui::kSearchIndexTitle} + u"ABCDEFGHIJKLMNOPQRSTUVWXYZ#"_s.split(QString(), Qt::SkipEmptyParts);
}

std::optional<int> TagContactsChooser::sectionForIndexTitle(ui::TableView& /*table*/, const QString& title,
                                                            int /*index*/) {
  const auto found = std::ranges::find(sections_, title, &ContactSection::letter);
  if (found == sections_.end()) {
    return std::nullopt;
  }
  // The extra one stands for Invite All: the second letter is at index 1 and gives section 2. A
  // title without a section has already returned nothing.
  return static_cast<int>(found - sections_.begin()) + 1;
}

ui::TableCell* TagContactsChooser::cellForRow(ui::TableView& table, ui::IndexPath path) {
  if (isInviteAll(table, path.section)) {
    return InviteeCell::forInviteAll(table, true);
  }
  const TagContact& contact = contactsIn(table, path.section)[path.row];
  const ui::Image picture = ui::Image::fromData(contact.contactImage);
  // The address is left out where it already serves as the name.
  return InviteeCell::forRunner(table, picture ? picture : ui::Image::named(Person::defaultAvatar()), contact.fullName,
                                contact.fullName == contact.email ? QString() : contact.email, isSelected(contact));
}

void TagContactsChooser::didSelectRow(ui::TableView& table, ui::IndexPath path) {
  table.deselectRow(path);
  if (isInviteAll(table, path.section)) {
    // This takes every contact, ticked or not, and leaves the screen.
    addContacts(emailFriends_);
  } else {
    toggle(contactsIn(table, path.section)[path.row]);
    // The whole table is reloaded because another card with the same address changes its tick too.
    table.reloadData();
  }
}

bool TagContactsChooser::isSelected(const TagContact& contact) const {
  return selectedAddresses_.contains(sanitizeEmail(contact.email));
}

void TagContactsChooser::toggle(const TagContact& contact) {
  const QString address = sanitizeEmail(contact.email);
  // Nothing erased means that the address was not ticked, so this tap ticks it. Otherwise the tap
  // unticks it, and a runner is removed only if the list already has one with that address; a tick
  // made during this visit has none.
  if (selectedAddresses_.erase(address) == 0) {
    selectedAddresses_.insert(address);
  } else if (const Invitee invited = list_ ? friendWithEmail(list_->runnersToInvite(), address) : nullptr) {
    list_->removedPerson(invited);
  }
}

void TagContactsChooser::done() {
  // Starting from all contacts keeps the ticks that the current search hides. Runners who were
  // already invited are handed over again, and `TagInviteController::addedPeople` skips them.
  TagContacts selected = emailFriends_;
  std::erase_if(selected, [this](const TagContact& contact) { return !isSelected(contact); });
  addContacts(selected);
}

void TagContactsChooser::addContacts(const TagContacts& contacts) {
  if (list_ && !contacts.empty()) {
    Invitees people;
    std::ranges::transform(contacts, std::back_inserter(people), personForContact);
    analytics::trackPageName(u"tag_setup>invite>selector>phone_add"_s);
    list_->addedPeople(people);
  }
  // The screen closes even when nothing was ticked or the list is gone.
  if (ui::NavigationStack* stack = navigationStack()) {
    stack->pop();
  }
}

}  // namespace velora::screens
