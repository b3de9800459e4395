/*
 * Feeds constant three-axis samples to a sensor engine on a simulated clock, then checks its
 * filtered figures and the events it queues. Engine and tests share one context, which holds both
 * clock and queue. A first hold settles the filters, and a later one shows what a change of signal
 * brings about.
 */
#include "engine/motion/sensor_engine.h"

#include <gmock/gmock.h>

namespace velora::engine {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class SensorEngineTest : public testing::Test {
protected:
  std::vector<MotionEvent> hold(const AxisCounts& sample, int seconds) {
    std::vector<MotionEvent> events;
    for (int i = 0; i < 40 * seconds; ++i) {
      context_.clock.nowUs += 25'000;
      sensor_.process(sample);
      context_.events.dispatch([&](MotionEvent event) { events.push_back(event); });
    }
    return events;
  }

  MotionContext context_;
  SensorEngine sensor_{context_};
};

TEST_F(SensorEngineTest, SettlesAtRest) {
  hold({0, 0, -kCountsPerG}, 6);
  EXPECT_EQ(sensor_.getFilteredMagnitude(), 115);
  EXPECT_EQ(sensor_.getDominantAxis(), kAxisZ);
  EXPECT_EQ(sensor_.getAvg(kAxisZ), -kCountsPerG);
  EXPECT_EQ(sensor_.getLongAvg(kAxisZ), -kCountsPerG);
  EXPECT_EQ(sensor_.getMaxExcursion(), 0);
}

TEST_F(SensorEngineTest, TheDominantAxisChangesOnlyByAClearMargin) {
  // A lead of 54 counts leaves X dominant; 55 hands over to Y, and only in the second second at
  // that level.
  hold({150, -204, 0}, 6);
  EXPECT_EQ(sensor_.getDominantAxis(), kAxisX);
  EXPECT_THAT(hold({150, -205, 0}, 1), IsEmpty());
  EXPECT_THAT(hold({150, -205, 0}, 1), ElementsAre(MotionEvent::DominantAxisChanged));
  EXPECT_EQ(sensor_.getDominantAxis(), kAxisY);
}

TEST_F(SensorEngineTest, ReportsAChangeOfIntensityExceptInARun) {
  hold({256, 0, 0}, 6);
  EXPECT_THAT(hold({600, 0, 0}, 6), Contains(MotionEvent::LargeMagnitudeChange));
  // Events of this hold are dropped: it prepares the state in which the jump to 1024 must stay
  // silent.
  hold({700, 0, 0}, 6);
  EXPECT_THAT(hold({1024, 0, 0}, 6), IsEmpty());
}

TEST(MotionEventQueue, DeliversRepeatsAndEventsSentMeanwhile) {
  using enum MotionEvent;
  MotionEventQueue queue;
  queue.send(LeftStepMode);
  queue.send(Type1Step);
  queue.send(Type1Step);
  std::vector<MotionEvent> delivered;
  queue.dispatch([&](MotionEvent event) {
    delivered.push_back(event);
    if (event == LeftStepMode) {
      queue.send(Minute);
    }
  });
  // Delivery does not follow the order of sending: a repeated event waits until the others, even
  // one sent from the callback, have had their turn.
  EXPECT_THAT(delivered, ElementsAre(Type1Step, LeftStepMode, Minute, Type1Step));
}

}  // namespace
}  // namespace velora::engine
