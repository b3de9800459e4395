#include "platform/hardware/sensor_choice.h"

#include "platform/options.h"
#include "platform/run_loop.h"
#include "platform/sensors/system_sensors.h"
#include "platform/simulation/traces/recorded_tracks.h"
#include "platform/simulation/traces/replayed_sources.h"
#include "platform/simulation/traces/simulated_runner.h"
#include "platform/simulation/traces/trace_reader.h"

namespace velora::platform {
namespace {

SensorChoice simulatedSensors(Date start) {
  const auto runner = std::make_shared<SimulatedRunner>();
  return {replayPositions(runner, start), replayMotion(runner, start), true};
}

SensorChoice sensorsBesideTraces(const Options& options, Date start) {
  const bool mayUseMachine = !RunLoop::main().isVirtual();
  if (options.sensors == Options::Sensors::Real) {
    return mayUseMachine ? SensorChoice{makeSystemPositionSource(), makeSystemAccelerationSource()} : SensorChoice();
  }
  if (options.sensors == Options::Sensors::Automatic) {
    if (!options.gpsTrace.isEmpty() || !options.accelTrace.isEmpty()) {
      return {};
    }
    if (auto accelerometer = mayUseMachine ? makeSystemAccelerationSource() : nullptr) {
      return {makeSystemPositionSource(), std::move(accelerometer)};
    }
  }
  return simulatedSensors(start);
}

}  // namespace

SensorChoice chooseSensors(const Options& options, Date traceStart) {
  SensorChoice choice = sensorsBesideTraces(options, traceStart);
  if (!options.gpsTrace.isEmpty()) {
    const auto track = std::make_shared<RecordedPositions>(readPositionTrace(options.gpsTrace));
    choice.position = replayPositions(track, traceStart);
  }
  if (!options.accelTrace.isEmpty()) {
    const auto track = std::make_shared<RecordedMotion>(readAccelerationTrace(options.accelTrace));
    choice.acceleration = replayMotion(track, traceStart);
  }
  return choice;
}

}  // namespace velora::platform
