/*
 * Builds the device's services from the options and the chosen sensors, real ones on the wall
 * clock and self-contained ones on the virtual clock. The constructor only notes which slow work
 * is wanted, and `startDeferred` does it later, once. Events fired by name reach the same services
 * through their `shared()` instances, so a `HardwareServices` must exist by then.
 */
#include "platform/hardware/hardware_services.h"

#include "platform/device/desktop.h"
#include "platform/device/modem_calls.h"
#include "platform/device/session_watcher.h"
#include "platform/file_name.h"
#include "platform/folders.h"
#include "platform/hardware/sensor_choice.h"
#include "platform/instance_channel.h"
#include "platform/network/addresses.h"
#include "platform/options.h"
#include "platform/run_loop.h"
#include "platform/sensors/iio_acceleration_source.h"
#include "platform/text.h"
#include "platform/user_dirs.h"

namespace velora::platform {
namespace {

struct Event {
  QStringView name;
  void (*fire)();
};

// Both `fireEvent` and `eventNames` read this table, so a new row is enough to add an event. The
// lambdas capture nothing, which lets them become plain function pointers in a constant.
constexpr Event kEvents[] = {
    {u"background", [] { LifeCycle::shared().enterBackground(); }},
    {u"foreground", [] { LifeCycle::shared().becomeActive(); }},
    {u"call-start", [] { CallCenter::shared().takeCall(); }},
    {u"call-end", [] { CallCenter::shared().endCall(); }},
    {u"offline", [] { NetworkMonitor::shared().setLink(NetworkLink::None); }},
    {u"online", [] { NetworkMonitor::shared().setLink(NetworkLink::WiFi); }},
    {u"gps-lost", [] { LocationService::shared().setSignalLost(true); }},
    {u"gps-back", [] { LocationService::shared().setSignalLost(false); }},
};

bool isReal() {
  return !RunLoop::main().isVirtual();
}

// The folder from the options wins on either clock. Without one, the virtual clock gets `Music` in
// the private data folder, so that a driven run does not depend on the user's songs.
QString musicFolder(const Options& options) {
  if (!options.musicDir.isEmpty()) {
    return options.musicDir;
  }
  if (!isReal()) {
    return Folders::shared().data(u"Music"_s);
  }
  const QString home = exactlyUnderHome(QDir::homePath());
  const QString folder = userDirectory("MUSIC").value_or(home + u"/Music"_s);
  // A desktop without a music folder names the home folder, which is not ours to search.
  return QDir::cleanPath(folder) == QDir::cleanPath(home) ? home + u"/Music"_s : folder;
}

bool servicesAreLocal(const Options& options) {
  return isLoopbackHost(QUrl(options.service).host());
}

}  // namespace

// The sensors are chosen before any member is built, so a bad trace throws while there is no
// service to take down.
HardwareServices::HardwareServices(const Options& options, std::optional<Date> traceStart)
    : HardwareServices(options, chooseSensors(options, traceStart.value_or(Date::now()))) {}

// Members are built in the order of their declaration in the class, not of this list. `desktop_`
// and `location_` must stay declared ahead of `device_`, which uses both, and `desktop_` ahead of
// the notifications and links too.
HardwareServices::HardwareServices(const Options& options, SensorChoice sensors)
    : usesSimulatedRunner_(sensors.usesSimulatedRunner),
      hasRealPositions_(sensors.hasRealPositions),
      hasRealAcceleration_(sensors.hasRealAcceleration),
      looksForAccelerometer_(!sensors.lateAccelerometerRoot.isEmpty()),
      desktop_(isReal() ? makeSessionDesktop() : std::make_unique<Desktop>()),
      location_(std::move(sensors.position)),
      motion_(std::move(sensors.acceleration), sensors.accelerometerProblem),
      audio_(isReal() ? makeSpeakerOutput() : makeSilentOutput()),
      musicLibrary_(musicFolder(options)),
      device_(*desktop_, location_.hasSource()),
      localNotifications_(*desktop_),
      urls_(*desktop_) {
  if (looksForAccelerometer_) {
    // The root is copied into the lambda because `sensors` ends with the constructor, while the
    // search may go on. The reason for a failed try is dropped; the one found at the start went to
    // `motion_` above.
    motion_.lookForSource([root = sensors.lateAccelerometerRoot] {
      QString problem;
      return makeIioAccelerationSource(root, problem);
    });
  }
  if (!isReal()) {
    return;
  }
  // The watcher, and the channel below, refer to `lifeCycle_` and `urls_`. They are declared after
  // these, so they are destroyed first.
  sessionWatcher_ = std::make_unique<SessionWatcher>(lifeCycle_);
  // A second start on these folders hands its links over to this one and ends. Under the virtual clock nobody else
  // reaches the process, and a start on a driven folder is refused.
  instanceChannel_ = std::make_unique<InstanceChannel>(Folders::shared().instanceChannel(),
                                                       [this](const QStringList& links) { urls_.reopen(links); });
  readsMusicAhead_ = true;
  followsCalls_ = true;
  // Services on this machine are in reach whatever the network does.
  followsNetwork_ = !servicesAreLocal(options);
}

// Each flag is cleared as it is read, so a second call does not repeat the work. On the virtual
// clock the flags are false and there is no channel, so nothing happens.
void HardwareServices::startDeferred() {
  // Reading a song loads the sound libraries, which would otherwise load beside the first frame and hold it up.
  if (std::exchange(readsMusicAhead_, false)) {
    musicLibrary_.scan();
  }
  if (std::exchange(followsNetwork_, false)) {
    network_.followSystem();
  }
  if (std::exchange(followsCalls_, false)) {
    modemCalls_ = std::make_unique<ModemCalls>(calls_);
  }
  if (instanceChannel_) {
    // The socket has been listening since the constructor, so a start that connected earlier has
    // been waiting in its queue and is answered from now on.
    instanceChannel_->open();
  }
}

// Defined here because the header only forward-declares the watcher, the modem calls and the
// channel, and `unique_ptr` needs their full types to delete them.
HardwareServices::~HardwareServices() = default;

QString HardwareServices::windowTitle() const {
  SensorChoice facts;
  facts.usesSimulatedRunner = usesSimulatedRunner_;
  facts.hasRealPositions = hasRealPositions_;
  // `motion_` has a source for a replayed trace as well, so having one counts as real only where a
  // late accelerometer was looked for.
  facts.hasRealAcceleration = hasRealAcceleration_ || (looksForAccelerometer_ && motion_.hasSource());
  return platform::windowTitle(facts);
}

bool HardwareServices::fireEvent(const QString& name) {
  // The name must match exactly, case included: "offline" is found, "Offline" is not.
  const auto* event = std::ranges::find(kEvents, QStringView(name), &Event::name);
  if (event == std::end(kEvents)) {
    return false;
  }
  event->fire();
  return true;
}

QStringList HardwareServices::eventNames() {
  QStringList names;
  for (const Event& event : kEvents) {
    names.append(event.name.toString());
  }
  return names;
}

}  // namespace velora::platform
