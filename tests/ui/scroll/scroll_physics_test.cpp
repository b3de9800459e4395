/*
 * Checks the arithmetic of scrolling as plain numbers, with no view or window: resistance past the
 * ends, coasting, paging and the finger's speed. Time is passed in by hand, so the results do not
 * depend on a clock.
 */
#include "ui/scroll/scroll_physics.h"

#include "ui/scroll/velocity_tracker.h"

namespace velora::ui {
namespace {

constexpr ScrollRange kRange{0, 1000};

TEST(ScrollPhysics, OverscrollResistsAndCanBeCaughtWithoutAJump) {
  EXPECT_EQ(stretched(500, kRange, 400), 500);
  EXPECT_GT(stretched(-100, kRange, 400), -56);
  EXPECT_GT(stretched(-1e6, kRange, 400), -400);
  // The offsets cover both sides and the inside of the range: undoing the stretch must give back
  // the offset that caused it, or content caught in mid-spring would jump.
  for (const double offset : {-300.0, -1.0, 0.0, 700.0, 1250.0}) {
    EXPECT_NEAR(unstretched(stretched(offset, kRange, 400), kRange, 400), offset, 1e-6);
  }
}

TEST(ScrollPhysics, AGlideEndsInTheSamePlaceAtAnyFrameRate) {
  // The last step, five seconds, stands for a long stall and must still end within 6 points of the
  // smooth ones.
  for (const double frameSec : {1.0 / 120, 1.0 / 24, 5.0}) {
    Glide glide = Glide::coasting(100, 1000);
    while (!glide.isFinished()) {
      glide.advance(frameSec, kRange);
    }
    EXPECT_NEAR(glide.offset(), 100 + coastingDistance(1000), 6);
  }
}

TEST(ScrollPhysics, AGlideOvershootsTheEdgeOnlyWhenItBounces) {
  for (const bool bounces : {true, false}) {
    Glide glide = Glide::coasting(900, 3000);
    double farthest = 0;
    while (!glide.isFinished()) {
      glide.advance(1.0 / 60, kRange, bounces);
      farthest = std::max(farthest, glide.offset());
    }
    EXPECT_EQ(farthest > 1020, bounces);
    EXPECT_EQ(glide.offset(), 1000);
  }
}

TEST(ScrollPhysics, PagingTurnsOnePageAtMost) {
  // From the page at 320: 400 is a quarter of a page on and falls back, 500 is past half and goes
  // on. A flick decides against the position, as 340 going forward shows, yet even 5000 turns one
  // page only.
  const struct {
    double offset, velocity, target;
  } cases[] = {{400, 0, 320}, {500, 0, 640}, {340, 900, 640}, {600, -900, 320}, {300, -900, 0}, {700, 5000, 640}};
  for (const auto& c : cases) {
    EXPECT_EQ(pageTarget(320, c.offset, c.velocity, 320, {0, 960}), c.target) << c.offset << " at " << c.velocity;
  }
}

TEST(VelocityTracker, MeasuresTheEndOfTheStrokeAndNothingAfterARest) {
  VelocityTracker tracker;
  for (int i = 0; i <= 50; ++i) {
    // At rest for 0.3 seconds, then 8 points each hundredth, which is 800 a second. An average
    // over the whole stroke would give only 320.
    tracker.add(i * 0.01, QPointF(0, i < 30 ? 0 : (i - 30) * 8));
  }
  EXPECT_NEAR(tracker.velocityAt(0.5).y(), 800, 1);
  EXPECT_EQ(tracker.velocityAt(0.7), QPointF());
}

}  // namespace
}  // namespace velora::ui
