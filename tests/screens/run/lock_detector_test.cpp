/*
 * Checks in virtual time that the lock detector tells a real silence of the accelerometer from the
 * pauses between batches of samples. A fake source sends its samples in batches until a flag
 * silences it, and the tests count the detector's reports before and after. In the second test the
 * source turns up only while the detector is already waiting.
 */
#include "screens/run/state/lock_detector.h"

#include "platform/simulation/virtual_run_loop.h"
#include "platform/timer.h"

namespace velora::screens {
namespace {

constexpr double kInterval = 1 / 49.5;

/// Hands its samples over half a second's at a time, as the accelerometer's reader does to spare the main thread,
/// until it falls silent.
class HandingOverSource : public platform::AccelerationSource {
public:
  static constexpr int kPerHandover = 25;

  void start(double intervalSec) override {
    intervalSec_ = intervalSec;
    // With 25 samples at 1/49.5 s, a batch comes about every 0.505 s. All its samples carry the
    // same uptime, as virtual time stands still inside the callback. The timer runs on during a
    // silence but delivers nothing.
    timer_.start(kPerHandover * intervalSec, [this] {
      for (int i = 0; i < kPerHandover && !isSilent; ++i) {
        onSample({platform::RunLoop::main().uptime(), 0, 0, -1});
      }
    });
  }
  void stop() override { timer_.stop(); }
  double handoverSec() const override { return kPerHandover * intervalSec_; }

  bool isSilent = false;

private:
  double intervalSec_ = 0;
  platform::Timer timer_;
};

TEST(LockDetector, WaitsOutTheSamplesThatASourceHandsOverTogetherBeforeItTellsASilence) {
  platform::VirtualRunLoop loop;
  auto owned = std::make_unique<HandingOverSource>();
  // The service takes ownership of the source, so the test keeps a reference to silence it later.
  HandingOverSource& source = *owned;
  platform::MotionService motion(std::move(owned));
  motion.setUpdateInterval(kInterval);
  // The engine's own, which keeps the source running.
  platform::Accelerometer engine;
  engine.start();
  LockDetector detector;
  int silences = 0;
  detector.onSilence = [&] { ++silences; };
  detector.start();

  // Some nine batches with gaps of half a second, far longer than four sample intervals, about
  // 0.08 s; none may count as a silence.
  loop.advance(5);
  EXPECT_EQ(silences, 0);
  source.isSilent = true;
  // Twice four intervals and one batch, 2 × (0.081 + 0.505), or about 1.17 s. The batch length is
  // known only once the source has started.
  loop.advance(2 * (4 * kInterval + source.handoverSec()));
  EXPECT_GE(silences, 1);
  detector.stop();
  engine.stop();
}

TEST(LockDetector, AnAccelerometerFoundWhileTheDetectorWaitsArmsIt) {
  platform::VirtualRunLoop loop;
  platform::MotionService motion(nullptr);
  HandingOverSource* source = nullptr;
  bool isThere = false;
  // The search comes back empty until the flag is set, and then leaves a pointer to the source
  // that the service owns.
  motion.lookForSource([&]() -> std::unique_ptr<platform::AccelerationSource> {
    if (!isThere) {
      return nullptr;
    }
    auto found = std::make_unique<HandingOverSource>();
    source = found.get();
    return found;
  });
  motion.setUpdateInterval(kInterval);
  platform::Accelerometer engine;
  engine.start();
  motion.beginRun(false);
  LockDetector detector;
  int silences = 0;
  detector.onSilence = [&] { ++silences; };
  detector.start();

  // Five seconds with no accelerometer and five in which it is found: the count of zero below
  // covers both, so its absence is not reported as a silence.
  loop.advance(5);
  isThere = true;
  loop.advance(5);
  // Stops the test here if the service did not search again, since the pointer is used right
  // after.
  ASSERT_TRUE(source);
  EXPECT_EQ(silences, 0);
  source->isSilent = true;
  loop.advance(2 * (4 * kInterval + source->handoverSec()));
  EXPECT_GE(silences, 1);
  detector.stop();
  engine.stop();
  motion.endRun();
}

}  // namespace
}  // namespace velora::screens
