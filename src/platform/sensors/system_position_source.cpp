#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <QGeoPositionInfoSource>

#include <stdlib.h>
#include <unistd.h>

#include "platform/date.h"
#include "platform/run_loop.h"
#include "platform/seen_mutex.h"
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
// A running service answers whether it can tell where it is within milliseconds, and the bus starts one in about a
// second.
constexpr std::chrono::seconds kAnswerWait{2};

constexpr QLatin1StringView kServiceName("org.freedesktop.GeoClue2");

std::unique_ptr<QGeoPositionInfoSource> openReceiver() {
  return std::unique_ptr<QGeoPositionInfoSource>(
      QGeoPositionInfoSource::createDefaultSource({{u"desktopId"_s, u"velora"_s}}, nullptr));
}

bool answers(const QGeoPositionInfoSource& receiver) {
  return receiver.supportedPositioningMethods() != QGeoPositionInfoSource::NoPositioningMethods;
}

/// What the service says when asked whether it can tell where the machine is.
enum class Reply {
  Able,
  /// Not there, or with no way to tell.
  Unable,
  /// No answer before the bus gave up, or before the service went: which of the two, only its name tells.
  None,
};

/// Asks the service itself, since the plugin tells a service that hangs from one that is not there by nothing but the
/// time that its question takes. Blocks for the bus's 25 s at most.
Reply askService() {
  QDBusMessage get = QDBusMessage::createMethodCall(kServiceName, u"/org/freedesktop/GeoClue2/Manager"_s,
                                                    u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
  get.setArguments({u"org.freedesktop.GeoClue2.Manager"_s, u"AvailableAccuracyLevel"_s});
  const QDBusMessage reply = QDBusConnection::systemBus().call(get);
  if (reply.type() == QDBusMessage::ReplyMessage) {
    const QVariant level = reply.arguments().value(0).value<QDBusVariant>().variant();
    return level.toUInt() > 0 ? Reply::Able : Reply::Unable;
  }
  const QDBusError::ErrorType error = QDBusError(reply).type();
  return error == QDBusError::NoReply || error == QDBusError::Timeout ? Reply::None : Reply::Unable;
}

/// Where a receiver's thread sends what it has to tell, until the source lets the receiver go.
class Mailbox : public std::enable_shared_from_this<Mailbox> {
public:
  /// Runs `call` on a later turn of the main thread, unless the receiver has been let go by then.
  void post(std::function<void()> call) {
    const std::scoped_lock lock(mutex_);
    if (!isOpen_) {
      return;
    }
    calls_.push_back(std::move(call));
    if (!isPosted_) {
      // The calls stay here, handed over under the lock, and the main thread is given only where to find them.
      isPosted_ = true;
      loop_.post([self = shared_from_this()] { self->deliver(); });
    }
  }

  /// On the main thread.
  void close() {
    const std::scoped_lock lock(mutex_);
    isOpen_ = false;
    calls_.clear();
  }

private:
  void deliver() {
    std::deque<std::function<void()>> calls;
    {
      const std::scoped_lock lock(mutex_);
      isPosted_ = false;
      calls = std::exchange(calls_, {});
    }
    for (auto& call : calls) {
      // A call may let the receiver go, and the rest with it.
      if (!isOpen()) {
        return;
      }
      call();
    }
  }

  bool isOpen() {
    const std::scoped_lock lock(mutex_);
    return isOpen_;
  }

  RunLoop& loop_ = RunLoop::main();
  SeenMutex mutex_;
  bool isOpen_ = true;
  std::deque<std::function<void()>> calls_;
  /// Whether the main thread has yet to take the calls.
  bool isPosted_ = false;
};

/// What a receiver's thread knows, touched on it alone.
struct Worker {
  std::unique_ptr<QGeoPositionInfoSource> receiver;
  QEventLoop* loop = nullptr;
};

/// The jobs for a receiver's thread, in the order asked, and how to wake it for them.
class JobLine {
public:
  /// From the main thread.
  void add(std::function<void(Worker&)> job) {
    const std::scoped_lock lock(mutex_);
    jobs_.push_back(std::move(job));
    if (dispatcher_) {
      dispatcher_->wakeUp();
    }
  }

  /// On the receiver's thread: runs its event loop, and the jobs as they come, until one quits the loop.
  void serve() {
    Worker worker;
    QEventLoop loop;
    worker.loop = &loop;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, [this, &worker, busy = false]() mutable {
      // A job that turns the loop itself leaves those after it to the turn that called it.
      if (std::exchange(busy, true)) {
        return;
      }
      for (auto jobs = take(); !jobs.empty(); jobs = take()) {
        for (auto& job : jobs) {
          job(worker);
        }
      }
      busy = false;
    });
    {
      const std::scoped_lock lock(mutex_);
      dispatcher_ = dispatcher;
    }
    loop.exec();
    {
      const std::scoped_lock lock(mutex_);
      dispatcher_ = nullptr;
    }
    worker.receiver.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

private:
  std::deque<std::function<void(Worker&)>> take() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(jobs_, {});
  }

  SeenMutex mutex_;
  std::deque<std::function<void(Worker&)>> jobs_;
  QAbstractEventDispatcher* dispatcher_ = nullptr;
};

