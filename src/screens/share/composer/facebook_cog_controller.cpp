/*
 * Lays out the form for one run's Facebook post, and turns a press on Post into a call to the
 * delegate. With the map off that call comes at once; with it on, the service is told first, and
 * the delegate is called only if that succeeds. The map view reports back through two callbacks,
 * which drive the Post button and the header image. isOpen_ spans one showing: viewDidAppear sets
 * it and close clears it. Friends are fetched when their button is pressed, and kept once they
 * have arrived.
 */
#include "screens/share/composer/facebook_cog_controller.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/widgets/placeholder_text_view.h"
#include "screens/share/composer/facebook_tag_friends_controller.h"
#include "screens/share/composer/post_rules.h"
#include "screens/share/composer/share_map_view.h"
#include "services/analytics/page_tracking.h"
#include "services/facebook/facebook_connector.h"
#include "services/facebook/post_texts.h"
#include "services/sync/audit_request.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/core/animation.h"
#include "ui/shell/navigation_bar.h"
#include "ui/text/keyboard.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

constexpr QRectF kImageFrame{12, 14, 64, 64};
constexpr double kImageRadius = 15;
constexpr double kHeaderLeft = 88;
constexpr double kHeaderWidth = 220;
constexpr double kFormWidth = theme::kScreenWidth - 2 * theme::kMargin;
constexpr double kGap = 10;
constexpr double kMapHeight = 88;
constexpr double kMessageHeight = 110;
// Keeps the message clear of a keyboard on the screen.
constexpr double kEditingLift = 80;
// Applies only when more than one friend is tagged; a single name is shown whole.
constexpr qsizetype kMaxTaggedNameLength = 14;

QString defaultTagTitle() {
  return localized(u"Tag Friends"_s);
}

}  // namespace

// The run must not be null, since the header and the map check dereference it.
FacebookCOGController::FacebookCOGController(model::Ref<model::Workout> workout,
                                             FacebookCOGControllerDelegate* delegate)
    : Screen(localized(u"Post to Facebook"_s)), workout_(std::move(workout)), delegate_(delegate) {}

// Defined here, where APIAuditRequest is a complete type, because the unique_ptr in audit_ needs
// that to delete it.
FacebookCOGController::~FacebookCOGController() = default;

void FacebookCOGController::viewDidLoad() {
  page_ = view().add(view().bounds().translated(0, theme::kNavigationBarHeight));
  layOutForm(layOutHeader() + theme::kMargin);

  auto* bar = view().add<ui::NavigationBar>({0, 0, theme::kScreenWidth, theme::kNavigationBarHeight}, title());
  bar->setObjectName(u"navBar"_s);
  bar->setLeftItem(ui::BarItem::cancel([this] { close(); }));
  bar->setRightItem(ui::BarItem{localized(u"Post"_s), [this] { postPressed(); }, ui::BarItem::Role::Done});
  bar->leftButton()->setObjectName(u"cancelButton"_s);
  bar->rightButton()->setObjectName(u"postButton"_s);

  // These callbacks can be set only after layOutForm has created the map view, and must be in
  // place before viewWillAppear, because the map view calls them without checking. Post stays
  // disabled while a preference audit or a sync is under way.
  shareMapView_->onBusyChange = [bar](bool busy) { bar->rightButton()->setEnabled(!busy); };
  shareMapView_->onStateChange = [this](bool on) {
    shareImageView_->setImage(ui::Image::named(on ? u"mapicon.png"_s : u"icon.png"_s));
  };
  fbTagFriendsController_ = std::make_shared<FacebookTagFriendsController>();
  fbTagFriendsController_->getTaggedFriends =
      lifetime().guard([this](const FacebookFriends& friends) { getTaggedFriends(friends); });
}

double FacebookCOGController::layOutHeader() {
  shareImageView_ = page_->add<ui::ImageView>(kImageFrame, ui::Image::named(u"icon.png"_s));
  shareImageView_->setObjectName(u"shareImageView"_s);
  shareImageView_->setCornerRadius(kImageRadius);

  double bottom = kImageFrame.top();
  const auto addLabel = [&](const QString& name, const QString& text, const QFont& font, const QColor& color) {
    auto* label = page_->add<ui::Label>({}, text, font, color);
    label->setObjectName(name);
    label->setNumberOfLines(0);
    // Each label gets the height its text needs at this width, and the next one starts 2 below it:
    // a label 20 high at 14 puts the next at 36.
    label->setFrame(kHeaderLeft, bottom, kHeaderWidth, label->heightForWidth(kHeaderWidth));
    bottom = label->frame().bottom() + 2;
  };
  addLabel(u"headerTitleLabel"_s, facebook::facebookPostString(facebook::PostString::EndOfRunName), theme::boldFont(16),
           theme::kText);
  addLabel(u"headerDetailLabel"_s,
           facebook::facebookPostTitleForWorkout(*workout_).value_or(QString()).replace(u"  |  "_s, u"\n"_s),
           theme::font(theme::kDetailFontSize), theme::kSecondaryText);
  // Short labels can end above the image, whose bottom is 14 + 64 = 78, so the form is kept below
  // whichever reaches lower.
  return std::max(bottom, kImageFrame.bottom());
}

