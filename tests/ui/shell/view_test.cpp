/*
 * Checks the view layer from below: autoresizing, animation, painting, text fitting, images,
 * touch, keyboard focus and what a screen reader is told. Most tests put views on the blank root
 * that the fixture shows, act through the window's fingers and keys, then read geometry, recorded
 * callbacks or the colour of single points. Animations and announcements run on the clock, so
 * those tests wait a stated time or settle before they look.
 */
#include "support/ui/test_window.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/core/animation.h"
#include "ui/core/small_pixels.h"

namespace velora::ui {
namespace {

class ViewTest : public test::WindowTest {
protected:
  // Takes a point in the root's coordinates and scales it by the picture's pixel ratio, so the
  // same points serve on a dense display. Every call draws the root afresh.
  QColor colorAt(const QPoint& point) {
    const QImage picture = root.grab().toImage();
    return picture.pixelColor(point * picture.devicePixelRatio());
  }

  View& root = showBlank();
};

TEST_F(ViewTest, AutoresizingWorksBeforeAViewIsShown) {
  // The parent grows by 100 across and 50 down. A flexible size takes all of it, 60 + 100 by 20 +
  // 50, and flexible left and top margins move the child by as much. Two flexible margins share
  // the growth by their size: left 10 and right 30 give the left 100 * 10 / 40 = 25, so x goes
  // from 10 to 35.
  const struct {
    Autoresizing rule;
    QRectF expected;
  } cases[] = {
      {{}, {10, 10, 60, 20}},
      {Flexible::Size, {10, 10, 160, 70}},
      {Flexible::Left | Flexible::Top, {110, 60, 60, 20}},
      {Flexible::Left | Flexible::Right, {35, 10, 60, 20}},
  };
  for (const auto& [rule, expected] : cases) {
    View parent;
    parent.setSize({100, 100});
    View* child = parent.add({10, 10, 60, 20});
    child->setAutoresizing(rule);
    parent.setSize({200, 150});
    EXPECT_EQ(child->frame(), expected);
  }
}

TEST_F(ViewTest, AnAnimationFollowsTheClockAndYieldsToALaterChange) {
  View* view = root.add({0, 0, 10, 10});
  bool done = false;
  animate(
      root, {1, Curve::Linear},
      [&] {
        view->setOrigin({120, 0});
      },
      [&] { done = true; });
  // The frame holds the target from the start, while x() follows what is on screen.
  EXPECT_EQ(view->frame().x(), 120);
  // At 0.505 of a linear second the view is at 60.6 of 120, which x() gives as 60; the extra 5 ms
  // keep the result clear of 59.
  wait(0.505);
  EXPECT_EQ(view->x(), 60);
  EXPECT_FALSE(done);

  // A plain change in the middle of the run wins over the animation's target, yet the completion
  // is still called.
  view->setOrigin({5, 0});
  settle();
  EXPECT_EQ(view->x(), 5);
  EXPECT_TRUE(done);
}

TEST_F(ViewTest, AnAnimationEndsSilentlyWithItsOwner) {
  View* view = root.add({0, 0, 10, 10});
  // Owned by the view, so deleting the view must drop the completion with it. The next animation
  // is owned by the root but moves the same view, and has to survive losing what it moves.
  animate(
      *view, 1, [&] { view->setAlpha(0); }, [] { ADD_FAILURE(); });
  animate(root, 1, [&] { view->setOrigin({50, 50}); });
  wait(0.5);
  delete view;
  settle();
}

TEST_F(ViewTest, AlphaAndTransformApplyToSubviewsAndNest) {
  root.setBackgroundColor(Qt::black);
  View* outer = root.add({100, 100, 40, 40});
  View* inner = outer->add({0, 0, 20, 40});
  inner->setBackgroundColor(Qt::white);
  inner->setAlpha(0.5);
  outer->setAlpha(0.5);
  outer->setTransform({.scale = 2, .rotationRad = M_PI});
  // The half turn and the doubling about the centre (120, 120) put the inner view, the outer's
  // left half, at x 120 to 160 and y 80 to 160. White at 0.5 * 0.5 over black is 255 / 4, about
  // 64. The second point lies in the outer's empty half and stays black.
  EXPECT_NEAR(colorAt({155, 90}).red(), 64, 2);
  EXPECT_EQ(colorAt({110, 120}).red(), 0);
}

// A phone shrunk to fit a small screen takes less than a pixel a point, which Qt's painter would draw as one: what is
// drawn comes out at the zoom, in its place, where Qt scales it itself too.
TEST_F(ViewTest, BelowAPixelAPointDrawingIsShrunkInItsPlace) {
  for (const double zoom : {0.5, 0.75, 1.0, 2.0}) {
    QImage pixels((QSizeF(320, 480) * zoom).toSize(), QImage::Format_ARGB32);
    pixels.setDevicePixelRatio(zoom);
    pixels.fill(Qt::white);
    QPainter painter(&pixels);
    // Comes before the translation, so that the test's own drawing is in plain points at each
    // zoom.
    fitPointsToSmallPixels(painter);
    painter.translate(160, 240);
    painter.fillRect(QRectF(0, 0, 160, 240), Qt::red);
    painter.end();
    // Reads a place given in points: at zoom 0.5 the point (170, 250) is the pixel (85, 125). The
    // three places lie just outside the red corner, just inside it and near the far end, so a
    // wrong offset or a wrong scale shows.
    const auto at = [&](double x, double y) { return pixels.pixelColor(QPointF(x * zoom, y * zoom).toPoint()); };
    EXPECT_EQ(at(150, 230), QColor(Qt::white)) << zoom;
    EXPECT_EQ(at(170, 250), QColor(Qt::red)) << zoom;
    EXPECT_EQ(at(316, 476), QColor(Qt::red)) << zoom;
  }
}

TEST_F(ViewTest, ALabelShrinksBeforeItCutsItsText) {
  auto* label = root.add<Label>({0, 0, 100, 30}, u"Halbmarathon-Bestzeit"_s);
  EXPECT_TRUE(label->isTruncated());
  // The argument is the smallest size allowed. The text needs less than 14, so the font stops
  // there; with 7 allowed it finds a size that fits.
  label->setShrinksToFit(14);
  EXPECT_EQ(label->fittedFont().pixelSize(), 14);
  label->setShrinksToFit(7);
  EXPECT_FALSE(label->isTruncated());

  // On two lines, a name with no space shrinks rather than break in the middle.
  auto* name = root.add<Label>({0, 40, 100, 40}, u"BartholomewFeatherstone"_s);
  name->setNumberOfLines(2);
  name->setShrinksToFit(7);
  EXPECT_LT(name->fittedFont().pixelSize(), name->font().pixelSize());
  EXPECT_FALSE(name->isTruncated());

  // A path that no size keeps whole breaks at its own size, rather than shrink a whole message for nothing.
  auto* path = root.add<Label>({0, 80, 100, 300}, u"kept as /home/runner/.local/share/velora/Documents/x.damaged"_s);
  path->setNumberOfLines(0);
  path->setShrinksToFit(7);
  EXPECT_EQ(path->fittedFont().pixelSize(), path->font().pixelSize());

  // A label sized to its own text must not then count that text as cut, as it would if a
  // fractional width were rounded down.
  for (const QString& text : {u"Run Type"_s, u"42.2 km of"_s, u"Settings"_s}) {
    auto* fitted = root.add<Label>({}, text);
    fitted->sizeToFit();
    EXPECT_FALSE(fitted->isTruncated());
  }
}

TEST_F(ViewTest, AStretchableImageKeepsItsCaps) {
  QImage pixels(5, 5, QImage::Format_RGB32);
  pixels.fill(Qt::red);
  pixels.setPixelColor(2, 2, Qt::blue);
  // Caps of 2 leave only the blue middle pixel of five to stretch, so the red border stays 2
  // points wide and (4, 4) is blue. Plain scaling would make each pixel 20 by 10 and leave that
  // point red.
  root.add<ImageView>({0, 0, 100, 50}, Image(pixels).stretchable(2, 2));
  EXPECT_EQ(colorAt({0, 25}), Qt::red);
  EXPECT_EQ(colorAt({4, 4}), Qt::blue);
  EXPECT_EQ(colorAt({99, 25}), Qt::red);
  EXPECT_EQ(Image::named(u"tab_home.png"_s).size(), QSizeF(26, 26));
  EXPECT_TRUE(Image::fromData("not a picture").isNull());
}

TEST_F(ViewTest, OnlyAControlThatAFingerReachesCanBeTapped) {
  int taps = 0;
  auto* button = root.add<Button>({10, 10, 100, 44}, u"Go"_s, ButtonStyle::Go, [&] { ++taps; });
  // The cover draws nothing and still stops the finger, as touch goes by what lies on top and not
  // by what is seen.
  View* cover = root.add(root.bounds());
  EXPECT_FALSE(tryTap(u"Go"_s));
  cover->setTouchTransparent(true);
  tap(u"Go"_s);
  // Touches still pass through, but an opaque cover hides the title, so the button no longer
  // counts as shown.
  cover->setBackgroundColor(Qt::black);
  EXPECT_FALSE(shows(u"Go"_s));
  cover->discard();

  button->setEnabled(false);
  EXPECT_FALSE(tryTap(u"Go"_s));
  button->setEnabled(true);
  button->hide();
  EXPECT_FALSE(tryTap(u"Go"_s));
  button->show();
  // Below the bottom of the 480-point phone, where no finger reaches.
  button->setOrigin({10, 600});
  EXPECT_FALSE(tryTap(u"Go"_s));
  EXPECT_EQ(taps, 1);
}

TEST_F(ViewTest, APressThatLeavesTheButtonIsReleasedButIsNoTap) {
  std::string heard;
  auto* button = root.add<Button>({0, 0, 100, 44}, u"Seek"_s);
  button->onPress = [&] { heard += "press "; };
  button->onRelease = [&] { heard += "release "; };
  button->onTap = [&] {
    heard += "tap";
    // A button may be deleted from its own tap. The tap is the last callback, after the release,
    // so none is due to the button afterwards.
    delete button;
  };
  drag({50, 80}, {50, 300});
  tap(u"Seek"_s);
  EXPECT_EQ(heard, "press release press release tap");
}

TEST_F(ViewTest, TabWalksTheControlsInReadingOrder) {
  QString chosen;
  // Added out of order, so that only position can explain the walk, and the middle one is disabled
  // so that Tab must pass over it.
  for (const auto& [title, y] : {std::pair(u"third"_s, 200.0), {u"first"_s, 0.0}, {u"second"_s, 100.0}}) {
    auto* button = root.add<Button>({0, y, 100, 44}, title);
    button->onTap = [&chosen, button] { chosen += button->title() + u' '; };
    button->setEnabled(title != u"second");
  }
  // The first Space finds no control focused and does nothing. Then Tab reaches "first", Space
  // presses it, Tab goes on to "third" and Return presses that.
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Return}) {
    pressKey(key);
  }
  EXPECT_EQ(chosen, u"first third "_s);

  QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(window.focusWidget());
  EXPECT_EQ(focused->role(), QAccessible::Button);
  EXPECT_EQ(focused->text(QAccessible::Name), u"third"_s);
}

TEST_F(ViewTest, TheKeysFocusRingIsDrawnOverTheSubviewsInTheThemesColours) {
  auto* button = root.add<Button>({20, 20, 100, 44}, u"Go"_s);
  auto* stop = root.add<Button>({20, 100, 100, 44}, u"Stop"_s);
  button->add({0, 0, 100, 44})->setBackgroundColor(theme::kRed);
  pressKey(Qt::Key_Down);
  EXPECT_EQ(focusedName(), u"Go"_s);
  // The button starts at x 20: the ring's edge is drawn there and the ring itself at 22, both over
  // the red subview that fills the button. At 60 the subview shows unchanged.
  EXPECT_EQ(colorAt({22, 42}), theme::kFocusRing);
  EXPECT_EQ(colorAt({20, 42}), theme::kFocusRingEdge);
  EXPECT_EQ(colorAt({60, 42}), theme::kRed);
  pressKey(Qt::Key_Right);
  EXPECT_EQ(focusedName(), u"Stop"_s);
  EXPECT_EQ(colorAt({22, 42}), theme::kRed);
  pressKey(Qt::Key_Up);
  EXPECT_EQ(focusedName(), u"Go"_s);
  // A touch needs no ring.
  stop->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(colorAt({22, 42}), theme::kRed);
  EXPECT_NE(colorAt({22, 122}), theme::kFocusRing);
}

