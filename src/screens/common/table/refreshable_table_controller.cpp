/*
 * Runs the pull-to-refresh cycle of a table. While a drag is followed, the header says whether
 * letting go would refresh; letting go past the threshold starts loading, which holds the header
 * open and calls `refresh`. The refresh must end in `stopLoading`, or the header stays in its
 * loading state and no further pull starts anything. The enabled, dragging and loading flags
 * decide which scroll callbacks have an effect.
 */
#include "screens/common/table/refreshable_table_controller.h"

#include <numbers>
#include <utility>

#include "model/format/date_text.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "services/analytics/page_tracking.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/controls/spinner.h"
#include "ui/core/animation.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

constexpr double kArrowTurnSec = 0.2;
// How long the base `refresh` shows the loading state before it ends it.
constexpr double kDefaultRefreshSec = 2;

/// Empty before the first sync. The date registered until then is the start of the program, which updated nothing.
QString lastUpdatedText() {
  const auto date =
      platform::valueForKey(platform::UserDefaults::standard().storedValues(), model::kUDHistorySyncDate).toDate();
  return date ? platform::stringWithFormat(localized(u"Last Updated %@"_s), model::shortDateAndTime(*date)) : QString();
}

}  // namespace

RefreshableTableController::RefreshableTableController(const QString& title, ui::TableStyle style)
    : Screen(title), style_(style) {}

ui::TableView& RefreshableTableController::tableView() {
  view();
  return *tableView_;
}

ui::View& RefreshableTableController::refreshHeaderView() {
  view();
  return *refreshHeaderView_;
}

void RefreshableTableController::viewDidLoad() {
  tableView_ = view().add<ui::TableView>(view().bounds(), style_);
  tableView_->setObjectName(u"tableView"_s);
  tableView_->setAutoresizing(ui::Flexible::Size);
  tableView_->setAlwaysBouncesVertically(true);
  // The header comes before the delegate, since the scroll callbacks use its views without
  // checking for null.
  addPullToRefreshHeader();
  tableView_->setDelegate(this);
}

void RefreshableTableController::addPullToRefreshHeader() {
  ui::View* header = refreshHeaderView_ = new ui::View;
  header->setObjectName(u"refreshHeaderView"_s);
  header->setSize({theme::kScreenWidth, kPullThreshold});
  refreshLabel_ = header->add<ui::Label>({56, 4, 256, 24}, QString(), theme::mediumFont());
  updatedLabel_ =
      header->add<ui::Label>({56, 27, 256, 20}, QString(), theme::font(theme::kDetailFontSize), theme::kSecondaryText);
  refreshLabel_->setShrinksToFit(theme::kCaptionFontSize);
  updatedLabel_->setShrinksToFit(theme::kCaptionFontSize);
  refreshArrow_ = header->add<ui::ImageView>({6, 6, 40, 40}, ui::Image::named(u"pull_down_arrow"_s));
  refreshSpinner_ = header->add<ui::Spinner>({16, 16, 20, 20}, ui::SpinnerStyle::Gray);
  tableView_->setOverscrollHeader(header);
  // Pulling may have been turned off before the view was loaded.
  header->setVisible(pullRefreshEnabled_);
  showIdle();
}

void RefreshableTableController::setPullRefreshEnabled(bool enabled) {
  if (!enabled) {
    // Must run while `pullRefreshEnabled_` is still true, because `stopLoading` returns at once
    // when it is false.
    stopLoading();
  }
  pullRefreshEnabled_ = enabled;
  if (refreshHeaderView_) {
    refreshHeaderView_->setVisible(enabled);
  }
  // A sync may have ended while the header was hidden, which then kept the time it was built with.
  if (enabled && updatedLabel_ && !isLoading_) {
    showLastUpdated();
  }
}

void RefreshableTableController::showLastUpdated() {
  updatedLabel_->setText(lastUpdatedText());
  // Without a date the first line stands alone and is centred: 14 above, 24 of label and 14 below
  // make the header's 52. With a date it moves up to 4 to make room.
  refreshLabel_->setOrigin({refreshLabel_->frame().x(), updatedLabel_->text().isEmpty() ? 14.0 : 4.0});
}

