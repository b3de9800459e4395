#include "platform/hardware/sensor_choice.h"

#include "platform/localization.h"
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

/// With `answeringOnly`, positions only from a location service that is there to answer, or beside an accelerometer.
SensorChoice machineSensors(bool answeringOnly) {
  SensorChoice choice;
  choice.acceleration = makeSystemAccelerationSource(choice.accelerometerProblem);
  // Asked for, or on a machine with an accelerometer, which is a phone's, the source is made even without a service:
  // one that is not there as Velora starts, crashed or being upgraded, may start later, and the source asks it then.
  // The title tells only what is there.
  const bool isThere = systemPositionServiceIsThere();
  const bool hasAccelerometer = choice.acceleration || !choice.accelerometerProblem.isEmpty();
  if (!answeringOnly || isThere || hasAccelerometer) {
    choice.position = makeSystemPositionSource();
  }
  choice.hasRealPositions = isThere;
  choice.hasRealAcceleration = choice.acceleration != nullptr;
  if (!choice.acceleration) {
    choice.lateAccelerometerRoot = kKernelIioRoot.toString();
  }
  return choice;
}

SensorChoice sensorsBesideTraces(const Options& options, Date start) {
  const bool mayUseMachine = RunLoop::main().keepsRealTime();
  if (options.sensors == Options::Sensors::Real) {
    return mayUseMachine ? machineSensors(false) : SensorChoice();
  }
  if (options.sensors == Options::Sensors::Automatic) {
    if (!options.gpsTrace.isEmpty() || !options.accelTrace.isEmpty()) {
      return {};
    }
    // A tree stands for the machine's accelerometer, in real time, so the machine's positions go with it, as beside
    // the machine's own.
    if (!options.iioDir.isEmpty()) {
      SensorChoice machine;
      if (mayUseMachine) {
        machine.hasRealPositions = systemPositionServiceIsThere();
        machine.position = makeSystemPositionSource();
      }
      return machine;
    }
    // A laptop may have a receiver and no accelerometer: its runs then have a route, and no steps. An accelerometer
    // that cannot be read is still the machine's, and the runner is told why it counts nothing.
    if (SensorChoice machine = mayUseMachine ? machineSensors(true) : SensorChoice();
        machine.acceleration || machine.position || !machine.accelerometerProblem.isEmpty()) {
      return machine;
    }
  }
  return simulatedSensors(start);
}

/// The tree's accelerometer, or why there is none.
void readTree(const QString& iioDir, SensorChoice& choice) {
  choice.accelerometerProblem.clear();
  choice.acceleration = makeIioAccelerationSource(iioDir, choice.accelerometerProblem);
  choice.hasRealAcceleration = choice.acceleration != nullptr;
  choice.lateAccelerometerRoot = choice.acceleration ? QString() : iioDir;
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
    choice.hasRealPositions = false;
  }
  if (!options.accelTrace.isEmpty()) {
    const auto track = std::make_shared<RecordedMotion>(readAccelerationTrace(options.accelTrace));
    choice.acceleration = replayMotion(track, traceStart);
    choice.hasRealAcceleration = false;
    choice.lateAccelerometerRoot.clear();
  }
  if (!options.iioDir.isEmpty()) {
    readTree(options.iioDir, choice);
  }
  return choice;
}

QString windowTitle(const SensorChoice& choice) {
  if (choice.usesSimulatedRunner) {
    return localized(u"Velora (simulated runner)"_s);
  }
  if (choice.hasRealPositions && choice.hasRealAcceleration) {
    return localized(u"Velora (real GPS and accelerometer)"_s);
  }
  if (choice.hasRealPositions) {
    return localized(u"Velora (real GPS)"_s);
  }
  return choice.hasRealAcceleration ? localized(u"Velora (real accelerometer)"_s) : u"Velora"_s;
}

}  // namespace velora::platform