/// Lets a receiver go on its thread, and ends the thread.
void letGo(Worker& worker) {
  if (worker.receiver) {
    worker.receiver->stopUpdates();
    worker.receiver.reset();
  }
  worker.loop->quit();
}

/// Every receiver's thread, so that none is left inside Qt as the process ends.
///
/// A thread that is still loading the plugin, letting its receiver go or tearing down its Qt state while the process's
/// statics are destroyed touches freed memory: the plugin loader, the bus connection and the thread's own Qt data all
/// live in statics. So as the application object goes, each thread is asked to let its receiver go, and waited for.
/// A healthy service answers in milliseconds, and a thread that has not ended within a second is waiting for one that
/// does not answer, for as long as the bus's 25 s, which the runner who quits cannot wait. Then the process ends with
/// the status that `exit` is given and its files flushed, from a handler of `exit` registered only then, which runs
/// before the destructor of every static made before it: no static that such a thread may touch when its call
/// returns is destroyed while it lives. Until that handler runs, all that it can touch lives on: the bus's connection
/// and the plugin are statics that the application object's end leaves alone, and its thread's Qt data is its own.
class ReceiverThreads {
public:
  /// The first time from the main thread while the application object lives, as a source starts. Never destroyed, as
  /// threads that are given up on still use it.
  static ReceiverThreads& instance() {
    static ReceiverThreads* const threads = new ReceiverThreads;
    return *threads;
  }

  ReceiverThreads(const ReceiverThreads&) = delete;
  ReceiverThreads& operator=(const ReceiverThreads&) = delete;

  /// On the main thread: starts a thread that serves `line` until a job quits its loop.
  void start(const std::shared_ptr<JobLine>& line) {
    joinEnded();
    auto running = std::make_shared<Running>();
    running->line = line;
    // A thread of our own rather than a QThread, whose object could not be deleted while the thread hangs.
    running->thread = std::thread([this, running = running.get()] {
      running->line->serve();
      {
        const std::scoped_lock lock(mutex_);
        running->hasEnded = true;
      }
      ended_.notify_all();
    });
    const std::scoped_lock lock(mutex_);
    running_.push_back(std::move(running));
  }

private:
  struct Running {
    std::shared_ptr<JobLine> line;
    std::thread thread;
    /// Once its loop has ended and its receiver is gone; joining it then waits only for its Qt data to go.
    bool hasEnded = false;
  };

  static constexpr std::chrono::seconds kEndWait{1};

  ReceiverThreads() {
    qAddPostRoutine(&ReceiverThreads::endWithApplication);
    // For a process that exits while its application object lives, which that object's end never comes to.
    ::on_exit(&ReceiverThreads::endWithProcess, nullptr);
  }

  /// Joins the threads that have ended, each of which their receiver let go.
  void joinEnded() {
    std::vector<std::shared_ptr<Running>> ended;
    {
      const std::scoped_lock lock(mutex_);
      std::erase_if(running_, [&](const std::shared_ptr<Running>& running) {
        if (running->hasEnded) {
          ended.push_back(running);
        }
        return running->hasEnded;
      });
    }
    for (const auto& running : ended) {
      running->thread.join();
    }
  }

  /// As the application object goes, on the main thread.
  static void endWithApplication() {
    if (!askToEnd()) {
      ::on_exit(&ReceiverThreads::endProcess, nullptr);
    }
  }

  static void endWithProcess(int status, void*) {
    askToEnd();
    endProcess(status, nullptr);
  }

