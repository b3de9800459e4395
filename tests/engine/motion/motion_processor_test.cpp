/*
 * Plays detector events straight into the step state machine and records the steps and
 * notifications that result. Both clocks move before an event is handled, since spacing decides
 * entry, gap filling and exit. Entering step mode through the helper clears the notes, so a test
 * sees just what follows, while the recorded steps stay. Where motion strength matters, a restart
 * first settles the sensor filter at the wanted level.
 */
#include "engine/motion/motion_processor.h"

#include <gmock/gmock.h>

namespace velora::engine {
namespace {

using enum MotionEvent;
using Note = StepNotification;
using testing::ElementsAre;

class MotionProcessorTest : public testing::Test {
protected:
  MotionProcessorTest() {
    context_.onStepMeasurement = [this](const StepMeasurement& step) { stepTimesMs_.push_back(step.relTimeMs); };
    context_.onStepNotification = [this](Note note) { notes_.push_back(note); };
  }

  /// Sends the event `times` times, each after a wait.
  void send(MotionEvent event, int times = 1, int waitMs = 0) {
    for (int i = 0; i < times; ++i) {
      context_.clock.nowUs += waitMs * 1000;
      context_.clock.advanceRelative(waitMs * 1000);
      processor_.handleEvent(event);
    }
  }

  /// Returns the detections that it took.
  int enter(MotionEvent event, int waitMs) {
    int detections = 0;
    // The limit keeps a detector that does not qualify from hanging the test.
    for (; !processor_.isInStepMode() && detections < 100; ++detections) {
      send(event, 1, waitMs);
    }
    notes_.clear();
    return detections;
  }

  void restart(int filteredMagnitude) {
    // A constant input comes through the band-pass at 0.448.
    for (int i = 0; i < 200; ++i) {
      // Dividing by 0.448 undoes the gain: for a level of 200, 200,000 / 448 = 446 goes in.
      // Repeating it lets the filter settle.
      sensor_.process({0, 0, filteredMagnitude * 1000 / 448});
    }
    processor_.init();
    stepTimesMs_.clear();
  }

  int steps() const { return static_cast<int>(stepTimesMs_.size()); }

