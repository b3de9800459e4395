#include "screens/home/tour_controller.h"

#include <array>

#include "platform/localization.h"
#include "platform/text.h"
#include "services/analytics/page_tracking.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

struct TourPage {
  QStringView analyticsName;
  QStringView title;
  QStringView text;
};

constexpr std::array<TourPage, 8> kPages{{
    {u"run_anywhere", u"Run Anywhere",
     u"Rock the trail or the treadmill with your iPhone or iPod touch accelerometer in hand or in pocket. Then track "
     "your route (with iPhone’s GPS), distance, pace and time."},
    {u"map_your_route", u"Map Your Route",
     u"The iPhone’s GPS lets you trace your route’s twists and turns, then pinpoints your speedy spots and slow zones "
     "so you can better track your performance."},
    {u"get_cheered_on", u"Get Cheered On",
     u"Post the start of your run to Facebook and hear a real-time cheer for each “like” or comment.You’ll also get "
     "post-run encouragement from Talo’s top athletes whenever you set a new record."},
    {u"challenge_yourself", u"Challenge Yourself",
     u"Push for your longest, farthest and fastest run yet. Anytime you’re up for the challenge, take on yesterday, "
     "last Tuesday or a personal best with the tap of a button."},
    {u"tag_your_run", u"Tag Your Run",
     u"Embellish your victory by tagging your run with how you felt, the weather you endured and the terrain you "
     "traveled. Then add a brief note for some extra detail."},
    {u"sync_up", u"Sync up with Velora",
     u"After your run, tap the button that connects to the Velora web site to save it online, where you can set goals "
     "and use our training tools."},
    {u"connect_with_friends", u"Connect with Friends",
     u"Get your friends to join the Velora web site, where you can talk trash, challenge each other and compete in "
     "virtual races online."},
    {u"", u"Let the Games Begin",
     u"Add more fun to your run by challenging your friends to a game of Tag. Choose from 3 types of games: Time, "
     "Distance, or Last to Run. Hit the pavement and try to escape from being tagged IT."},
}};

constexpr QRectF kPictureFrame{0, 0, 320, 200};
constexpr QRectF kTitleFrame{20, 198, 280, 40};
constexpr QRectF kTextFrame{20, 242, 280, 106};
constexpr double kTitleFontSize = 30;
constexpr double kTextFontSize = 15;
constexpr QRectF kBarFrame{20, 357, 280, 52};
constexpr QPointF kCloseOrigin{282, 7};
constexpr QPointF kBackOrigin{27, 359};
constexpr QPointF kForwardOrigin{250, 359};
constexpr QRectF kNumberFrame{118, 373, 29, 21};
constexpr QRectF kTotalFrame{154, 373, 42, 21};
constexpr double kCounterFontSize = 16;

void addContent(ui::View& page, int index) {
  page.add<ui::ImageView>(kPictureFrame, ui::Image::named(u"tour_page_%1"_s.arg(index)));
  auto* title =
      page.add<ui::Label>(kTitleFrame, localized(kPages[index].title.toString()), theme::boldFont(kTitleFontSize));
  title->setAlignment(Qt::AlignCenter);
  title->setShrinksToFit(theme::kBodyFontSize);
  auto* text = page.add<ui::Label>(kTextFrame, localized(kPages[index].text.toString()), theme::font(kTextFontSize),
                                   theme::kSecondaryText);
  text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  text->setNumberOfLines(0);
  text->setShrinksToFit(theme::kCaptionFontSize);

  ui::View* bar = page.add(kBarFrame);
  bar->setBackgroundColor(theme::kAccent);
  bar->setCornerRadius(kBarFrame.height() / 2);
}

}  // namespace

int TourController::pageCount() const {
  return static_cast<int>(kPages.size());
}

ui::ScreenPtr TourController::controllerForIndex(int index) {
  auto page = std::make_shared<ui::Screen>();
  addContent(page->view(), index);
  addButtons(page->view(), index);
  addCounter(page->view(), index);
  return page;
}

void TourController::addButtons(ui::View& page, int index) {
  const auto addButton = [&](const QPointF& origin, const QString& imageName, const QString& name,
                             std::function<void()> action) {
    const ui::Image image = ui::Image::named(imageName);
    return page.add<ui::Button>({origin, image.size()}, image, localized(name), std::move(action));
  };
  addButton(kCloseOrigin, u"tour_close_button.png"_s, u"Close"_s, [this] { dismiss(); })->setAnswersEscape(true);
  if (index > 0) {
    addButton(kBackOrigin, u"tour_back_button.png"_s, u"Previous page"_s, [this] { goBack(); });
  }
  if (index < pageCount() - 1) {
    addButton(kForwardOrigin, u"tour_forward_button.png"_s, u"Next page"_s, [this] { goForward(); });
  }
}

void TourController::addCounter(ui::View& page, int index) const {
  const QFont font = theme::boldFont(kCounterFontSize);
  page.add<ui::Label>(kNumberFrame, QString::number(index + 1), font)->setAlignment(Qt::AlignRight);
  page.add<ui::Label>(kTotalFrame, platform::stringWithFormat(localized(u"of %d"_s), pageCount()), font, Qt::black)
      ->setShrinksToFit(theme::kCaptionFontSize);
}

void TourController::pageDidAppear(int index) {
  analytics::trackPageName(u"home>tour>%1>%2"_s.arg(index + 1).arg(kPages[index].analyticsName));
}

}  // namespace velora::screens
