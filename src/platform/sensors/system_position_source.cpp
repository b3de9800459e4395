#include <cmath>
#include <optional>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QGeoPositionInfoSource>

#include "platform/date.h"
#include "platform/sensors/fix_completer.h"
#include "platform/sensors/system_sensors.h"
#include "platform/text.h"
#include "platform/timer.h"

namespace velora::platform {
namespace {

constexpr int kFixIntervalMs = 1000;
// Anything coarser can be had from the network, with the satellite receiver off.
constexpr double kSatelliteAccuracyMeters = 100;
// Qt asks GeoClue for a fix at most every second (its TimeThreshold) and sets no DistanceThreshold, and GeoClue
// promises no fix at all, only that it passes on each new one. A satellite receiver has one every second, standing or
// running; Wi-Fi and cell towers have one only when the place seems to change, which at a standstill may be never, and
// a receiver starting cold may take a minute or two for its first. So only a service that has been sending at the
// receiver's beat is missed: this many fixes in a row, each this soon after the one before...
constexpr int kStreamingFixes = 3;
constexpr double kStreamingGapSec = 2.5;
// ...and then nothing for this long has lost the sky or stopped, and says nothing of it.
constexpr double kSilenceSec = 30;
// A receiver with a view of the sky has its first fix well within this, even cold, and Wi-Fi has one in seconds: a
// service that has given none by then cannot see the sky or has no way to tell where it is.
constexpr double kFirstFixSec = 120;

constexpr QLatin1StringView kServiceName("org.freedesktop.GeoClue2");

std::unique_ptr<QGeoPositionInfoSource> openReceiver() {
  return std::unique_ptr<QGeoPositionInfoSource>(
      QGeoPositionInfoSource::createDefaultSource({{u"desktopId"_s, u"velora"_s}}, nullptr));
}

bool answers(const QGeoPositionInfoSource& receiver) {
  return receiver.supportedPositioningMethods() != QGeoPositionInfoSource::NoPositioningMethods;
}

class SystemPositionSource : public PositionSource {
public:
  SystemPositionSource() {
    // A receiver's client lives in the service: one that crashed or was upgraded comes back knowing no client, and the
    // old receiver waits for positions that never come. So each time the service takes its name again, a started
    // source opens a new receiver, and the run has its positions again within seconds.
    watcher_.setConnection(QDBusConnection::systemBus());
    watcher_.addWatchedService(kServiceName);
    watcher_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    QObject::connect(
        &watcher_, &QDBusServiceWatcher::serviceOwnerChanged, &context_,
        [this](const QString&, const QString&, const QString& newOwner) { ownerChanged(newOwner); },
        Qt::QueuedConnection);
  }

  ~SystemPositionSource() override { stop(); }

  // GeoClue reads the accuracy only when a client starts, hence a new receiver each time.
  void start(double desiredAccuracyMeters) override {
    stop();
    accuracyMeters_ = desiredAccuracyMeters;
    lastFixSec_.reset();
    fixesAtBeat_ = 0;
    if (open()) {
      silence_.startOnce(kFirstFixSec, [this] { onFailure(PositionFailure::Silent); });
    }
  }

  void stop() override {
    accuracyMeters_.reset();
    later_.cancelAll();
    silence_.stop();
    closeReceiver();
  }

private:
  /// Whether the receiver has been asked for positions; a failure follows when it cannot be.
  bool open() {
    receiver_ = openReceiver();
    // Without the service a receiver reports a refusal, which would send the runner to the wrong settings.
    if (!receiver_ || !answers(*receiver_)) {
      receiver_.reset();
      later_.after(0, [this] { onFailure(PositionFailure::Missing); });
      return false;
    }
    // The service is started by the bus when first asked, as it was just now; its name then comes to the watch as
    // though the service had come back.
    serviceOwner_ = QDBusConnection::systemBus().interface()->serviceOwner(kServiceName).value();
    remembered_ = receiver_->lastKnownPosition();
    QObject::connect(
        receiver_.get(), &QGeoPositionInfoSource::positionUpdated, &context_,
        [this](const QGeoPositionInfo& position) { received(position); }, Qt::QueuedConnection);
    QObject::connect(
        receiver_.get(), &QGeoPositionInfoSource::errorOccurred, &context_,
        [this](QGeoPositionInfoSource::Error error) { failed(error); }, Qt::QueuedConnection);
    receiver_->setPreferredPositioningMethods(*accuracyMeters_ <= kSatelliteAccuracyMeters
                                                  ? QGeoPositionInfoSource::AllPositioningMethods
                                                  : QGeoPositionInfoSource::NonSatellitePositioningMethods);
    receiver_->setUpdateInterval(kFixIntervalMs);
    receiver_->startUpdates();
    return true;
  }