  // The engines below are constructed from this context and from each other, so the order of
  // declaration has to stay.
  MotionContext context_;
  SensorEngine sensor_{context_};
  StorageProcessor storage_{context_};
  MotionProcessor processor_{context_, sensor_, storage_};
  std::vector<std::uint32_t> stepTimesMs_;
  std::vector<Note> notes_;
};

TEST_F(MotionProcessorTest, EachDetectorHasItsOwnPriceOfEntry) {
  const struct {
    MotionEvent event;
    int magnitude, waitMs, detections, credited;
  } cases[] = {
      {Type1Step, 460, 350, 10, 12},   {Type1Step, 200, 500, 11, 13},  {Type2Step, 200, 500, 9, 11},
      {Type3Stride, 200, 1000, 6, 12}, {Type3Stride, 240, 800, 8, 16}, {Type3Stride, 240, 790, 10, 20},
  };
  // Steps made before entry are credited on entry: the step detectors add two to their detections,
  // as in 10 + 2 = 12, and a stride counts double, as in 6 × 2 = 12.
  for (const auto& [event, magnitude, waitMs, detections, credited] : cases) {
    restart(magnitude);
    EXPECT_EQ(enter(event, waitMs), detections);
    EXPECT_EQ(steps(), credited);
  }
}

TEST_F(MotionProcessorTest, BackDatesEntryStepsButNotBeforeTheClockBegan) {
  send(Type2Step, 1, 600);
  enter(Type2Step, 500);
  // Detections run from 600 to 4600 ms. The two extra steps belong before them at 500 ms spacing,
  // at 100 and -400, and the latter is held at 0.
  EXPECT_THAT(stepTimesMs_, ElementsAre(0, 100, 600, 1100, 1600, 2100, 2600, 3100, 3600, 4100, 4600));
}

TEST_F(MotionProcessorTest, AnInterruptionRestartsTheEntryAndATurnProlongsItOnce) {
  send(Type1Step, 7, 500);
  EXPECT_TRUE(processor_.isCountingInEntry());
  send(Type1Interrupted);
  send(Type1Step, 6, 500);
  EXPECT_FALSE(processor_.isCountingInEntry());
  send(DominantAxisChanged, 2);
  // Entry at 500 ms costs 11 in the table above. The turn raises that to 16, the second turn adds
  // nothing, and 6 are already in; the 7 before the interruption are lost.
  EXPECT_EQ(enter(Type1Step, 500), 16 - 6);
}

TEST_F(MotionProcessorTest, CountsOnlyTheChosenDetectorAndFillsAGap) {
  enter(Type2Step, 500);
  send(Type1Step, 20);
  send(Type2Step, 1, 500);
  EXPECT_EQ(steps(), 12);
  send(Type2Interrupted, 1, 1500);
  send(Type2Step, 3, 500);
  // The 1500 ms gap has room for three steps of 500 ms, which are credited along with the three
  // that resume.
  EXPECT_EQ(steps(), 12 + 6);
  EXPECT_THAT(notes_, ElementsAre(Note::Counted, Note::Interrupted, Note::EnteredStepMode));
}

TEST_F(MotionProcessorTest, LeavesWhenTheStepsEndOrResumeInAnotherRhythm) {
  enter(Type2Step, 500);
  send(Type2Interrupted, 1, 900);
  send(Type2Ended, 1, 1000);
  EXPECT_THAT(notes_, ElementsAre(Note::Interrupted, Note::LeftStepMode));
  EXPECT_EQ(steps(), 11);

  enter(Type2Step, 400);
  send(Type2Interrupted);
  send(Type2Step, 3, 800);
  EXPECT_THAT(notes_, ElementsAre(Note::Interrupted, Note::LeftStepMode));
  // The last stretch lasts 3 × 800 = 2400 ms, room for 6 steps in the old 400 ms rhythm.
  EXPECT_EQ(steps(), 11 + 11 + 6);
}

TEST_F(MotionProcessorTest, ThreeQuickInterruptionsHandicapTheDetector) {
  enter(Type2Step, 500);
  for (int i = 0; i < 2; ++i) {
    send(Type2Interrupted);
    send(Type2Step, 3, 500);
  }
  ASSERT_TRUE(processor_.isInStepMode());
  send(Type2Interrupted);
  // The third interruption ends step mode at once, and the next entry costs two detections more
  // than the usual 9.
  EXPECT_EQ(enter(Type2Step, 500), 9 + 2);
}

TEST_F(MotionProcessorTest, ASuddenChangeOfCadenceIsNotCounted) {
  enter(Type2Step, 400);
  // The first period of 650 ms is still counted; the second interrupts.
  send(Type2Step, 2, 650);
  EXPECT_THAT(notes_, ElementsAre(Note::Counted, Note::Interrupted));

  restart(200);
  enter(Type2Step, 240);
  send(Type2Step, 2, 240);
  // Periods of 240 ms are counted. A single one of 239 ms passes too, but the next suspends the
  // detector and ends step mode.
  send(Type2Step, 2, 239);
  EXPECT_THAT(notes_, ElementsAre(Note::Counted, Note::Counted, Note::Counted, Note::Suspended, Note::LeftStepMode));
}

TEST_F(MotionProcessorTest, SlowStepsInStrongMotionAreImplausible) {
  restart(320);
  enter(Type2Step, 520);
  send(Type2Step, 1, 520);
  EXPECT_THAT(notes_, ElementsAre(Note::Interrupted));
}

TEST_F(MotionProcessorTest, AChangeOfGaitLosesNoStepsUnlessTheUserStops) {
  // Without a pause the 1200 ms gap is filled with three steps of the new 400 ms rhythm. After
  // another 1200 ms the entry is credited like a fresh one, with two extra steps.
  for (const auto [pauseMs, credited] : {std::array{0, 3 + 11}, {1200, 11 + 2}}) {
    restart(200);
    enter(Type1Step, 500);
    send(Type1Interrupted, 1, 1200);
    send(LargeMagnitudeChange);
    stepTimesMs_.clear();
    send(Minute, 1, pauseMs);
    enter(Type1Step, 400);
    EXPECT_EQ(steps(), credited);
  }
}

TEST_F(MotionProcessorTest, AModerateRiseSuspendsOnlyTheStrideDetector) {
  enter(Type2Step, 500);
  send(ModerateMagnitudeRise);
  EXPECT_TRUE(processor_.isInStepMode());
  restart(200);
  enter(Type3Stride, 1000);
  send(ModerateMagnitudeRise);
  EXPECT_THAT(notes_, ElementsAre(Note::Suspended, Note::LeftStepMode));
}

}  // namespace
}  // namespace velora::engine