TEST_F(ViewTest, AnAnnouncementIsANotificationThatAScreenReaderSeesAppear) {
  EXPECT_EQ(announcement(), QString());
  window.announce(u"Paused"_s);
  EXPECT_EQ(announcement(), u"Paused"_s);
  QAccessibleInterface* notification = readerNode(QAccessible::Notification, u"Paused"_s);
  ASSERT_TRUE(notification);
  EXPECT_FALSE(notification->state().invisible);
  ui::announce(u"Run ended"_s);
  // The new announcement replaces the one before it, so a reader finds one notification and not a
  // pile of them.
  EXPECT_EQ(readerNames(QAccessible::Notification), QStringList{u"Run ended"_s});
  // It takes no touch, and the keys work what lies under it.
  EXPECT_FALSE(tryTap(u"Run ended"_s));
  EXPECT_NE(window.frontLayer().accessibleRole(), QAccessible::Notification);
  // Once heard it leaves the tree, where a reader would meet it on every screen after.
  wait(3);
  EXPECT_THAT(readerNodes(QAccessible::Notification), testing::IsEmpty());
  // The same words as before must appear anew, although they have been announced once already.
  window.announce(u"Paused"_s);
  EXPECT_EQ(readerNames(QAccessible::Notification), QStringList{u"Paused"_s});
}

}  // namespace
}  // namespace velora::ui
