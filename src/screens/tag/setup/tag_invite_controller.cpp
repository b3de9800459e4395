/*
 * Holds the runners to invite, while the choosers it pushes report back to it through the delegate
 * methods. Additions are checked for duplicates first and for room second, so inviting somebody
 * twice neither takes up a place nor raises the alert. Every change to `runnersToInvite_` has to
 * be followed by `showList`, which brings the count and the Continue button up to date. Continue
 * hands the runners and the possible run to the review step.
 */
#include "screens/tag/setup/tag_invite_controller.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/tag/games/person_lookups.h"
#include "screens/tag/setup/setup_views.h"
#include "screens/tag/setup/tag_contacts_chooser.h"
#include "screens/tag/setup/tag_invited_friends_list_controller.h"
#include "screens/tag/setup/tag_review_and_send_controller.h"
#include "screens/tag/setup/tag_velora_friend_chooser.h"
#include "services/analytics/page_tracking.h"
#include "ui/controls/button.h"
#include "ui/shell/navigation_stack.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using model::Person;
using platform::localized;

constexpr double kSectionHeaderHeight = 30;
constexpr QSizeF kChoosersSize{320, 162};
constexpr QRectF kTitleFrame{12, 12, 296, 30};
constexpr QRectF kFirstTileFrame{9, 50, 95, 102};
constexpr double kTilePitch = 103.5;
constexpr QRectF kTileIconFrame{21, 13, 52, 52};
constexpr QRectF kTileTitleFrame{4, 70, 87, 22};
constexpr QSizeF kFooterSize{320, 60};
constexpr QRectF kContinueFrame{9, 8, 302, 48};

void addTile(ui::View& parent, int column, const QString& title, const QString& icon, std::function<void()> action) {
  // Rounding down keeps the tiles on whole points: columns 0, 1 and 2 start at x 9, 112 and 216.
  // The last one ends at 311, which leaves the same margin of 9 on the right as on the left.
  auto* tile = parent.add<ui::Button>(kFirstTileFrame.translated(std::floor(column * kTilePitch), 0), QString(),
                                      ui::ButtonStyle::Normal, std::move(action));
  // The button's own title is empty because a label below the icon shows it, so the name has to be
  // given separately.
  tile->setAccessibleName(title);
  tile->add<ui::ImageView>(kTileIconFrame, ui::Image::named(icon));
  auto* label = tile->add<ui::Label>(kTileTitleFrame, title, theme::mediumFont(theme::kDetailFontSize));
  label->setAlignment(Qt::AlignCenter);
  label->setShrinksToFit(theme::kCaptionFontSize);
}

}  // namespace

TagInviteController::TagInviteController(std::shared_ptr<model::Workout> possibleWorkout)
    : ArrayTableController(localized(u"Invite"_s)), possibleWorkout_(std::move(possibleWorkout)) {}

void TagInviteController::viewDidLoad() {
  ArrayTableController::viewDidLoad();
  tableView().setHeaderView(makeChoosersView());
  // The footer has to exist before `showList`, which takes it off the table while nobody is
  // invited and puts the same view back later. It must therefore outlive its removal from the
  // table.
  footer_ = makeFooterView();
  tableView().setFooterView(footer_);
  showList();
  analytics::trackPageName(u"tag_setup>invite"_s);
}

ui::View* TagInviteController::makeChoosersView() {
  auto* choosers = new ui::View;
  choosers->setSize(kChoosersSize);
  choosers->add<ui::Label>(kTitleFrame, localized(u"Invite friends via:"_s), theme::boldFont())
      ->setAlignment(Qt::AlignCenter);
  addTile(*choosers, 0, localized(u"Velora"_s), u"playTag_icon"_s,
          [this] { push(std::make_shared<TagVeloraFriendChooser>(*this)); });
  // This screen answers with a single address or member through the `didComplete` methods, not
  // through `addedPeople`.
  addTile(*choosers, 1, localized(u"Find User"_s), u"invite_find_user"_s,
          [this] { push(std::make_shared<EmailFieldController>(*this)); });
  addTile(*choosers, 2, localized(u"Contacts"_s), u"invite_contacts"_s,
          [this] { push(std::make_shared<TagContactsChooser>(*this)); });
  return choosers;
}

