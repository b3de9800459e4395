/*
 * Feeds a paged tour from one fixed table, which holds the texts of each page and the name under
 * which its appearance is tracked. The three overrides take the page index straight into that
 * table, so the count, the screens and the tracking stay in step when a row is added or moved. The
 * index has to lie between 0 and the count less one.
 */
#include "screens/home/tour_controller.h"

#include <array>

#include "platform/localization.h"
#include "platform/text.h"
#include "services/analytics/page_tracking.h"

namespace velora::screens {
namespace {

using platform::localized;

// These are views onto string literals, which live as long as the program. A view of a temporary
// string would dangle.
struct TourPage {
  QStringView analyticsName;
  QStringView title;
  QStringView text;
};

// The order of the rows is the order of the pages. With more than 8 rows this does not compile
// until the size is raised, while a row too few would leave an empty page at the end.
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

}  // namespace

int TourController::pageCount() const {
  return static_cast<int>(kPages.size());
}

ui::ScreenPtr TourController::controllerForIndex(int index) {
  // The texts are looked up when the page is made, not when the table is. Index 2 gives
  // "tour_page_2" with the title "Get Cheered On".
  ui::ScreenPtr page = makePage(index, u"tour_page_%1"_s.arg(index), localized(kPages[index].title.toString()),
                                localized(kPages[index].text.toString()));
  page->view().setObjectName(u"TourPage%1"_s.arg(index));
  return page;
}

void TourController::pageDidAppear(int index) {
  // The tracked number counts from 1, unlike the page's own names: index 2 is sent as
  // "home>tour>3>get_cheered_on".
  analytics::trackPageName(u"home>tour>%1>%2"_s.arg(index + 1).arg(kPages[index].analyticsName));
}

}  // namespace velora::screens
