/*
 * Lists friends and recent opponents in a table with a search, and hands the choice back to the
 * InviteListDelegate on leaving. loadPeople fills both lists from Person, first with what is
 * already known and again when the friend request succeeds. The main table and the search's
 * results table share this one delegate, so the table callbacks first find out which of the two is
 * asking. Ticks change selectedFriends_ alone; the delegate hears of them in done, and every way
 * out goes through leaveAdding.
 */
#include "screens/tag/setup/tag_velora_friend_chooser.h"

#include "platform/localization.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "screens/tag/games/game_display.h"
#include "screens/tag/setup/setup_views.h"
#include "services/account/config.h"
#include "services/analytics/page_tracking.h"
#include "ui/shell/navigation_stack.h"
#include "ui/table/table_search.h"
#include "ui/table/table_view.h"

namespace velora::screens {
namespace {

using model::Person;
using platform::localized;

constexpr QRectF kEmptyFrame{24, 130, 272, 80};

}  // namespace

TagVeloraFriendChooser::TagVeloraFriendChooser(InviteListDelegate& list)
    : Screen(localized(u"Velora Friends"_s)),
      list_(&list),
      previouslySelectedPeople_(list.runnersToInvite()),
      selectedFriends_(list.runnersToInvite()) {}

void TagVeloraFriendChooser::viewDidLoad() {
  navigationBar().setRightItem(ui::BarItem::done([this] { done(); }));
  emptyLabel_ = addRemark(view(), kEmptyFrame, localized(u"Loading…"_s));
  std::tie(table_, search_) = addChooserTable(view(), *this);
  search_->onTextChange = [this](const QString& term) { handleSearchForTerm(term); };
  search_->onEnd = [this] { table_->reloadData(); };
  // The avatar callbacks reload both tables, so table_ and search_ must be set before this
  // registration.
  tag::AvatarDownloader::getInstance().addDelegate(*this);
  askingForFriends_.sendRequest();
  // Shows the people already known without waiting for the request's answer.
  loadPeople();
  analytics::trackPageName(u"tag_setup>invite>selector>velora"_s);
}

void TagVeloraFriendChooser::gotFriendList() {
  emptyLabel_->setText(localized(u"Your friends and the runners you have played with will be listed here."_s));
  loadPeople();
}

void TagVeloraFriendChooser::friendListDidFail() {
  // The friends come from the account service.
  const bool unset =
      platform::isUnsetServiceAddress(account::CCConfig::sharedConfig().currentEnvironment().mspBasepath);
  // Just the text changes. The label's visibility stays as loadPeople left it, so the message is
  // seen when there is nobody to list.
  emptyLabel_->setText(unset ? platform::unsetServiceAdvice() : localized(u"Your friends could not be loaded."_s));
}

void TagVeloraFriendChooser::loadPeople() {
  taloFriends_ = Person::alphabetizedBestDisplayNameWithPeople(Person::friends());
  recentOpponents_ = Person::alphabetizedBestDisplayNameWithPeople(Person::veloraUsers());
  emptyLabel_->setVisible(everyone().empty());
  // The search results are derived from the two lists, so they are rebuilt with the current term
  // before the tables reload; otherwise they would still hold the former people.
  handleSearchForTerm(search_->text());
  reloadTables();
}

Invitees TagVeloraFriendChooser::everyone() const {
  Invitees people = taloFriends_;
  std::ranges::copy(recentOpponents_, std::back_inserter(people));
  return people;
}

void TagVeloraFriendChooser::handleSearchForTerm(const QString& term) {
  searchResults_ = everyone();
  std::erase_if(searchResults_, [&term](const Invitee& person) {
    // An empty term matches nobody, so the results start out blank rather than listing everyone.
    // Otherwise the term may stand anywhere in the screen name, in either case: "ann" finds
    // "Joanna".
    return term.isEmpty() || !person->screenName().contains(term, Qt::CaseInsensitive);
  });
}

void TagVeloraFriendChooser::reloadTables() {
  table_->reloadData();
  search_->resultsTable()->reloadData();
}

// Any section of the main table other than Friends yields the opponents, so callers must deal with
// the InviteAll section first. The reference is to a member list and is good until that list is
// next rebuilt.
const Invitees& TagVeloraFriendChooser::peopleIn(const ui::TableView& table, int section) const {
  if (&table != table_) {
    return searchResults_;
  }
  return section == Friends ? taloFriends_ : recentOpponents_;
}

int TagVeloraFriendChooser::numberOfSections(ui::TableView& table) {
  return &table == table_ ? SectionCount : 1;
}

int TagVeloraFriendChooser::numberOfRows(ui::TableView& table, int section) {
  if (isInviteAll(table, section)) {
    // The row that invites everyone disappears when there is nobody to invite.
    return everyone().empty() ? 0 : 1;
  }
  return static_cast<int>(peopleIn(table, section).size());
}

QString TagVeloraFriendChooser::titleForHeader(ui::TableView& table, int section) {
  if (&table != table_ || section == InviteAll || peopleIn(table, section).empty()) {
    return {};
  }
  return platform::stringWithFormat(
      localized(section == Friends ? u"All Velora Friends (%d)"_s : u"Recent Opponents (%d)"_s),
      peopleIn(table, section).size());
}

ui::TableCell* TagVeloraFriendChooser::cellForRow(ui::TableView& table, ui::IndexPath path) {
  if (isInviteAll(table, path.section)) {
    return InviteeCell::forInviteAll(table, canInviteAll());
  }
  const Invitee& person = peopleIn(table, path.section)[path.row];
  return InviteeCell::forRunner(table, avatarOf(person), person->bestDisplayNameForFriendList(), {},
                                isAmong(selectedFriends_, person));
}

void TagVeloraFriendChooser::didSelectRow(ui::TableView& table, ui::IndexPath path) {
  table.deselectRow(path);
  if (isInviteAll(table, path.section)) {
    if (canInviteAll()) {
      leaveAdding(everyone());
    }
    return;
  }
  const Invitee person = peopleIn(table, path.section)[path.row];
  // A tap in the search results is a complete choice: that one runner is added and the screen
  // closes. In the main table a tap toggles the tick.
  if (&table != table_) {
    leaveAdding({person});
    return;
  }
  // erase returns how many it removed; 0 means the runner was not ticked and is therefore added.
  if (std::erase(selectedFriends_, person) == 0) {
    selectedFriends_.push_back(person);
  }
  table.reloadData();
}

void TagVeloraFriendChooser::done() {
  // With the search open, Done closes the screen and changes nothing on the list.
  if (search_->isActive() || !list_) {
    leaveAdding({});
    return;
  }
  // Works out who was unticked. If runners 1 and 2 were on the list and 2 and 3 are ticked now, 1
  // is removed here, and 2 and 3 both go to addedPeople, although 2 was there before.
  for (const Invitee& person : previouslySelectedPeople_) {
    if (!isAmong(selectedFriends_, person)) {
      list_->removedPerson(person);
    }
  }
  if (!selectedFriends_.empty()) {
    analytics::trackPageName(u"tag_setup>invite>selector>velora_add"_s);
  }
  leaveAdding(selectedFriends_);
}

void TagVeloraFriendChooser::leaveAdding(const Invitees& people) {
  if (list_ && !people.empty()) {
    list_->addedPeople(people);
  }
  // The pop comes last, since the stack may give up its hold on this screen; people may also refer
  // to selectedFriends_, which belongs to it.
  if (ui::NavigationStack* stack = navigationStack()) {
    stack->pop();
  }
}

}  // namespace velora::screens
