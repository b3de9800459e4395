#include <QGeoPositionInfoSource>

#include "platform/date.h"
#include "platform/sensors/fix_completer.h"
#include "platform/sensors/system_sensors.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

constexpr int kFixIntervalMs = 1000;
// Anything coarser can be had from the network, with the satellite receiver off.
constexpr double kSatelliteAccuracyMeters = 100;

std::unique_ptr<QGeoPositionInfoSource> openReceiver() {
  return std::unique_ptr<QGeoPositionInfoSource>(
      QGeoPositionInfoSource::createDefaultSource({{u"desktopId"_s, u"velora"_s}}, nullptr));
}

class SystemPositionSource : public PositionSource {
public:
  ~SystemPositionSource() override { stop(); }

  // GeoClue reads the accuracy only when a client starts, hence a new receiver each time.
  void start(double desiredAccuracyMeters) override {
    stop();
    receiver_ = openReceiver();
    if (!receiver_) {
      return;
    }
    remembered_ = receiver_->lastKnownPosition();
    QObject::connect(
        receiver_.get(), &QGeoPositionInfoSource::positionUpdated, &context_,
        [this](const QGeoPositionInfo& position) { received(position); }, Qt::QueuedConnection);
    QObject::connect(
        receiver_.get(), &QGeoPositionInfoSource::errorOccurred, &context_,
        [this](QGeoPositionInfoSource::Error error) { failed(error); }, Qt::QueuedConnection);
    receiver_->setPreferredPositioningMethods(desiredAccuracyMeters <= kSatelliteAccuracyMeters
                                                  ? QGeoPositionInfoSource::AllPositioningMethods
                                                  : QGeoPositionInfoSource::NonSatellitePositioningMethods);
    receiver_->setUpdateInterval(kFixIntervalMs);
    receiver_->startUpdates();
  }

  void stop() override {
    if (const auto receiver = std::exchange(receiver_, nullptr)) {
      receiver->stopUpdates();
    }
  }

private:
  void received(const QGeoPositionInfo& position) {
    // A receiver begins with the position it remembers, which may be where yesterday's run ended.
    if (!position.isValid() || position.timestamp() == remembered_.timestamp()) {
      return;
    }
    // Dated on our clock, because the engine drops fixes that seem old by it.
    onFix(completer_.complete({.utcSec = Date::now().secondsSince1970(),
                               .latitudeDegrees = position.coordinate().latitude(),
                               .longitudeDegrees = position.coordinate().longitude(),
                               .altitudeMeters = position.coordinate().altitude(),
                               .horizAccuracyMeters = position.attribute(QGeoPositionInfo::HorizontalAccuracy),
                               .vertAccuracyMeters = position.attribute(QGeoPositionInfo::VerticalAccuracy),
                               .speed = position.attribute(QGeoPositionInfo::GroundSpeed),
                               .course = position.attribute(QGeoPositionInfo::Direction)}));
  }

  void failed(QGeoPositionInfoSource::Error error) const {
    // Closed means that the user has switched location off; a time-out is only a weak signal.
    if (error == QGeoPositionInfoSource::AccessError || error == QGeoPositionInfoSource::ClosedError) {
      onError(LocationError::Denied);
    } else if (error == QGeoPositionInfoSource::UnknownSourceError) {
      onError(LocationError::Unknown);
    }
  }

  QObject context_;
  std::unique_ptr<QGeoPositionInfoSource> receiver_;
  QGeoPositionInfo remembered_;
  FixCompleter completer_;
};

}  // namespace

std::unique_ptr<PositionSource> makeSystemPositionSource() {
  const auto receiver = openReceiver();
  if (!receiver || receiver->supportedPositioningMethods() == QGeoPositionInfoSource::NoPositioningMethods) {
    return nullptr;
  }
  return std::make_unique<SystemPositionSource>();
}

}  // namespace velora::platform