void RefreshableTableController::showIdle() {
  refreshLabel_->setText(localized(u"Pull down to update..."_s));
  refreshLabel_->setTextColor(theme::kAccent);
  showLastUpdated();
  // Undoes the half turn that `showPull` gave the arrow, ready for the next pull.
  refreshArrow_->setTransform({});
  refreshArrow_->show();
  refreshSpinner_->stopAnimating();
}

void RefreshableTableController::showPull(bool farEnough) {
  refreshLabel_->setText(localized(farEnough ? u"Release to update..."_s : u"Pull down to update..."_s));
  ui::Transform turn;
  turn.rotationRad = farEnough ? std::numbers::pi : 0;
  // Scrolling calls this again and again, so the arrow is animated only when the pull crosses the
  // threshold, in either direction.
  if (turn != refreshArrow_->transform()) {
    ui::animate(*this, kArrowTurnSec, [&] { refreshArrow_->setTransform(turn); });
  }
}

void RefreshableTableController::scrollViewWillBeginDragging(ui::ScrollView& /*scroll*/) {
  // A drag that begins during a load is not followed, so it does not change the header's text even
  // if the load ends before the finger lifts.
  isDragging_ = pullRefreshEnabled_ && !isLoading_;
}

void RefreshableTableController::scrollViewDidScroll(ui::ScrollView& scroll) {
  // The offset is negative while the table is pulled down: -60 is a pull of 60.
  const double pull = -scroll.contentOffset().y();
  if (isLoading_) {
    // Pinned section headers must not stop short of the top once the header has been scrolled away.
    if (pull <= kPullThreshold && scroll.contentInset().top() != std::max(0.0, pull)) {
      // The inset follows the header as it leaves: at a pull of 30 it is 30, and at an offset of
      // 10 it is 0. Beyond the threshold it stays as it was.
      scroll.setContentInset({0, std::max(0.0, pull), 0, 0});
    }
  } else if (isDragging_ && pull > 0) {
    showPull(pull >= kPullThreshold);
  }
}

void RefreshableTableController::scrollViewDidEndDragging(ui::ScrollView& scroll, bool /*willDecelerate*/) {
  isDragging_ = false;
  // Looks at the offset at the moment of release, so pulling far and then pushing back starts
  // nothing.
  if (scroll.contentOffset().y() <= -kPullThreshold && !refreshHeaderView_->isHidden()) {
    startLoading();
  }
}

void RefreshableTableController::startLoading() {
  if (!pullRefreshEnabled_ || isLoading_) {
    return;
  }
  // Goes through `tableView()` to load the view if need be, as the header's views are used below.
  // The inset keeps the header uncovered while loading.
  tableView().setContentInset({0, kPullThreshold, 0, 0});
  isLoading_ = true;
  analytics::trackPageName(u"history>pull_down"_s);
  refreshLabel_->setText(localized(u"Loading..."_s));
  refreshLabel_->setTextColor(theme::kText);
  refreshArrow_->hide();
  refreshSpinner_->startAnimating();
  // Comes last, so that a `refresh` that finishes at once and calls `stopLoading` finds the
  // loading state complete.
  refresh();
}

void RefreshableTableController::stopLoading() {
  if (!pullRefreshEnabled_ || !tableView_) {
    return;
  }
  // Cleared before the inset changes, so scroll callbacks from here on no longer adjust the inset.
  const bool wasLoading = std::exchange(isLoading_, false);
  tableView_->setContentInset({});
  // The end of a refresh that nobody pulled for, as the one after a sign-in, puts away the header that was shown as
  // a hint, as the end of a pulled one does: the list has just been updated.
  if (!wasLoading && !tableView_->isDragging() && tableView_->contentOffset().y() < 0) {
    tableView_->setContentOffset({0, 0}, true);
  }
  // The animation has an empty body and serves as a delay: the header keeps its loading look while
  // it slides away.
  ui::animate(
      *this, theme::kTransitionSec, [] {},
      [this] {
        // A new load may have begun during the delay, and its "Loading..." must not be
        // overwritten.
        if (!isLoading_) {
          showIdle();
        }
      });
}

void RefreshableTableController::refresh() {
  // Stands in for real work when a subclass does not override this.
  defaultRefresh_.startOnce(kDefaultRefreshSec, [this] { stopLoading(); });
}

}  // namespace velora::screens
