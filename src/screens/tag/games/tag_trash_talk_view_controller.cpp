/*
 * Shows a game's comments in a table, with a field for writing above them and the owner's greeting
 * below. The rows come from a live query, whose changes are passed to the table section by
 * section; posting adds no row itself. While a post is under way activityView_ is set, and each of
 * the three outcomes clears it through endPosting. The header depends on whether the game is over
 * and on whether there are comments, so gameDidChange runs after every change of either.
 */
#include "screens/tag/games/tag_trash_talk_view_controller.h"

#include "model/format/time_in_words.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/widgets/vl_activity_view.h"
#include "screens/share/cheers/social_cheer_table_view_cell.h"
#include "screens/tag/games/comment_composer.h"
#include "screens/tag/no_service_alert.h"
#include "services/analytics/page_tracking.h"
#include "services/remote/device_abilities.h"
#include "ui/controls/image_view.h"
#include "ui/core/text_layout.h"
#include "ui/dialogs/alert.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using model::Message;
using platform::localized;
using platform::stringWithFormat;

constexpr double kSectionHeaderHeight = 24;
constexpr double kGreetingWidth = 280;
constexpr double kGreetingPadding = 8;

ui::View* makeGreetingView(const model::Challenge& game) {
  // Null leaves the table without a footer.
  if (game.message().isEmpty()) {
    return nullptr;
  }
  auto* footer = new ui::View;
  addGameLabel(*footer, u"messageTitleLabel"_s, {20, 12, kGreetingWidth, 18}, theme::boldFont(13),
               theme::kSecondaryText)
      ->setText(stringWithFormat(localized(u"%@ says..."_s), nameOf(game.getOwner())));

  const QFont font = theme::font(theme::kDetailFontSize);
  // The height is measured for the wrapped text, and the ground and the footer follow from it. A
  // text 30 high spans 42 to 72, its ground 34 to 80, and the footer is 90 high.
  const QRectF text(20, 42, kGreetingWidth, ui::textSize(game.message(), font, kGreetingWidth).height());
  // Added before the text so that it lies behind it.
  ui::View* ground =
      footer->add(text.adjusted(-kGreetingPadding, -kGreetingPadding, kGreetingPadding, kGreetingPadding));
  ground->setBackgroundColor(theme::kRaisedSurface);
  ground->setCornerRadius(theme::kCornerRadius);
  footer->add<ui::Label>(text, game.message(), font)->setNumberOfLines(0);
  footer->setSize({theme::kScreenWidth, ground->frame().bottom() + 10});
  return footer;
}

}  // namespace

TagTrashTalkViewController::TagTrashTalkViewController(GameRef game)
    : challenge_(std::move(game)),
      comments_({.where = [this](const Message& comment) { return comment.challenge() == challenge_; },
                 .sortedBy = model::ascending(&Message::created)},
                &Message::isPostGameMessage) {}

void TagTrashTalkViewController::viewDidLoad() {
  tableView_ = view().add<ui::TableView>(view().bounds());
  tableView_->setAutoresizing(ui::Flexible::Size);
  tableView_->setDelegate(this);

  // The table owns both headers from here on, and shows one of them at most.
  noCommentsHeaderView_ = new ui::Label(localized(u"NO ONE COMMENTED!"_s), theme::boldFont(), theme::kSecondaryText);
  noCommentsHeaderView_->setAlignment(Qt::AlignCenter);
  noCommentsHeaderView_->setSize({theme::kScreenWidth, 80});
  tableView_->setHeaderView(noCommentsHeaderView_);
  normalHeaderView_ = new CommentComposer;
  normalHeaderView_->onSend = [this] { postMessage(); };
  normalHeaderView_->onResize = [this] {
    // Setting the same header again lets the table take in its new height. Without the test, a
    // resize could bring the field back into a game that is over.
    if (tableView_->headerView() == normalHeaderView_) {
      tableView_->setHeaderView(normalHeaderView_);
    }
  };
  tableView_->setHeaderView(normalHeaderView_);

  // Connected only now, because commentsDidChange uses the table and both headers.
  comments_.onChange = [this](const model::ResultChanges& changes) { commentsDidChange(changes); };
  tag::AvatarDownloader::getInstance().addDelegate(*this);
  gameDidChange();
}

void TagTrashTalkViewController::viewWillAppear(bool /*animated*/) {
  analytics::trackPageName(u"tag>comments"_s);
  markCommentsSeen();
}

void TagTrashTalkViewController::beginWriting() {
  // In a game that is over the field is not in the table, so it must not get the keyboard.
  if (!challenge_->expired()) {
    normalHeaderView_->beginEditing();
  }
}

void TagTrashTalkViewController::gameDidChange() {
  setupHeaderView();
  setupFooterView();
}

void TagTrashTalkViewController::setupHeaderView() {
  // A running game shows the field. A game that is over shows the notice if nobody commented, and
  // otherwise no header.
  ui::View* header = normalHeaderView_;
  if (challenge_->expired()) {
    header = comments_.isEmpty() ? noCommentsHeaderView_ : nullptr;
  }
  // An unchanged header is left alone, as somebody may be writing in it when a comment arrives.
  if (header != tableView_->headerView()) {
    tableView_->setHeaderView(header);
  }
  normalHeaderView_->setAvatar(avatarOf(model::Person::currentUser()));
}

