/*
 * Builds a footer for one moment of a library scan: a caption above either a spinner or a bar. The
 * view keeps no link to the scan, so a caller has to build a new one to show further progress.
 */
#include "screens/settings/music/library_progress.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/controls/label.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/spinner.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;

constexpr double kHeight = 72;
constexpr QRectF kTextFrame{0, 8, theme::kScreenWidth, 24};
constexpr QRectF kBarFrame{60, 44, theme::kScreenWidth - 120, 6};

}  // namespace

ui::View* makeLibraryProgress(const platform::MusicScanProgress& progress) {
  auto* footer = new ui::View;
  footer->setSize({theme::kScreenWidth, kHeight});
  footer->setObjectName(u"libraryProgress"_s);
  footer
      ->add<ui::Label>(kTextFrame, platform::localized(u"Looking through your music…"_s), theme::font(13),
                       theme::kSecondaryText)
      ->setAlignment(Qt::AlignCenter);
  // Until the folder has been listed, the spinner stands in for the bar and the fraction is not
  // read.
  if (progress.listed) {
    footer->add<ui::ProgressBar>(kBarFrame)->setProgress(progress.fraction());
  } else {
    auto* spinner = footer->add<ui::Spinner>({}, ui::SpinnerStyle::Gray);
    const QSize size = spinner->sizeHint();
    // Centres the spinner across the bar's width and on its top edge at 44; one that is 20 high
    // would reach from 34 to 54.
    spinner->setFrame({kBarFrame.center().x() - size.width() / 2.0, kBarFrame.top() - size.height() / 2.0,
                       static_cast<double>(size.width()), static_cast<double>(size.height())});
    spinner->startAnimating();
  }
  return footer;
}

}  // namespace velora::screens
