/*
 * Keeps an invitation with a "Go Run" button and a spinner on the same centre, and setWaiting
 * switches between them. The invitation's parts have fixed places inside a block of their own, so
 * layout moves the block as a whole.
 */
#include "screens/history/list/history_empty_view.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/routes.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/controls/spinner.h"

namespace velora::screens {

using platform::localized;

HistoryEmptyView::HistoryEmptyView()
    : invitation_(add({0, 0, ui::theme::kScreenWidth, 280})),
      syncIndicator_(add<ui::Spinner>({}, ui::SpinnerStyle::LargeWhite)) {
  invitation_->add<ui::ImageView>({112, 4, 96, 96}, ui::Image::named(u"history_empty"_s));

  auto* label = invitation_->add<ui::Label>({20, 104, 280, 52}, localized(u"You have no saved runs."_s),
                                            ui::theme::mediumFont(ui::theme::kTitleFontSize));
  label->setObjectName(u"noRunsLabel"_s);
  label->setAlignment(Qt::AlignCenter);
  label->setNumberOfLines(0);

  auto* button = invitation_->add<ui::Button>({60, 176, 200, 54}, localized(u"Go Run"_s), ui::ButtonStyle::Go,
                                              [] { Routes::shared().goToNewRun(); });
  button->setObjectName(u"goRunButton"_s);

  syncIndicator_->setObjectName(u"syncIndicator"_s);
  // The spinner was added with an empty frame, so it needs its own size before layoutSubviews can
  // centre it.
  syncIndicator_->sizeToFit();
}

void HistoryEmptyView::setWaiting(bool waiting) {
  // Hidden while waiting, so that the view does not say there are no runs when some may be
  // arriving.
  invitation_->setVisible(!waiting);
  syncIndicator_->setAnimating(waiting);
}

void HistoryEmptyView::layoutSubviews() {
  invitation_->setCenter(bounds().center());
  syncIndicator_->setCenter(bounds().center());
}

}  // namespace velora::screens
