/*
 * Puts single widgets on a blank screen and checks their layout, the touches and keys they let
 * through, and the text they accept. The later tests go on to whole screens: removing screens from
 * a modal stack, paging through a tour, and a web screen whose load fails. Layout is checked after
 * the event loop has settled, and the network sign is read from the window's status bar, which
 * overlays share with other work.
 */
#include "common_screen_test.h"
#include "platform/device/network_monitor.h"
#include "platform/log_history.h"
#include "screens/common/multi_page_controller.h"
#include "screens/common/web/vl_web_view_controller.h"
#include "screens/common/widgets/centered_label_container.h"
#include "screens/common/widgets/placeholder_text_view.h"
#include "screens/common/widgets/run_summary_date_time_label.h"
#include "screens/common/widgets/text_field_monitor.h"
#include "screens/common/widgets/text_view.h"
#include "screens/common/widgets/view_additions.h"
#include "screens/common/widgets/vl_activity_view.h"
#include "screens/common/widgets/vl_comment_label.h"
#include "screens/common/widgets/vl_multi_label.h"
#include "screens/common/widgets/vl_progress_view.h"
#include "ui/controls/button.h"
#include "ui/shell/status_bar.h"
#include "ui/text/text_field.h"

namespace velora::screens {
namespace {

using testing::ElementsAre;
using Widgets = CommonScreenTest;

TEST_F(Widgets, LabelsLayThemselvesOut) {
  ui::View& screen = showBlank(u"Labels"_s);
  auto* figure = screen.add<VLMultiLabel>({0, 0, 320, 120}, u"26.21"_s, ui::theme::figureFont(88));
  figure->setAlignment(Qt::AlignCenter);
  figure->setReflection(true);
  // The cache key identifies the drawn image, so an equal key after the suffix has changed shows
  // that the digit was reused and not drawn again.
  const qint64 glyph = figure->imageForString(u"2"_s).cacheKey();
  figure->setSuffixText(u"mi"_s);
  EXPECT_EQ(figure->imageForString(u"2"_s).cacheKey(), glyph);
  screen.add<VLMultiLabel>({12, 250, 100, 60}, u"12345.6"_s)->setSuffixText(u"km"_s);
  screen.add<RunSummaryDateTimeLabel>({0, 124, 320, 20})->setWorkoutDate(platform.loop.now());
  screen.add<VLProgressView>({20, 150, 280, 10})->setProgress(0.6);

  auto* pair = screen.add<CenteredLabelContainer>({0, 166, 320, 24});
  pair->leftLabel().setText(u"Goal"_s);
  settle();
  // With the right label still empty, the left one alone is centred in the 320 points, at 160.
  // Once both have text they stand 4 points apart.
  EXPECT_NEAR(pair->leftLabel().center().x(), 160, 1);
  pair->rightLabel().setText(u"10K"_s);
  settle();
  EXPECT_EQ(pair->rightLabel().frame().left() - pair->leftLabel().frame().right(), 4);

  // Added with height 0: setComment has to give the label its height, the same that heightForLabel
  // works out for a width of 296.
  auto* comment = screen.add<VLTrashTalkLabel>({12, 196, 296, 0});
  comment->setComment(u"Ann"_s, u"Catch me if you can."_s, u"2 hours ago"_s);
  EXPECT_NEAR(comment->height(), VLTrashTalkLabel::heightForLabel(u"Ann"_s, comment->message(), 296), 1);
  shot(u"common_labels"_s);
}

TEST_F(Widgets, TheOverlayBlocksTouchesOnlyWhenAskedTo) {
  ui::View& screen = showBlank();
  screen.add<ui::Button>({20, 20, 280, 44}, u"Go"_s, ui::ButtonStyle::Primary, [] {});
  auto* overlay = screen.add<VLActivityView>({});
  // An overlay made with the default arguments takes the touch before the button under it, and
  // lights the network sign until it is discarded.
  EXPECT_FALSE(tryTap(u"Go"_s));
  EXPECT_TRUE(window.statusBar().showsNetworkActivity());
  shot(u"common_overlay"_s);
  overlay->discard();
  EXPECT_FALSE(window.statusBar().showsNetworkActivity());
  // Made with both flags off, the overlay is still on the screen but the tap reaches the button.
  screen.add<VLActivityView>({}, false, false);
  EXPECT_TRUE(tryTap(u"Go"_s));
}

TEST_F(Widgets, TheOverlayKeepsKeysFromTheControlThatHadTheFocus) {
  ui::View& screen = showBlank();
  int taps = 0;
  // The button gets the focus before the overlay comes, so Return would press it if the overlay
  // blocked touches alone.
  screen.add<ui::Button>({20, 20, 280, 44}, u"Go"_s, ui::ButtonStyle::Primary, [&] { ++taps; })->setFocus();
  auto* overlay = screen.add<VLActivityView>({});
  pressKey(Qt::Key_Return);
  EXPECT_EQ(taps, 0);
  overlay->discard();
  // No new setFocus here: once the overlay is gone, the same button must answer to Return again.
  pressKey(Qt::Key_Return);
  EXPECT_EQ(taps, 1);
}

TEST_F(Widgets, TheNetworkSignOutlastsAnOverlayWhileOtherWorkGoesOn) {
  // The sign is switched on in the name of an owner, here the test itself. Discarding the overlay
  // may take back only the overlay's own share.
  window.statusBar().setShowsNetworkActivity(true, this);
  showBlank().add<VLActivityView>({})->discard();
  EXPECT_TRUE(window.statusBar().showsNetworkActivity());
}

TEST_F(Widgets, TextInputsKeepToTheirRules) {
  ui::View& screen = showBlank();
  auto* field = screen.add<ui::TextField>({12, 12, 296, 44}, u"Name"_s);
  TextFieldMonitor::limitNumberOfCharacters(*field, 4);
  // The rules of a field are kept under separate keys: the limit alone does not set the return
  // rule, and adding the return rule leaves the limit in force.
  EXPECT_FALSE(TextFieldMonitor::monitoringTextField(*field, TextFieldMonitor::kResignKey));
  TextFieldMonitor::resignFirstResponderOnReturn(*field);
  EXPECT_TRUE(TextFieldMonitor::monitoringTextField(*field, TextFieldMonitor::kLimitKey));
  tap(u"Name"_s);
  type(u"ééé"_s);
  // Each é counts as two towards the limit, as it does in UTF-8: two of them make 4, and the third
  // would make 6 and is refused.
  EXPECT_EQ(field->text(), u"éé"_s);
  // Backspace takes away a whole letter, not half of its count.
  pressKey(Qt::Key_Backspace);
  EXPECT_EQ(field->text(), u"é"_s);

  auto* note = screen.add<PlaceholderTextView>({12, 70, 296, 100}, u"Add a note"_s);
  tap(u"Add a note"_s);
  type(u"Windy\n"_s);
  // The line break ends the editing and does not become part of the note.
  EXPECT_EQ(note->text(), u"Windy"_s);
  EXPECT_FALSE(note->isEditing());

  // Called through the base type, as scrolling code would, the inset still loses its bottom: 40
  // becomes 0 while the other three sides are kept.
  ui::ScrollView& bottomless = *screen.add<TextView>({12, 180, 296, 100});
  bottomless.setContentInset({1, 2, 3, 40});
  EXPECT_EQ(bottomless.contentInset(), QMarginsF(1, 2, 3, 0));
}

TEST_F(Widgets, RemovingTheRootOfAModalStackDismissesTheStack) {
  showBlank(u"Below"_s);
  const auto stack = std::make_shared<ui::NavigationStack>(std::make_shared<ui::Screen>());
  window.present(stack);
  stack->push(std::make_shared<ui::Screen>());
  // Above the root, removal is a plain pop that leaves one screen. The root has nothing below it
  // in the stack, so its removal closes the whole modal.
  removeChildController(*stack, stack->topScreen(), true);
  EXPECT_EQ(stack->screens().size(), 1U);
  removeChildController(*stack, stack->rootScreen(), true);
  settle();
  EXPECT_TRUE(shows(u"Below"_s));
}

// Notes the index of each page that is made and of each that appears, in order, so that a page
// made twice or skipped shows up in the lists.
class Tour : public MultiPageController {
public:
  std::vector<int> made;
  std::vector<int> appeared;

protected:
  int pageCount() const override { return 3; }
  ui::ScreenPtr controllerForIndex(int index) override {
    made.push_back(index);
    const auto page = std::make_shared<ui::Screen>();
    page->view().add<ui::Label>({100, 100, 120, 44}, u"Step %1"_s.arg(index));
    return page;
  }
  void pageDidAppear(int index) override { appeared.push_back(index); }
};

TEST_F(Widgets, PagesAreMadeAsTheyComeNearAndStopAtTheEnds) {
  Tour& tour = show(std::make_shared<Tour>());
  tour.goBack();
  // Page 0 is made together with its neighbour 1, and going back from the first page does nothing.
  EXPECT_THAT(tour.made, ElementsAre(0, 1));
  tour.goForward();
  settle();
  // The swipe of 280 points to the left leads from page 1 to page 2, the last. The goForward after
  // it must neither make nor show a page 3.
  drag({300, 200}, {20, 200});
  tour.goForward();
  EXPECT_THAT(tour.made, ElementsAre(0, 1, 2));
  EXPECT_THAT(tour.appeared, ElementsAre(0, 1, 2));
  EXPECT_TRUE(shows(u"Step 2"_s));
}

// The runner is told why, and the engine's own account goes to the log without the address's query.
TEST_F(Widgets, TheWebScreenDropsItsOverlayWhenALoadFailsAndSaysWhy) {
  platform::NetworkMonitor network;
  showBlank(u"Below"_s);
  const struct {
    QString address;
    platform::NetworkLink link;
    QString reason;
  } cases[] = {
      {u"https://terms.velora.invalid/privacy?token=secret"_s, platform::NetworkLink::WiFi,
       u"No service is set up for Velora"_s},
      {u"http://127.0.0.1:45678/privacy?token=secret"_s, platform::NetworkLink::None,
       u"There is no internet connection."_s},
  };
  // Both cases show the same general message but a different reason. Done closes the screen at the
  // end of each round, so the next one starts from "Below" again.
  for (const auto& [address, link, reason] : cases) {
    network.setLink(link);
    window.present(std::make_shared<VLWebViewController>(QUrl(address), u"Terms"_s, true));
    settle();
    EXPECT_FALSE(shows(u"Loading"_s));
    EXPECT_TRUE(shows(u"The page could not be loaded."_s));
    EXPECT_TRUE(shows(reason)) << reason.toStdString();
    shot(u"common_web_failed"_s);
    tap(u"Done"_s);
    EXPECT_TRUE(shows(u"Below"_s));

    const auto log = platform::logHistory();
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(log.back().message.startsWith(QUrl(address).adjusted(QUrl::RemoveQuery).toString() +
                                              u" could not be loaded: "_s))
        << log.back().message.toStdString();
    // The check covers the whole message, as the engine's text after the prefix could repeat the
    // full address.
    EXPECT_FALSE(log.back().message.contains(u"secret"_s));
  }
}

}  // namespace
}  // namespace velora::screens