  void closeReceiver() {
    if (const auto receiver = std::exchange(receiver_, nullptr)) {
      receiver->stopUpdates();
    }
  }

  void ownerChanged(const QString& newOwner) {
    if (!accuracyMeters_ || (receiver_ && newOwner == serviceOwner_)) {
      return;
    }
    // Gone, the service says nothing more to the old receiver; the silence watch goes on as it was, so a gap shorter
    // than it tells the runner nothing, and a service that stays away is told as the silence it is.
    closeReceiver();
    if (newOwner.isEmpty()) {
      return;
    }
    later_.cancelAll();
    // A service that was missing at the start may have been told already; its first fix mends that.
    if (open() && !silence_.isActive()) {
      silence_.startOnce(kFirstFixSec, [this] { onFailure(PositionFailure::Silent); });
    }
  }

  void received(const QGeoPositionInfo& position) {
    // A receiver begins with the position it remembers, which may be where yesterday's run ended.
    if (!position.isValid() || position.timestamp() == remembered_.timestamp()) {
      return;
    }
    watchBeat();
    // A fix without a height is a network's, not the satellites', which the engine tells by its vertical accuracy.
    const double altitude = position.coordinate().altitude();
    // Dated on our clock, because the engine drops fixes that seem old by it.
    onFix(completer_.complete(
        {.utcSec = Date::now().secondsSince1970(),
         .latitudeDegrees = position.coordinate().latitude(),
         .longitudeDegrees = position.coordinate().longitude(),
         .altitudeMeters = altitude,
         .horizAccuracyMeters = position.attribute(QGeoPositionInfo::HorizontalAccuracy),
         .vertAccuracyMeters = std::isnan(altitude) ? -1 : position.attribute(QGeoPositionInfo::VerticalAccuracy),
         .speed = position.attribute(QGeoPositionInfo::GroundSpeed),
         .course = position.attribute(QGeoPositionInfo::Direction)}));
  }

  void watchBeat() {
    const double nowSec = Date::now().secondsSince1970();
    const bool onBeat = lastFixSec_ && nowSec - *lastFixSec_ <= kStreamingGapSec;
    lastFixSec_ = nowSec;
    fixesAtBeat_ = onBeat ? fixesAtBeat_ + 1 : 1;
    if (fixesAtBeat_ >= kStreamingFixes) {
      silence_.startOnce(kSilenceSec, [this] {
        fixesAtBeat_ = 0;
        onFailure(PositionFailure::Silent);
      });
    } else {
      silence_.stop();
    }
  }

  void failed(QGeoPositionInfoSource::Error error) {
    // Closed means that the user has switched location off. A service that never answers the start, as one waiting for
    // an agent that asks the user, is refused by the bus after a while. A time-out is only a weak signal, and silence
    // is told by our own watch.
    if (error == QGeoPositionInfoSource::AccessError || error == QGeoPositionInfoSource::ClosedError) {
      silence_.stop();
      onFailure(PositionFailure::Refused);
    } else if (error == QGeoPositionInfoSource::UnknownSourceError) {
      silence_.stop();
      onFailure(PositionFailure::Missing);
    }
  }

  QObject context_;
  QDBusServiceWatcher watcher_;
  /// What the runner's share asked for, while started.
  std::optional<double> accuracyMeters_;
  std::unique_ptr<QGeoPositionInfoSource> receiver_;
  /// The service's connection when the receiver was opened.
  QString serviceOwner_;
  QGeoPositionInfo remembered_;
  std::optional<double> lastFixSec_;
  /// How many fixes in a row have come at the receiver's beat.
  int fixesAtBeat_ = 0;
  FixCompleter completer_;
  Timer silence_;
  DelayedCalls later_;
};

}  // namespace

std::unique_ptr<PositionSource> makeSystemPositionSource() {
  return std::make_unique<SystemPositionSource>();
}

bool systemPositionSourceAnswers() {
  const auto receiver = openReceiver();
  return receiver && answers(*receiver);
}

}  // namespace velora::platform