ui::View* TagInviteController::makeFooterView() {
  auto* footer = new ui::View;
  footer->setSize(kFooterSize);
  footer->add<ui::Button>(kContinueFrame, localized(u"Continue"_s), ui::ButtonStyle::Primary, [this] { next(); });
  return footer;
}

ui::Image TagInviteController::imageForRow(const DDRow& /*row*/) {
  return ui::Image::named(u"playTag_icon"_s);
}

std::optional<double> TagInviteController::heightForHeader(ui::TableView& /*table*/, int /*section*/) {
  return kSectionHeaderHeight;
}

void TagInviteController::showList() {
  ui::TableView& table = tableView();
  // Without runners there is no Continue button, so the review step gets at least one.
  table.setFooterView(runnersToInvite_.empty() ? nullptr : footer_);
  if (runnersToInvite_.empty()) {
    setRows({});
    return;
  }
  const QString count = runnersToInvite_.size() == 1
                            ? localized(u"1 Friend"_s)
                            : platform::stringWithFormat(localized(u"%d Friends"_s), runnersToInvite_.size());
  const ScreenClass editor = [this] { return std::make_shared<TagInvitedFriendsListController>(*this); };
  // However many runners there are, the table has this one row; it opens the editor of the list.
  setSections({{localized(u"Invite List"_s), {DDRow::withValue(count, editor)}}});
}

bool TagInviteController::checkRoomFor(qsizetype newcomers) const {
  // The sum counts both groups: with 23 invited and a limit of 25, two newcomers fit and three do
  // not.
  const bool fits = std::ssize(runnersToInvite_) + newcomers <= kMaximumInvitees;
  if (!fits) {
    // The text names the number itself, so it has to change together with `kMaximumInvitees`.
    showSetupAlert({}, u"Tag has been optimized to only allow you to play with 25 of your friends."_s);
  }
  return fits;
}

void TagInviteController::addedPeople(const Invitees& people) {
  Invitees newcomers;
  for (const Invitee& person : people) {
    // The second test is needed because one call can name a person twice, for example from two
    // cards with the same address.
    if (!isAmong(runnersToInvite_, person) && !isAmong(newcomers, person)) {
      newcomers.push_back(person);
    }
  }
  // It is all or none: if the newcomers do not fit together, the list stays as it was.
  if (checkRoomFor(std::ssize(newcomers))) {
    std::ranges::copy(newcomers, std::back_inserter(runnersToInvite_));
    // Only this method sorts. A runner added by address or user name stays at the end until people
    // are next added here.
    runnersToInvite_ = Person::alphabetizedBestDisplayNameWithPeople(std::move(runnersToInvite_));
    showList();
  }
}

void TagInviteController::removedPerson(const Invitee& person) {
  // `person` must not refer to an element of this very list, because `std::erase` shifts elements
  // while it still compares with it. `TagContactsChooser` passes a variable of its own. Somebody
  // who is not on the list changes nothing.
  std::erase(runnersToInvite_, person);
  showList();
}

void TagInviteController::didCompleteWithEmailAddress(const QString& address) {
  if (!containsEmail(runnersToInvite_, address) && checkRoomFor(1)) {
    runnersToInvite_.push_back(Person::personForEmail(sanitizeEmail(address)));
    showList();
    analytics::trackPageName(u"tag_setup>invite>selector>email>add"_s);
  }
  // This runs in every case, so a duplicate or a full list also brings the user back here.
  navigationStack()->popTo(*this);
}

void TagInviteController::didCompleteWithUsername(const QString& name, const QString& userID) {
  // Null stands both for somebody already invited and for an ID that yields no person; neither is
  // added, and no alert is shown.
  const Invitee member = containsID(runnersToInvite_, userID) ? nullptr : Person::personForID(userID);
  if (member && checkRoomFor(1)) {
    // The name is set only once the member is accepted, so a refused one keeps the name it had.
    member->screenName = name;
    runnersToInvite_.push_back(member);
    showList();
    analytics::trackPageName(u"tag_setup>invite>selector>screenname_add"_s);
  }
  navigationStack()->popTo(*this);
}

void TagInviteController::next() {
  push(std::make_shared<TagReviewAndSendController>(runnersToInvite_, possibleWorkout_));
}

}  // namespace velora::screens