  /// Whether every thread has ended, once asked to and waited for; those that have are joined. Asked once.
  static bool askToEnd() {
    ReceiverThreads& self = instance();
    std::unique_lock lock(self.mutex_);
    if (std::exchange(self.asked_, true)) {
      return self.running_.empty();
    }
    for (const auto& running : self.running_) {
      // One still open, of a source that outlives the application, is let go here; a thread that is let go already
      // has ended or will at this job's turn.
      running->line->add(letGo);
    }
    const bool allEnded = self.ended_.wait_for(lock, kEndWait, [&] {
      return std::ranges::all_of(self.running_, [](const auto& running) { return running->hasEnded; });
    });
    lock.unlock();
    self.joinEnded();
    return allEnded;
  }

  /// Run by `exit` before the statics it destroys, while a thread waits for a service that does not answer.
  static void endProcess(int status, void*) {
    ReceiverThreads& self = instance();
    self.joinEnded();
    std::unique_lock lock(self.mutex_);
    if (self.running_.empty()) {
      return;
    }
    for (const auto& running : self.running_) {
      running->thread.detach();
    }
    lock.unlock();
    std::fflush(nullptr);
    ::_exit(status);
  }

  SeenMutex mutex_;
  std::condition_variable_any ended_;
  std::vector<std::shared_ptr<Running>> running_;
  bool asked_ = false;
};

/// The plugin's receiver, on a thread of its own. Each of its calls to the service blocks until answered, and one that
/// is stopped, deadlocked or stuck answers none: the bus gives up on each only after 25 s, which the window cannot
/// wait. The thread is made, asked and stopped from the main thread without waiting, and tells it what happens by mail.
class Receiver {
public:
  Receiver() { ReceiverThreads::instance().start(line_); }

  /// Lets the receiver go: whatever it has still to tell is dropped, and the thread ends once the service answers.
  ~Receiver() {
    mailbox_->close();
    run(letGo);
  }

  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;

  /// Runs `job` on the receiver's thread, after those before it.
  void run(std::function<void(Worker&)> job) { line_->add(std::move(job)); }

  /// What the thread tells the main thread by, until the receiver is let go.
  std::shared_ptr<Mailbox> mailbox() const { return mailbox_; }

  /// The service's connection that the receiver asks; none for a service that the bus is to start.
  QString owner;
  /// Whether the service has answered whether it gives positions.
  bool isOpen = false;
  /// Whether the service left while the receiver waited for that answer.
  bool serviceLeft = false;
  /// Whether the runner has been told that the service does not answer it.
  bool toldUnanswered = false;

private:
  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
  std::shared_ptr<JobLine> line_ = std::make_shared<JobLine>();
};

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
    open();
  }

  void stop() override {
    accuracyMeters_.reset();
    silence_.stop();
    closeReceiver();
  }

