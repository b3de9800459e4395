/*
 * Lays out the pages of a tour in fixed frames and wires their buttons to the pager. `makePage`
 * fills a fresh screen in three passes: content, then buttons, then counter. The last two read
 * `pageCount()` while the page is being made, so a subclass has to report its final count before
 * it makes a page. The buttons do no scrolling of their own but call the tour's `goBack`,
 * `goForward` and `dismiss`.
 */
#include "screens/common/paged_tour_controller.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

constexpr QRectF kPictureFrame{0, 0, 320, 200};
constexpr QRectF kTitleFrame{20, 198, 280, 40};
constexpr QRectF kTextFrame{20, 242, 280, 106};
constexpr double kTitleFontSize = 30;
constexpr double kTextFontSize = 15;
// The bar spans y 357 to 409; the arrows start at 359 and the counter at 373, so these frames have
// to move together.
constexpr QRectF kBarFrame{20, 357, 280, 52};
constexpr QPointF kCloseOrigin{282, 7};
constexpr QPointF kBackOrigin{27, 359};
constexpr QPointF kForwardOrigin{250, 359};
constexpr QRectF kNumberFrame{118, 373, 29, 21};
constexpr QRectF kTotalFrame{154, 373, 42, 21};
constexpr double kCounterFontSize = 16;

void addContent(ui::View& page, const QString& picture, const QString& heading, const QString& body) {
  page.add<ui::ImageView>(kPictureFrame, ui::Image::named(picture));
  auto* title = page.add<ui::Label>(kTitleFrame, heading, theme::boldFont(kTitleFontSize));
  title->setAlignment(Qt::AlignCenter);
  title->setShrinksToFit(theme::kBodyFontSize);
  auto* text = page.add<ui::Label>(kTextFrame, body, theme::font(kTextFontSize), theme::kSecondaryText);
  text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  text->setNumberOfLines(0);
  text->setShrinksToFit(theme::kCaptionFontSize);

  ui::View* bar = page.add(kBarFrame);
  bar->setBackgroundColor(theme::kAccent);
  // Half of the height, 26, rounds both ends into half circles.
  bar->setCornerRadius(kBarFrame.height() / 2);
}

}  // namespace

// The page's buttons hold a bare pointer to this tour, so the page must not be used after the tour
// is gone.
ui::ScreenPtr PagedTourController::makePage(int index, const QString& pictureName, const QString& title,
                                            const QString& text) {
  auto page = std::make_shared<ui::Screen>();
  addContent(page->view(), pictureName, title, text);
  addButtons(page->view(), index);
  addCounter(page->view(), index);
  return page;
}

void PagedTourController::addButtons(ui::View& page, int index) {
  const auto addButton = [&](const QPointF& origin, const QString& imageName, const QString& name,
                             std::function<void()> action) {
    // Only the corner is fixed here; the button takes its size from the picture.
    const ui::Image image = ui::Image::named(imageName);
    return page.add<ui::Button>({origin, image.size()}, image, localized(name), std::move(action));
  };
  addButton(kCloseOrigin, u"tour_close_button.png"_s, u"Close"_s, [this] { dismiss(); })->setAnswersEscape(true);
  if (index > 0) {
    addButton(kBackOrigin, u"tour_back_button.png"_s, u"Previous page"_s, [this] { goBack(); });
  }
  // Of three pages, index 0 gets only this arrow, index 1 both and index 2 only the one back. A
  // single page gets neither.
  if (index < pageCount() - 1) {
    addButton(kForwardOrigin, u"tour_forward_button.png"_s, u"Next page"_s, [this] { goForward(); });
  }
}

// The count is written once: index 1 of 3 reads "2" and "of 3", and does not follow a later change
// of `pageCount()`.
void PagedTourController::addCounter(ui::View& page, int index) const {
  const QFont font = theme::boldFont(kCounterFontSize);
  auto* number = page.add<ui::Label>(kNumberFrame, QString::number(index + 1), font);
  number->setAlignment(Qt::AlignRight);
  auto* total =
      page.add<ui::Label>(kTotalFrame, platform::stringWithFormat(localized(u"of %d"_s), pageCount()), font, Qt::black);
  total->setShrinksToFit(theme::kCaptionFontSize);
  // The dots under the pages tell a screen reader the same count, and turn the pages too.
  number->setHiddenFromReader(true);
  total->setHiddenFromReader(true);
}

}  // namespace velora::screens
