/*
 * Tests ScrollView in a window with real drags, flicks, wheel clicks and keys, and checks where
 * the content ends up. The fixture holds a view 400 high over content 2000 high and records the
 * delegate's calls in heard. Several tests nest buttons, a switch or a second scroll view inside,
 * to see which of them a touch belongs to.
 */
#include "ui/scroll/scroll_view.h"

#include "support/ui/test_window.h"
#include "ui/controls/button.h"
#include "ui/controls/switch.h"
#include "ui/scroll/view_image.h"

namespace velora::ui {
namespace {

class ScrollViewTest : public test::WindowTest, public ScrollDelegate {
protected:
  ScrollViewTest() : scroll(showBlank().add<ScrollView>({0, 0, 320, 400})) {
    // With 2000 of content in a height of 400, the offset runs from 0 to 1600.
    scroll->setContentSize({320, 2000});
    scroll->setScrollDelegate(this);
  }

  void scrollViewWillBeginDragging(ScrollView&) override { heard << u"begin"_s; }
  void scrollViewDidEndDecelerating(ScrollView&) override { heard << u"rest"_s; }
  void scrollViewDidEndDragging(ScrollView& view, bool willDecelerate) override {
    heard << (willDecelerate ? u"throw"_s : u"drop"_s);
    // Acts as a pull to refresh does: a pull of at least 52 at the release reserves that much room
    // at the top. It is set inside the callback, and the spring must then take the new inset as
    // its resting place.
    if (refreshes && view.contentOffset().y() <= -52) {
      view.setContentInset({0, 52, 0, 0});
    }
  }

  double y() const { return scroll->contentOffset().y(); }

