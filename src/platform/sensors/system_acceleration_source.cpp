#include <QAccelerometer>

#include "platform/sensors/iio_acceleration_source.h"
#include "platform/sensors/system_sensors.h"

namespace velora::platform {
namespace {

constexpr double kMicrosecondsPerSec = 1e6;

class SystemAccelerationSource : public AccelerationSource {
public:
  SystemAccelerationSource() {
    QObject::connect(&sensor_, &QSensor::readingChanged, &sensor_, [this] { relayReading(); });
    // The run goes on while the screen is dark.
    sensor_.setAlwaysOn(true);
  }

  bool connectTo(const QByteArray& identifier) {
    sensor_.setIdentifier(identifier);
    return sensor_.connectToBackend();
  }

  void start(double intervalSec) override {
    sensor_.stop();
    sensor_.setDataRate(qRound(1 / intervalSec));
    sensor_.start();
  }

  void stop() override { sensor_.stop(); }

private:
  /// Queued, because a backend may report from inside `start`.
  void relayReading() {
    const QAccelerometerReading& reading = *sensor_.reading();
    const double timestamp = static_cast<double>(reading.timestamp()) / kMicrosecondsPerSec;
    const AccelerationSample sample = sampleFromMetersPerSec2(timestamp, reading.x(), reading.y(), reading.z());
    QMetaObject::invokeMethod(
        &sensor_, [this, sample] { onSample(sample); }, Qt::QueuedConnection);
  }

  QAccelerometer sensor_;
};

}  // namespace

std::unique_ptr<AccelerationSource> makeSystemAccelerationSource(QString& problem) {
  // Qt offers no real accelerometer on a Linux phone, where the kernel's is the one to have.
  if (auto source = makeIioAccelerationSource(kKernelIioRoot.toString(), problem)) {
    return source;
  }
  for (const QByteArray& identifier : QSensor::sensorsForType(QAccelerometer::sensorType)) {
    // Qt ships a backend that makes its readings up.
    if (identifier.startsWith("dummy")) {
      continue;
    }
    if (auto source = std::make_unique<SystemAccelerationSource>(); source->connectTo(identifier)) {
      problem.clear();
      return source;
    }
  }
  return nullptr;
}

}  // namespace velora::platform
