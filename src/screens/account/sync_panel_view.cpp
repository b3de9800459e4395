/*
 * Draws a strip that tells how the upload stands, with an icon or a loader, a title, and perhaps a
 * detail and a button. The show methods pick the texts and pass them to present(), which lays them
 * out by which of them are empty. States that would offer an action go through sayIfNoService()
 * first. present() and hidePanel() both stop the hide timer, and notify onStateChange once the
 * visibility is settled.
 */
#include "screens/account/sync_panel_view.h"

#include "platform/localization.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "screens/common/widgets/vl_loader_activity_view.h"
#include "services/sync/run_synchronizer.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/core/callback.h"
#include "ui/theme.h"

namespace velora::screens {

namespace theme = ui::theme;
using platform::localized;
using sync::RunSynchronizer;

namespace {

constexpr double kTextLeft = 46;
constexpr double kButtonWidth = 84;
constexpr double kButtonLeft = theme::kScreenWidth - kButtonWidth - 8;
constexpr QRectF kIconFrame{12, 11, 24, 24};
// Long enough to read two words.
constexpr double kSuccessShownSec = 3;

QString unsyncedRunsText() {
  const int count = RunSynchronizer::sharedSynchronizer().numberOfRunsToSync();
  // The panel can be asked to show an error while no run is counted, and "0 runs" would tell
  // nothing.
  if (count == 0) {
    return localized(u"Sync not finished"_s);
  }
  return count == 1 ? localized(u"1 run not synced"_s)
                    : platform::stringWithFormat(localized(u"%d runs not synced"_s), count);
}

QString lastErrorText() {
  const auto& error = RunSynchronizer::sharedSynchronizer().lastError();
  return error ? error->description : QString();
}

}  // namespace

SyncPanelView::SyncPanelView() {
  setObjectName(u"syncPanel"_s);
  setSize({theme::kScreenWidth, kHeight});
  setBackgroundColor(theme::kRaisedSurface);

  loader_ = add<VLLoaderActivityView>(kIconFrame);
  icon_ = add<ui::ImageView>(kIconFrame);
  title_ = add<ui::Label>({}, QString(), theme::mediumFont(15));
  title_->setShrinksToFit(11);
  detail_ = add<ui::Label>({}, QString(), theme::font(theme::kCaptionFontSize), theme::kSecondaryText);
  detail_->setShrinksToFit(9);
  button_ = add<ui::Button>({kButtonLeft, 6, kButtonWidth, 34}, QString(), ui::ButtonStyle::Primary, [this] {
    // Looked up at each press, so retrySyncPressed can be set after the panel is made.
    if (retrySyncPressed) {
      ui::notify(retrySyncPressed);
    } else {
      RunSynchronizer::sharedSynchronizer().syncRuns();
    }
  });
  button_->setFont(theme::mediumFont(theme::kDetailFontSize));
  hide();
}

SyncPanelView* SyncPanelView::addToBottomOf(ui::View& view) {
  auto* panel = view.add<SyncPanelView>({0, view.bounds().height() - kHeight, view.bounds().width(), kHeight});
  panel->setAutoresizing(ui::Flexible::Top | ui::Flexible::Width);
  return panel;
}

void SyncPanelView::showSyncing() {
  present(State::Syncing, {.title = localized(u"Syncing with Velora..."_s)});
}

void SyncPanelView::showSuccess() {
  present(State::Success, {.title = localized(u"Sync complete"_s), .icon = u"sync_done"_s});
  // Started after present(), which stops the timer.
  hideTimer_.startOnce(kSuccessShownSec, [this] { hidePanel(); });
}

void SyncPanelView::showTryAgain() {
  if (sayIfNoService()) {
    return;
  }
  present(State::TryAgain, {unsyncedRunsText(), lastErrorText(), u"sync_problem"_s, localized(u"Try Again"_s)});
}

void SyncPanelView::showRunsUnsynced() {
  if (sayIfNoService()) {
    return;
  }
  present(State::RunsUnsynced, {unsyncedRunsText(), {}, u"sync_waiting"_s, localized(u"Sync Now"_s)});
}

void SyncPanelView::showUnableToConnect() {
  if (sayIfNoService()) {
    return;
  }
  present(State::UnableToConnect,
          {localized(u"Unable to connect"_s), lastErrorText(), u"sync_problem"_s, localized(u"Try Again"_s)});
}

void SyncPanelView::showLoggedOut() {
  if (sayIfNoService()) {
    return;
  }
  present(State::LoggedOut,
          {unsyncedRunsText(), localized(u"You are not signed in."_s), u"sync_waiting"_s, localized(u"Sign In"_s)});
}

void SyncPanelView::hidePanel() {
  hideTimer_.stop();
  state_ = State::Hidden;
  hide();
  ui::notify(onStateChange);
}

// Returns true when it has shown NoService; the caller must then present nothing over it.
bool SyncPanelView::sayIfNoService() {
  if (!RunSynchronizer::hasNoService()) {
    return false;
  }
  present(State::NoService, {unsyncedRunsText(), platform::unsetServiceAdvice(), u"sync_problem"_s});
  return true;
}

void SyncPanelView::present(State state, const Content& content) {
  // Otherwise a timer left from Success would hide the state that replaces it.
  hideTimer_.stop();
  state_ = state;

  // An empty icon stands for work in progress, so a state that is not busy must name one.
  const bool isBusy = content.icon.isEmpty();
  loader_->setVisible(isBusy);
  icon_->setVisible(!isBusy);
  if (isBusy) {
    loader_->startAnimating();
  } else {
    icon_->setImage(ui::Image::named(content.icon));
  }

  // The text stops 4 points short of the button or the screen's edge: on a screen 320 wide it gets
  // 178 with a button and 270 without.
  const double textWidth = (content.button.isEmpty() ? theme::kScreenWidth : kButtonLeft) - kTextLeft - 4;
  // Without a button a detail has room for two lines, which advice that the user is to act on needs.
  const bool hasLongDetail = content.button.isEmpty() && !content.detail.isEmpty();
  title_->setText(content.title);
  // Within the 46 points of height, a title alone stands at 13 to 33, in the middle. With one line
  // of detail the title takes 5 to 25 and the detail 25 to 41; with two lines they take 1 to 19
  // and 18 to 45.
  title_->setFrame(kTextLeft, content.detail.isEmpty() ? 13 : (hasLongDetail ? 1 : 5), textWidth,
                   hasLongDetail ? 18 : 20);
  detail_->setText(content.detail);
  detail_->setNumberOfLines(hasLongDetail ? 2 : 1);
  detail_->setFrame(kTextLeft, hasLongDetail ? 18 : 25, textWidth, hasLongDetail ? 27 : 16);
  button_->setTitle(content.button);
  button_->setVisible(!content.button.isEmpty());
  show();
  // Comes after show(), since a listener may read isHidden(), as RuzuderController does for its
  // inset.
  ui::notify(onStateChange);
}

}  // namespace velora::screens
