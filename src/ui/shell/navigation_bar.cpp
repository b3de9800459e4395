/*
 * Lays out a bar whose title, or a view in the title's place, sits between at most one button on
 * each side. The setters that change what takes up room end in a layout pass, which measures the
 * buttons first and gives the title what they leave. The back button and the left item share one
 * side, and the item wins. Setting either item also settles Escape, so that the two side buttons
 * do not both answer it.
 */
#include "ui/shell/navigation_bar.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/core/text_layout.h"

namespace velora::ui {
namespace {

constexpr double kButtonFontSize = 16;
constexpr double kMinimumTitleFontSize = 13;
constexpr double kTitleGap = 2;
// Of the bar's width, so that the title keeps a readable share.
constexpr double kWidestButtonShare = 0.32;
constexpr QMarginsF kItemPadding{theme::kMargin, 0, theme::kMargin, 0};
constexpr QMarginsF kBackPadding{10, 0, 8, 0};

}  // namespace

BarItem BarItem::done(std::function<void()> action) {
  return {platform::localized(u"Done"_s), std::move(action), Role::Done};
}

BarItem BarItem::cancel(std::function<void()> action) {
  return {platform::localized(u"Cancel"_s), std::move(action), Role::Cancel};
}

// The label and the back button are made once and stay; the side buttons are made anew for each
// item. The back button remains hidden until `setBack` gives it an action.
NavigationBar::NavigationBar(const QString& title)
    : titleLabel_(add<Label>({}, title, theme::boldFont(theme::kTitleFontSize))),
      backButton_(add<Button>({}, QString(), ButtonStyle::Plain)) {
  setBackgroundColor(theme::kRed);
  setAutoresizing(Flexible::Width);
  titleLabel_->setAlignment(Qt::AlignHCenter);
  titleLabel_->setShrinksToFit(kMinimumTitleFontSize);
  backButton_->setObjectName(kBackButtonName.toString());
  backButton_->setImage(Image::named(u"bar_back"_s));
  backButton_->setFont(theme::font(kButtonFontSize));
  backButton_->setAlignment(Qt::AlignLeft);
  backButton_->setPadding(kBackPadding);
  backButton_->setAnswersEscape(true);
  setSize({theme::kScreenWidth, theme::kNavigationBarHeight});
}

QString NavigationBar::title() const {
  return titleLabel_->text();
}

// The title's width helps decide whether the back button keeps its words, so a new text needs a
// new layout.
void NavigationBar::setTitle(const QString& title) {
  titleLabel_->setText(title);
  layoutSubviews();
}

void NavigationBar::setSpokenTitle(const QString& spoken) {
  titleLabel_->setAccessibleName(spoken);
}

void NavigationBar::setTitleView(View* view) {
  // Setting the same view again must not discard it.
  if (titleView_ && titleView_ != view) {
    titleView_->discard();
  }
  titleView_ = view;
  if (view) {
    // The layout takes the wanted width and the height from the view's frame, so a view without a
    // size gets one first.
    if (view->size().isEmpty()) {
      view->sizeToFit();
    }
    addSubview(view);
  }
  titleLabel_->setVisible(!view);
  layoutSubviews();
}

void NavigationBar::setLeftItem(const std::optional<BarItem>& item) {
  replaceButton(leftButton_, item);
  // On the left, "Done" is the way out.
  if (item && item->role == BarItem::Role::Done) {
    leftButton_->setAnswersEscape(true);
  }
  settleEscape();
}

void NavigationBar::setRightItem(const std::optional<BarItem>& item) {
  // A held Escape belonged to the former button. Left set, it would give Escape to a new plain
  // button once the left one goes.
  rightEscapeHeld_ = false;
  replaceButton(rightButton_, item);
  settleEscape();
}

// Can run at any time. With Cancel on the right, setting "Done" on the left takes Escape from the
// right and notes that; another left item that answers Escape changes nothing; removing the left
// item gives it back.
void NavigationBar::settleEscape() {
  if (!rightButton_) {
    return;
  }
  // The right button's Escape waits while the left one has Escape, and comes back when the left one goes.
  const bool leftAnswers = leftButton_ && leftButton_->answersEscape();
  if (leftAnswers && rightButton_->answersEscape()) {
    rightEscapeHeld_ = true;
    rightButton_->setAnswersEscape(false);
  } else if (!leftAnswers && rightEscapeHeld_) {
    rightEscapeHeld_ = false;
    rightButton_->setAnswersEscape(true);
  }
}

void NavigationBar::setHidesBackButton(bool hides) {
  hidesBackButton_ = hides;
  layoutSubviews();
}

void NavigationBar::setBack(const QString& title, std::function<void()> action) {
  // Kept apart from the button's own title, which the layout may blank. The accessible name keeps
  // the words even when only the arrow shows.
  backTitle_ = action && title.isEmpty() ? platform::localized(u"Back"_s) : title;
  backButton_->setAccessibleName(backTitle_);
  backButton_->onTap = std::move(action);
  layoutSubviews();
}

void NavigationBar::replaceButton(Button*& button, const std::optional<BarItem>& item) {
  if (button) {
    // The slot is null before the old button is discarded, and stays so if there is no new item.
    std::exchange(button, nullptr)->discard();
  }
  if (item) {
    button = add<Button>({}, item->image ? QString() : item->title, ButtonStyle::Plain, item->action);
    button->setImage(item->image);
    button->setAccessibleName(item->image ? item->title : QString());
    button->setFont(item->role == BarItem::Role::Done ? theme::boldFont(kButtonFontSize)
                                                      : theme::font(kButtonFontSize));
    button->setPadding(kItemPadding);
    button->setAnswersEscape(item->role == BarItem::Role::Cancel || item->answersEscape);
  }
  // Needed without an item too: the back button may return and the title may get more room.
  layoutSubviews();
}

/// Returns the width taken.
double NavigationBar::placeSideButton(Button* button, Qt::Edge edge) {
  // Without a visible button the margin still counts as taken, which keeps the title off the bar's
  // edge.
  if (!button || button->isHidden()) {
    return theme::kMargin;
  }
  const double wanted = std::max(theme::kTouchSize, button->sizeHint().width());
  // The cap comes last, so in a very narrow bar it wins over the touch size. In a bar 320 wide a
  // button gets at most floor(102.4) = 102, and the title starts no nearer than 104.
  const double taken = std::min(wanted, std::floor(width() * kWidestButtonShare));
  button->setFrame(edge == Qt::LeftEdge ? 0 : width() - taken, 0, taken, height());
  return taken + kTitleGap;
}

void NavigationBar::layoutSubviews() {
  const double right = placeSideButton(rightButton_, Qt::RightEdge);
  const double wanted = titleView_ ? titleView_->frame().width() : textSize(title(), titleLabel_->font()).width();

  // Settled before the left side is placed, because a hidden button is given no room there.
  backButton_->setVisible(backButton_->onTap && !hidesBackButton_ && !leftButton_);
  // The words are put back before each measurement; otherwise a back button once cut to its arrow
  // would never regain them.
  backButton_->setTitle(backTitle_);
  // The arrow alone says enough when its words would squeeze the title.
  const double backWidth = backButton_->sizeHint().width();
  // With a width of 320, a back button of 90, a title of 140 and 104 taken on the right, the sum
  // is 334, so the words go.
  if (backWidth > width() * kWidestButtonShare || backWidth + wanted + right > width()) {
    backButton_->setTitle({});
  }
  const double left = placeSideButton(leftButton_ ? leftButton_ : backButton_, Qt::LeftEdge);

  // Centred in the bar as long as the buttons leave room for that.
  const double taken = std::clamp(width() - left - right, 0.0, wanted);
  // Centred first, then moved left to clear the right button, then right to clear the left one,
  // which has the last word. With a width of 320, 104 taken on the left, 20 on the right and a
  // title of 180, the centre gives 70 and the result is 104.
  const double x = std::max(left, std::min((width() - taken) / 2, width() - right - taken));
  if (titleView_) {
    const double viewHeight = titleView_->frame().height();
    // With no room at all the view keeps its width: the next layout reads the wanted width from
    // this frame, and a zero would stay zero.
    titleView_->setFrame(x, std::floor((height() - viewHeight) / 2), taken > 0 ? taken : wanted, viewHeight);
  } else {
    titleLabel_->setFrame(x, 0, taken, height());
  }
}

}  // namespace velora::ui