  ScrollView* scroll;
  QStringList heard;
  bool refreshes = false;
};

TEST_F(ScrollViewTest, ADragThatStartsOnAButtonScrollsAndCancelsThePress) {
  int taps = 0;
  auto* button = scroll->content()->add<Button>({0, 0, 320, 400}, u"Wide"_s, ButtonStyle::Normal, [&] { ++taps; });
  drag({160, 300}, {160, 200});
  // The content follows the finger for the full 100, with nothing lost to the distance it takes to
  // tell a drag from a tap.
  EXPECT_EQ(y(), 100);
  EXPECT_EQ(taps, 0);
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(heard, (QStringList{u"begin"_s, u"drop"_s}));

  drag({160, 200}, {162, 203});
  EXPECT_EQ(taps, 1) << "a finger that wobbles still taps";
}

TEST_F(ScrollViewTest, ItsImageHoldsTheWholeContentWhereverItIsScrolled) {
  scroll->content()->add({0, 0, 320, 10})->setBackgroundColor(Qt::red);
  scroll->content()->add({0, 1990, 320, 10})->setBackgroundColor(Qt::blue);
  scroll->setContentOffset({0, 1600});

  const QImage whole = createImageWithScrollView(*scroll);
  ASSERT_EQ(whole.size(), QSize(320, 2000));
  EXPECT_EQ(whole.pixelColor(100, 5), QColor(Qt::red));
  // Content that nothing covers stays transparent in the image.
  EXPECT_EQ(whole.pixelColor(100, 1000).alpha(), 0);
  EXPECT_EQ(whole.pixelColor(100, 1995), QColor(Qt::blue));

  const QImage inSight = createImageWithView(*scroll);
  ASSERT_EQ(inSight.size(), QSize(320, 400));
  // Only the part in sight is drawn here: at offset 1600, row 395 is row 1995 of the content,
  // within the blue strip.
  EXPECT_EQ(inSight.pixelColor(100, 395), QColor(Qt::blue));
}

TEST_F(ScrollViewTest, AFlickCoastsAndATouchStopsItWithoutTapping) {
  int taps = 0;
  scroll->content()->add<Button>({0, 0, 320, 2000}, u"Tall"_s, ButtonStyle::Normal, [&] { ++taps; });
  finger.flick({160, 400}, {160, 250});
  platform.loop.advance(0.2);
  EXPECT_TRUE(scroll->isDecelerating());
  const double caught = y();
  // The finger moved only 150, so the rest of the way is coasting.
  EXPECT_GT(caught, 300);
  // This touch lands on the button that fills the content, but it is spent on stopping the
  // movement and must not count as a tap.
  finger.tapAt({160, 300});
  settle();
  EXPECT_EQ(y(), caught);
  EXPECT_EQ(taps, 0);
}

TEST_F(ScrollViewTest, OverscrollSpringsBackToTheInsetSetAtTheRelease) {
  refreshes = true;
  auto* header = new View;
  header->setSize({320, 52});
  scroll->setOverscrollHeader(header);
  // Past the edge the content lags behind the finger, so a pull of 60 stays short of 52 and
  // springs back to 0. The pull of 160 passes it and rests at -52, with the header fully in view.
  drag({160, 100}, {160, 160});
  EXPECT_EQ(y(), 0);
  drag({160, 100}, {160, 260});
  EXPECT_EQ(y(), -52);
  EXPECT_EQ(header->y(), 0);
  scroll->setContentInset({});
  settle();
  EXPECT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, PagesSnapAndEachAxisGoesToTheViewThatWantsIt) {
  auto* pages = scroll->content()->add<ScrollView>({0, 0, 320, 400});
  pages->setContentSize({960, 400});
  pages->setPagingEnabled(true);
  auto* toggle = pages->content()->add<Switch>({20, 20, 50, 30});
  // The switch inside both scroll views takes this sideways drag, so it turns on and no page
  // moves.
  drag({30, 100}, {80, 100});
  EXPECT_TRUE(toggle->isOn());
  // A slow drag of 100 is less than half a page and falls back, while a flick of only 60 turns the
  // page by its speed.
  drag({300, 300}, {200, 300});
  EXPECT_EQ(pages->contentOffset(), QPointF(0, 0));
  finger.flick({300, 300}, {240, 300});
  settle();
  EXPECT_EQ(pages->contentOffset(), QPointF(320, 0));
  // Mostly upright, so the outer view takes all of it and the pages ignore the 10 sideways.
  drag({160, 300}, {170, 250});
  EXPECT_EQ(pages->contentOffset(), QPointF(320, 0));
  EXPECT_EQ(y(), 50);
}

TEST_F(ScrollViewTest, TheWheelAndTheKeysStayWithinTheContent) {
  // 120 is one notch of a wheel, so this is two, each moving the content by 66.
  QWheelEvent clicks({9, 9}, {9, 9}, {}, {0, -240}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(scroll, &clicks);
  settle();
  EXPECT_EQ(y(), 132);
  tapAt({160, 300});
  pressKey(Qt::Key_End);
  EXPECT_EQ(y(), 1600);
  // The offset of 1600 no longer exists in content of 500, so it is pulled back at once to the new
  // end, 500 - 400.
  scroll->setContentSize({320, 500});
  EXPECT_EQ(y(), 100);

  scroll->setScrollEnabled(false);
  pressKey(Qt::Key_Home);
  drag({160, 200}, {160, 300});
  EXPECT_EQ(y(), 100);
}

// The keys still move content that holds no control, but a form is walked control by control, with no stop and no
// ring around it all. A control added since the last look is found all the same.
TEST_F(ScrollViewTest, TabStopsAtItOnlyWhileItScrollsAndHoldsNoControl) {
  scroll->superview()->add<Button>({0, 420, 100, 44}, u"After"_s);
  pressKey(Qt::Key_Tab);
  EXPECT_EQ(window.focusWidget(), scroll);
  pressKey(Qt::Key_PageDown);
  settle();
  // One page is the height of 400 less 40, so a strip of the old content stays in sight.
  EXPECT_EQ(y(), 360);
  pressKey(Qt::Key_Tab);
  EXPECT_EQ(focusedName(), u"After"_s);

  scroll->content()->add<Button>({0, 1500, 100, 44}, u"Deep"_s);
  for (const QString& name : {u"Deep"_s, u"After"_s, u"Deep"_s}) {
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), name);
  }
  // The button reaches down to 1544, and the view scrolls just far enough to show all of it: 1544
  // - 400.
  EXPECT_EQ(y(), 1144);

  scroll->content()->subviews().last()->discard();
  // Content of 300 in a height of 400 cannot scroll, and its only control is gone, so Tab has no
  // reason left to stop there.
  scroll->setContentSize({320, 300});
  pressKey(Qt::Key_Tab);
  pressKey(Qt::Key_Tab);
  EXPECT_EQ(focusedName(), u"After"_s);
}

}  // namespace
}  // namespace velora::ui
