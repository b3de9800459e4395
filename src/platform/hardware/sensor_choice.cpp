#include "platform/hardware/sensor_choice.h"

#include "platform/options.h"
#include "platform/run_loop.h"
#include "platform/sensors/iio_acceleration_source.h"
#include "platform/sensors/system_sensors.h"
#include "platform/simulation/traces/recorded_tracks.h"
#include "platform/simulation/traces/replayed_sources.h"
#include "platform/simulation/traces/simulated_runner.h"
#include "platform/simulation/traces/trace_reader.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

SensorChoice simulatedSensors(Date start) {
  const auto runner = std::make_shared<SimulatedRunner>();
  return {replayPositions(runner, start), replayMotion(runner, start), true};
}

SensorChoice machineSensors() {
  SensorChoice choice;
  choice.acceleration = makeSystemAccelerationSource(choice.accelerometerProblem);
  choice.position = makeSystemPositionSource();
  return choice;
}

SensorChoice sensorsBesideTraces(const Options& options, Date start) {
  const bool mayUseMachine = !RunLoop::main().isVirtual();
  if (options.sensors == Options::Sensors::Real) {
    return mayUseMachine ? machineSensors() : SensorChoice();
  }
  if (options.sensors == Options::Sensors::Automatic) {
    if (!options.gpsTrace.isEmpty() || !options.accelTrace.isEmpty() || !options.iioDir.isEmpty()) {
      return {};
    }
    if (SensorChoice machine = mayUseMachine ? machineSensors() : SensorChoice();
        machine.acceleration || !machine.accelerometerProblem.isEmpty()) {
      return machine;
    }
  }
  return simulatedSensors(start);
}

/// The tree's accelerometer, or why there is none.
void readTree(const QString& iioDir, SensorChoice& choice) {
  choice.accelerometerProblem.clear();
  choice.acceleration = makeIioAccelerationSource(iioDir, choice.accelerometerProblem);
  if (!choice.acceleration && choice.accelerometerProblem.isEmpty()) {
    choice.accelerometerProblem = u"%1 has no accelerometer"_s.arg(iioDir);
  }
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
  if (!options.iioDir.isEmpty()) {
    readTree(options.iioDir, choice);
  }
  return choice;
}

}  // namespace velora::platform
