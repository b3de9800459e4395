#pragma once

#include <memory>
#include <optional>

#include "platform/audio/audio_session.h"
#include "platform/device/call_center.h"
#include "platform/device/device.h"
#include "platform/device/life_cycle.h"
#include "platform/device/local_notifications.h"
#include "platform/device/network_monitor.h"
#include "platform/device/push_notifications.h"
#include "platform/device/url_gateway.h"
#include "platform/hardware/engine_host.h"
#include "platform/music/music_library.h"
#include "platform/music/music_player.h"

namespace velora::platform {

struct Options;
struct SensorChoice;
class InstanceChannel;
class SessionWatcher;
class ModemCalls;

/// Owns the shared services that stand for the device, each reached through its own `shared()`. On the wall clock
/// they are the machine's; on the virtual clock they touch nothing outside the process. Make `CoreServices` first, and
/// keep them longer.
class HardwareServices : public Shared<HardwareServices> {
public:
  /// `traceStart` is when the traces and the simulated runner set off: now, unless given. To go on after a restart,
  /// give the same date again. Throws `StartupError` for a bad trace.
  explicit HardwareServices(const Options& options, std::optional<Date> traceStart = std::nullopt);
  ~HardwareServices();

  bool usesSimulatedRunner() const { return usesSimulatedRunner_; }
  /// Says which sensors are real, or that the simulated runner stands in for them. An accelerometer found after the
  /// start is real from then on: see `MotionService::setSourceListener`.
  QString windowTitle() const;
  Desktop& desktop() { return *desktop_; }

  /// Starts what the first frame does without: reading the music ahead, which loads the sound libraries, following
  /// the system's network, whose plugins take a while to find, the modem's calls, and hearing later starts on the same
  /// folders, whose links the launched application takes. Until then the network is taken to be there, as it is when
  /// the system cannot tell, and later starts wait.
  void startDeferred();

  /// Makes one of `eventNames` happen. False for any other name.
  static bool fireEvent(const QString& name);
  /// "background", "call-start", "offline", "gps-lost" and their opposites.
  static QStringList eventNames();

private:
  HardwareServices(const Options& options, SensorChoice sensors);

  bool usesSimulatedRunner_;
  bool hasRealPositions_;
  bool hasRealAcceleration_;
  /// Whether an accelerometer that was missing at the start is looked for, so that one the service has is real.
  bool looksForAccelerometer_;
  bool readsMusicAhead_ = false;
  bool followsNetwork_ = false;
  std::unique_ptr<Desktop> desktop_;
  LifeCycle lifeCycle_;
  LocationService location_;
  MotionService motion_;
  AudioSession audio_;
  MusicLibrary musicLibrary_;
  MusicPlayer musicPlayer_;
  Device device_;
  NetworkMonitor network_;
  LocalNotifications localNotifications_;
  PushNotifications pushNotifications_;
  CallCenter calls_;
  UrlGateway urls_;
  EngineHost engineHost_;
  std::unique_ptr<SessionWatcher> sessionWatcher_;
  bool followsCalls_ = false;
  std::unique_ptr<ModemCalls> modemCalls_;
  std::unique_ptr<InstanceChannel> instanceChannel_;
};

}  // namespace velora::platform
