#pragma once

#include <map>
#include <memory>
#include <vector>

#include "net/http/http_request.h"
#include "platform/timer.h"
#include "platform/tracked.h"

namespace velora::analytics {

/// Hears how the connections of the hits went.
class HitQueueTestDelegate : public virtual platform::Tracked {
public:
  virtual void connectionDidFinishLoading(const net::HTTPRequest& /*connection*/) {}
  virtual void connectionDidFail(const net::HTTPRequest& /*connection*/) {}
};

/// The hits that have not been delivered yet, kept in a file across launches, and their sending. Any reply counts as
/// delivery, whatever its status.
class HitQueue {
public:
  struct Hit {
    QString url;
    QString userAgent;
  };

  /// Reads the queue back. What it finds goes out with the next hit or `forceOnline`.
  HitQueue();
  /// Writes what is still to be written.
  ~HitQueue();
  HitQueue(const HitQueue&) = delete;
  HitQueue& operator=(const HitQueue&) = delete;

  /// Keep failed hits and send them later, stamped with their own time.
  bool trackOffline = false;
  /// Log each request as it is sent.
  bool debugTracking = false;
  size_t offlineLimit = 1000;
  /// The pause between hits that have been waiting.
  double offlineThrottleDelayMs = 0;

  void enqueue(Hit hit);
  const std::vector<Hit>& queuedMessages() const { return queuedMessages_; }

  /// Whether the last connection failed.
  bool isOffline() const { return isOffline_; }
  void forceOffline() { forceOffline_ = true; }
  void forceOnline();

  void setTestDelegate(HitQueueTestDelegate* delegate) { testDelegate_ = delegate; }

private:
  void armTimer(double delaySec);
  void timerHandler();
  void send(const Hit& hit);
  void connectionDidFinishLoading(const net::HTTPRequest& connection);
  void connectionDidFail(const net::HTTPRequest& connection);
  void remove(const QString& url);
  void keepNewest(size_t count);
  /// Soon: a screen tracks its page as it opens, and a disk's sync then would hold up its drawing.
  void save();
  void writeFile() const;
  double throttleSec() const { return offlineThrottleDelayMs / 1000; }

  QString path_;
  std::vector<Hit> queuedMessages_;
  std::map<QString, std::unique_ptr<net::HTTPRequest>> connections_;
  platform::Timer sendTimer_;
  platform::Timer saveTimer_;
  platform::WeakRef<HitQueueTestDelegate> testDelegate_;
  bool isOffline_ = false;
  bool forceOffline_ = false;
};

}  // namespace velora::analytics
