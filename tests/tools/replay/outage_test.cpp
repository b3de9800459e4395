#include "platform/simulation/traces/simulated_runner.h"
#include "tools/replay/replay.h"

namespace velora::replay {
namespace {

using platform::SimulatedRunner;

// The runner rounds the far end of the park in this time, so the straight line across the gap is much too short.
constexpr double kOutageStartSec = 325;
constexpr double kOutageSec = 90;
constexpr double kOutageEndSec = kOutageStartSec + kOutageSec;
constexpr double kRunSec = 600;

class RunnerWithOutage : public platform::PositionTrack {
public:
  std::optional<engine::PositionFix> fixAfter(double sec) const override {
    return runner_.fixAfter(sec >= kOutageStartSec ? std::max(sec, kOutageEndSec) : sec);
  }

private:
  SimulatedRunner runner_;
};

/// The recorded distance when the outage begins, just before it ends, and at the end of the run.
std::array<double, 3> distancesOf(const ReplayInput& input) {
  Replay replay(input);
  const auto after = [&](double seconds) {
    replay.advance(seconds);
    return replay.recording().getSummary().distanceMeters;
  };
  return {after(kOutageStartSec), after(kOutageSec), after(kRunSec - kOutageEndSec)};
}

TEST(Outage, StepsCarryTheDistanceRoundATurnAndNothingIsCountedTwice) {
  const double gapMeters = SimulatedRunner::metersAt(kOutageEndSec) - SimulatedRunner::metersAt(kOutageStartSec);
  ReplayInput input = ReplayInput::simulated(kRunSec);
  const double undisturbed = distancesOf(input).back();
  EXPECT_NEAR(undisturbed, SimulatedRunner::metersAt(kRunSec), 0.01 * undisturbed);

  input.positions = std::make_shared<RunnerWithOutage>();
  const auto [atLoss, atReturn, total] = distancesOf(input);
  EXPECT_NEAR(atReturn - atLoss, gapMeters, 0.05 * gapMeters);
  EXPECT_NEAR(total, undisturbed, 0.05 * gapMeters);

  input.motion = nullptr;
  const double withoutSteps = distancesOf(input).back();
  EXPECT_LT(withoutSteps, undisturbed - 0.1 * gapMeters) << "the gap must hold a turn";
}

}  // namespace
}  // namespace velora::replay
