#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QStringList>

class QSocketNotifier;

namespace velora::platform {

/// The socket in the data folder through which a later start of the program on the same folder hands what it was
/// opened with to the instance that runs there. Only processes of the same user are heard, either way.
class InstanceChannel {
public:
  /// Listens at `path`, in place of whatever an instance that died left there: only make it while holding the folder's
  /// lock. Once `open`, calls `onArrival` on the run loop with the links of each later start; until then they wait.
  /// Throws nothing: without the channel the program runs as before, and a later start says that it runs.
  InstanceChannel(const QString& path, std::function<void(const QStringList& links)> onArrival);
  ~InstanceChannel();
  InstanceChannel(const InstanceChannel&) = delete;
  InstanceChannel& operator=(const InstanceChannel&) = delete;

  /// Hears the later starts, which the application is ready for once it has launched.
  void open();

  enum class HandOver {
    Taken,
    /// The folder is held by a process of another user, or lies where this one cannot reach.
    OtherUser,
    /// Nobody listens there, or nobody answered in time.
    NoAnswer,
  };
  /// Gives `links` to the instance listening at `path`, waiting a moment for one that is still starting. Blocks:
  /// for a start that ends once it has handed over.
  static HandOver handOver(const QString& path, const QStringList& links);

private:
  struct Caller;

  void accept();
  void read(Caller& caller);
  void drop(const Caller& caller);

  QString path_;
  std::function<void(const QStringList&)> onArrival_;
  int listener_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::vector<std::unique_ptr<Caller>> callers_;
};

}  // namespace velora::platform