void TagTrashTalkViewController::setupFooterView() {
  // Remembered before it is replaced and discarded only once the table no longer uses it. Unlike
  // the two headers, the greeting is built anew each time.
  ui::View* previous = tableView_->footerView();
  tableView_->setFooterView(makeGreetingView(*challenge_));
  if (previous) {
    previous->discard();
  }
}

void TagTrashTalkViewController::commentsDidChange(const model::ResultChanges& changes) {
  // Grouped so that the table takes all the changes as one step and is not asked for rows in
  // between.
  tableView_->beginUpdates();
  for (const int section : changes.deletedSections) {
    tableView_->deleteSection(section);
  }
  for (const int section : changes.insertedSections) {
    tableView_->insertSection(section);
  }
  // Whole sections, because their titles count their rows.
  const auto oldCount =
      comments_.sectionCount() + std::ssize(changes.deletedSections) - std::ssize(changes.insertedSections);
  for (int section = 0; section < oldCount; ++section) {
    // A deleted section must not be reloaded in the same update.
    if (std::ranges::count(changes.deletedSections, section) == 0) {
      tableView_->reloadSection(section);
    }
  }
  tableView_->endUpdates();
  // The first comment in a game that is over removes the notice, so the header is chosen again.
  gameDidChange();
}

double TagTrashTalkViewController::heightForRow(ui::TableView& /*table*/, ui::IndexPath path) {
  // Must measure the same string that cellForRow shows, or the text will not fit its row.
  return SocialCheerTableViewCell::heightForMessage(comments_.at(path.section, path.row)->sanitizedMessageString());
}

ui::TableCell* TagTrashTalkViewController::cellForRow(ui::TableView& table, ui::IndexPath path) {
  // A reused cell still holds another comment, so every part is set again below, even for an
  // unknown author.
  auto* cell = table.dequeueCell<SocialCheerTableViewCell>(SocialCheerTableViewCell::kReuseIdentifier);
  if (!cell) {
    cell = new SocialCheerTableViewCell;
  }
  const model::Ref<Message> comment = comments_.at(path.section, path.row);
  // A comment may lack a participant. The author is then null, and nameOf and avatarOf are called
  // with that.
  const model::Ref<model::Person> author = comment->participant() ? comment->participant()->person() : nullptr;
  cell->nameLabel().setText(nameOf(author));
  cell->setMessage(comment->sanitizedMessageString());
  cell->timeLabel().setText(model::timeAgoInWords(comment->created()));
  cell->profileImageView().setImage(avatarOf(author));
  return cell;
}

std::unique_ptr<ui::View> TagTrashTalkViewController::viewForHeader(ui::TableView& /*table*/, int section) {
  // The first comment can speak for its section, because all in it give the same answer to
  // isPostGameMessage.
  const QString title =
      localized(comments_.at(section, 0)->isPostGameMessage() ? u"Post Game Comments"_s : u"Comments"_s);
  auto header =
      makeGameSectionHeader(stringWithFormat(u"%@ (%d)"_s, title, comments_.rowCount(section)), kSectionHeaderHeight);
  header->setBackgroundColor(theme::kBackground);
  return header;
}

void TagTrashTalkViewController::didSelectRow(ui::TableView& table, ui::IndexPath path) {
  table.deselectRow(path, false);
  // A tap on a comment only puts the keyboard away; no row stays selected.
  normalHeaderView_->endEditing();
}

void TagTrashTalkViewController::postMessage() {
  normalHeaderView_->endEditing();
  // Checked before the text, so a missing connection is reported even if the field is empty.
  if (!remote::hasConnectivity()) {
    ui::showAlert({localized(u"Not Connected"_s),
                   localized(u"You must be connected to the Internet to complete your last request."_s),
                   localized(u"OK"_s)});
    return;
  }
  // An empty text or a post still under way ends the call silently, so a second tap does not send
  // twice. The service is asked about last, only for a text that would otherwise be sent.
  if (normalHeaderView_->text().isEmpty() || activityView_ || sayIfNoGameService()) {
    return;
  }
  tag::postTrashTalk(challenge_, normalHeaderView_->text(), *this);
  // Also the sign that a post is under way, until endPosting takes it away.
  activityView_ = view().add<VLActivityView>({});
  analytics::trackPageName(u"tag>comments>send_message"_s);
}

void TagTrashTalkViewController::endPosting() {
  if (activityView_) {
    // The member is cleared before the view goes, and a second call finds nothing to do.
    std::exchange(activityView_, nullptr)->discard();
  }
}

void TagTrashTalkViewController::postedTrashTalkSuccessfully(const GameRef& /*game*/) {
  endPosting();
  // Only a success empties the field. After a refusal or a failure the text stays, to be changed
  // or sent again.
  normalHeaderView_->clear();
}

void TagTrashTalkViewController::challengeMessageErrorProfanity() {
  endPosting();
  ui::showAlert({localized(u"Hey there potty mouth"_s),
                 localized(u"We've identified one or more words as unacceptable for use within Velora Tag."_s),
                 localized(u"Try again"_s)});
}

void TagTrashTalkViewController::trashTalkMessagePostingFailed() {
  endPosting();
  ui::showAlert({localized(u"Unknown Error"_s), {}, localized(u"Please try again later."_s)});
}

void TagTrashTalkViewController::allAvatarsAvailable() {
  // The rows show the authors' pictures and the field shows the user's own, so both are refreshed.
  tableView_->reloadData();
  setupHeaderView();
}

}  // namespace velora::screens