void FacebookCOGController::layOutForm(double top) {
  // Returns a frame at the current top and moves top past it and its gap, so the calls must come
  // in screen order. From a top of 100, the message takes 100 to 210 and the button starts at 220.
  const auto nextFrame = [&top](double height) {
    return QRectF(theme::kMargin, std::exchange(top, top + height + kGap), kFormWidth, height);
  };
  messageTextView_ = page_->add<PlaceholderTextView>(nextFrame(kMessageHeight), messagePlaceholder());
  messageTextView_->setObjectName(u"messageTextView"_s);
  messageTextView_->setFont(theme::font(theme::kDetailFontSize));
  messageTextView_->setBackgroundColor(theme::kSurface);
  messageTextView_->setCornerRadius(theme::kCornerRadius);
  messageTextView_->onBeginEditing = lifetime().guard([this] { moveForEditing(true); });
  messageTextView_->onEndEditing = lifetime().guard([this] { moveForEditing(false); });

  tagFriendsButton_ = page_->add<ui::Button>(nextFrame(theme::kTouchSize), defaultTagTitle(), ui::ButtonStyle::Normal,
                                             [this] { tagFacebookFriendsPressed(); });
  tagFriendsButton_->setObjectName(u"tagFriendsButton"_s);
  tagFriendsButton_->setImage(ui::Image::named(u"tag_friends"_s));

  shareMapView_ = page_->add<ShareMapView>(nextFrame(kMapHeight), *this, workout_);
  shareMapView_->setObjectName(u"shareMapContainerView"_s);
}

void FacebookCOGController::moveForEditing(bool editing) {
  // Without a keyboard on the screen nothing is covered, so the page stays where it is.
  const double lift = editing && ui::keyboardHeight() > 0 ? kEditingLift : 0;
  ui::animate(*this, theme::kTransitionSec, [&] { page_->setOrigin({0, theme::kNavigationBarHeight - lift}); });
}

// Reads the stored map choice once per showing. It has to happen here, because viewDidAppear then
// asks mapShareEnabled whether to start the checks.
void FacebookCOGController::viewWillAppear(bool /*animated*/) {
  if (isOpen_) {
    return;
  }
  shareMapView_->setVisible(hasMapToShare(*workout_));
  if (!shareMapView_->isHidden()) {
    shareMapView_->showStoredChoice();
  }
}

void FacebookCOGController::viewDidAppear(bool /*animated*/) {
  // Not earlier, since the checks may present the login.
  if (!std::exchange(isOpen_, true) && mapShareEnabled()) {
    shareMapView_->checkMapOnRequirements();
  }
}

bool FacebookCOGController::mapShareEnabled() const {
  return !shareMapView_->isHidden() && shareMapView_->isOn();
}

void FacebookCOGController::postPressed() {
  const std::optional<QString> message = messageToPost(messageTextView_->text());
  close();
  if (mapShareEnabled()) {
    auditServicePost(message);
  } else {
    complete(message, false);
  }
}

// Tells the service about the post first. The request is held in audit_ so that it outlives this
// call, and the message is captured by value for the same reason. The service gets the shortened
// text, while the delegate gets the full one.
void FacebookCOGController::auditServicePost(const std::optional<QString>& message) {
  audit_ = std::make_unique<sync::APIAuditRequest>(workout_->serviceID(), messageForAudit(message), true, socialInfo());
  audit_->auditRequestDidComplete = [this, message] { complete(message, true); };
  // The screen has already closed by now, so the alert is what tells the runner; the delegate is
  // not called and no page is tracked.
  audit_->didFailWithError = [](const account::ServiceError& /*error*/) { ShareMapView::showSharingFailedAlert(); };
  audit_->start();
}

// The page is tracked even when the weakly held delegate has gone.
void FacebookCOGController::complete(const std::optional<QString>& message, bool mapOn) {
  if (delegate_) {
    delegate_->facebookCOGControllerDidComplete(message, mapOn);
  }
  analytics::trackPageName(mapOn ? u"summary>share>facebook>map_on"_s : u"summary>share>facebook>map_off"_s);
}

void FacebookCOGController::close() {
  isOpen_ = false;
  dismiss();
}

// Presents the list at once, which shows its spinner for as long as facebookFriends_ has no value.
// The earlier selection is handed over each time, so changes that were cancelled in the list are
// dropped.
void FacebookCOGController::tagFacebookFriendsPressed() {
  present(fbTagFriendsController_);
  fbTagFriendsController_->setFriendsArray(facebookFriends_);
  fbTagFriendsController_->setSelectedFriends(taggedFriends_);
  if (facebookFriends_) {
    return;
  }
  facebook::FacebookConnector::sharedInstance()
      .getFriendsForUser()
      ->onSuccess(lifetime().guard([this](const platform::Value& reply) {
        // Kept before it is passed on, so that the next press skips the fetch. A failure stores
        // nothing, and the next press asks again.
        facebookFriends_ = friendsFromReply(reply);
        fbTagFriendsController_->setFriendsArray(facebookFriends_);
      }))
      .onFailure(lifetime().guard([this](const auto& /*error*/) { fbTagFriendsController_->showLoadingFailed(); }));
}

void FacebookCOGController::getTaggedFriends(const FacebookFriends& friends) {
  taggedFriends_ = friends;
  tagFriendsButton_->setTitle(friends.empty() ? defaultTagTitle()
                                              : shortDescriptionForFriends(friends, kMaxTaggedNameLength));
}

}  // namespace velora::screens