private:
  /// Asks a new receiver for positions; whether the service answers comes later, and a failure then when it does not.
  void open() {
    receiver_ = std::make_unique<Receiver>();
    // Asked of the bus, which answers for a service that is hung.
    receiver_->owner = serviceOwner();
    connect();
    // Counted from the start, even while a hung service keeps the answer back.
    watchFirstFix();
  }

  /// Has the receiver's thread ask the service whether it can tell, and then for positions.
  void connect() {
    const bool satellites = *accuracyMeters_ <= kSatelliteAccuracyMeters;
    receiver_->run([mailbox = receiver_->mailbox(), satellites, this](Worker& worker) {
      Reply reply = askService();
      if (reply == Reply::Able) {
        worker.receiver = openReceiver();
        // Without the service a receiver reports a refusal, which would send the runner to the wrong settings.
        if (!worker.receiver || !answers(*worker.receiver)) {
          worker.receiver.reset();
          reply = Reply::Unable;
        }
      }
      if (reply != Reply::Able) {
        mailbox->post([this, reply, owner = serviceOwner()] { opened(reply, owner, {}); });
        return;
      }
      // The service is started by the bus when first asked, as it was just now; its name then comes to the watch as
      // though the service had come back. Told before any position, which comes after the one the receiver remembers.
      mailbox->post([this, owner = serviceOwner(), remembered = worker.receiver->lastKnownPosition()] {
        opened(Reply::Able, owner, remembered);
      });
      QObject::connect(worker.receiver.get(), &QGeoPositionInfoSource::positionUpdated, worker.receiver.get(),
                       [mailbox, this](const QGeoPositionInfo& position) {
                         mailbox->post([this, position] { received(position); });
                       });
      QObject::connect(
          worker.receiver.get(), &QGeoPositionInfoSource::errorOccurred, worker.receiver.get(),
          [mailbox, this](QGeoPositionInfoSource::Error error) { mailbox->post([this, error] { failed(error); }); });
      worker.receiver->setPreferredPositioningMethods(satellites
                                                          ? QGeoPositionInfoSource::AllPositioningMethods
                                                          : QGeoPositionInfoSource::NonSatellitePositioningMethods);
      worker.receiver->setUpdateInterval(kFixIntervalMs);
      worker.receiver->startUpdates();
    });
  }

  static QString serviceOwner() { return QDBusConnection::systemBus().interface()->serviceOwner(kServiceName).value(); }

  void watchFirstFix() {
    if (!silence_.isActive()) {
      silence_.startOnce(kFirstFixSec, [this] { onFailure(PositionFailure::Silent); });
    }
  }

  /// What the receiver's service answered, with its connection as the answer came.
  void opened(Reply reply, const QString& owner, const QGeoPositionInfo& remembered) {
    if (reply == Reply::Able) {
      receiver_->isOpen = true;
      receiver_->owner = owner;
      remembered_ = remembered;
      // After a hang that was told, the first fix is awaited from now.
      watchFirstFix();
      return;
    }
    if (owner != receiver_->owner) {
      closeReceiver();
      // One that took the name meanwhile is asked. One that left as it was asked, as one that hung and was ended, is
      // told as one that leaves mid-run: as the silence it is, unless it comes back within the gap that tells nothing.
      if (owner.isEmpty()) {
        silence_.startOnce(kSilenceSec, [this] { onFailure(PositionFailure::Silent); });
      } else {
        open();
      }
      return;
    }
    // One told missing or hung is not told silent as well, whichever receiver started the watch.
    silence_.stop();
    if (reply == Reply::Unable) {
      closeReceiver();
      onFailure(PositionFailure::Missing);
      return;
    }
    // It holds its name and answers nothing, stopped or stuck. It is asked again each time the bus gives up, however
    // long it hangs, and the run has its positions once it answers; the runner is told once, last, as the one told may
    // stop the source.
    connect();
    if (!std::exchange(receiver_->toldUnanswered, true)) {
      onFailure(PositionFailure::Unanswered);
    }
  }

  void closeReceiver() { receiver_.reset(); }

  void ownerChanged(const QString& newOwner) {
    if (!accuracyMeters_ || (receiver_ && newOwner == receiver_->owner)) {
      return;
    }
    if (receiver_ && !receiver_->isOpen) {
      // A receiver still waiting for the service's first answer waits on while the service is hung, and for one that
      // the bus starts for it; it is let go for one that takes the name after the one it asked has left.
      if (newOwner.isEmpty()) {
        receiver_->serviceLeft = true;
        return;
      }
      if (receiver_->owner.isEmpty() && !receiver_->serviceLeft) {
        receiver_->owner = newOwner;
        return;
      }
    }
    // Gone, the service says nothing more to the old receiver; the silence watch goes on as it was, so a gap shorter
    // than it tells the runner nothing, and a service that stays away is told as the silence it is. A receiver hung in
    // a call to the service that has left is let go all the same, and ends when the call does.
    closeReceiver();
    if (newOwner.isEmpty()) {
      return;
    }
    // A service that was missing at the start may have been told already; its first fix mends that.
    open();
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
  std::unique_ptr<Receiver> receiver_;
  QGeoPositionInfo remembered_;
  std::optional<double> lastFixSec_;
  /// How many fixes in a row have come at the receiver's beat.
  int fixesAtBeat_ = 0;
  FixCompleter completer_;
  Timer silence_;
};

}  // namespace

std::unique_ptr<PositionSource> makeSystemPositionSource() {
  return std::make_unique<SystemPositionSource>();
}

bool systemPositionServiceIsThere() {
  // Asked on a receiver's thread, since a service that hangs would hold the start for the bus's 25 s. One that is still
  // silent after a moment is there all the same, hung or slow to be started by the bus; one that is not there, or has
  // no way to tell where it is, says so at once. Its receivers outlast a hang, and the runs have its positions once it
  // goes on.
  auto told = std::make_shared<std::promise<bool>>();
  std::future<bool> answer = told->get_future();
  Receiver asking;
  asking.run([told](Worker&) {
    const auto receiver = openReceiver();
    told->set_value(receiver && answers(*receiver));
  });
  return answer.wait_for(kAnswerWait) == std::future_status::timeout || answer.get();
}

}  // namespace velora::platform
