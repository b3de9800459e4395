/*
 * Runs the how-to-play tour from a single constant table. The base class asks for the number of
 * pages and for a screen by index, and reports the page that has appeared; all three answers read
 * the same table entry, so the order of the entries is the order of the tour. Page texts go
 * through localization when a page is built, while the analytics names are sent as they stand.
 */
#include "screens/tag/entry/tag_how_to_controller.h"

#include <array>

#include "platform/localization.h"
#include "platform/text.h"
#include "services/analytics/page_tracking.h"

namespace velora::screens {
namespace {

using platform::localized;

struct HowToPage {
  QStringView analyticsName;
  QStringView title;
  QStringView text;
  QStringView extraLine = {};
};

// The array's size is written out and must change with the number of entries, since `pageCount()`
// returns it.
constexpr std::array<HowToPage, 3> kPages{{
    {u"intro", u"Intro",
     u"Just like when you played as a kid, your goal is to escape being tagged IT by outrunning your friends."},
    {u"setting_up", u"Setting Up a Game",
     u"Simply choose from one of the three types of games: Distance, Time or Last to Run. Then invite the friends with "
     "which you want to play",
     u"(invites will be sent out via email.)"},
    {u"being_it", u"Being IT",
     u"To lose the IT label you must start a new game and tag someone else. And since friends can talk trash on your "
     "home screen until you do, the sooner the better. Good luck!"},
}};

}  // namespace

void TagHowToController::viewDidAppear(bool animated) {
  analytics::trackPageName(u"tag_setup>type>how_to_play"_s);
  PagedTourController::viewDidAppear(animated);
}

int TagHowToController::pageCount() const {
  return static_cast<int>(kPages.size());
}

// `index` is not checked here and must lie from 0 to `pageCount()` - 1. The extra line is
// localized apart from the main text, as a key of its own, and joined to it by a line break.
ui::ScreenPtr TagHowToController::controllerForIndex(int index) {
  const HowToPage& page = kPages[index];
  QString text = localized(page.text.toString());
  if (!page.extraLine.isEmpty()) {
    text += u'\n' + localized(page.extraLine.toString());
  }
  return makePage(index, u"tag_how_to_page_%1"_s.arg(index), localized(page.title.toString()), text);
}

void TagHowToController::pageDidAppear(int index) {
  // Analytics count pages from 1, so index 0 is reported as "tag>tour>1>intro".
  analytics::trackPageName(u"tag>tour>%1>%2"_s.arg(index + 1).arg(kPages[index].analyticsName));
}

}  // namespace velora::screens
