/*
 * Queues tracking hits, sends them over HTTP and mirrors the queue to a file. A hit stays queued
 * while its connection runs and leaves when that ends, except that a failed hit is kept if
 * `trackOffline` is set. One timer paces the sending and another delays the file writes.
 * Connections are keyed by URL, which is how the handlers find the hit they belong to.
 */
#include "services/analytics/hit_queue.h"

#include "platform/folders.h"
#include "platform/property_list.h"
#include "services/analytics/query_string.h"

namespace velora::analytics {
namespace {

// Without a floor, a phone out of range would retry as fast as it can fail.
constexpr double kShortestRetrySec = 5;
// Long enough to gather the hits of a screen opening into one write.
constexpr double kSaveDelaySec = 0.5;

const QString kUrlKey = u"url"_s;
const QString kUserAgentKey = u"userAgent"_s;

void logRequest(const QString& url) {
  QString lines;
  for (const QString& piece : url.split(u'&')) {
    lines += u"\n\t"_s + unescape(piece);
  }
  platform::logInfo(u"\nUsage Tracker Debug: "_s + lines);
}

}  // namespace

HitQueue::HitQueue() : path_(platform::Folders::shared().documents(u"arraySafeFile"_s)) {
  const platform::Value stored = platform::readPropertyList(path_);
  for (const platform::Value& hit : stored.toArray()) {
    // Stored entries whose URL does not start with "http" are left out of the queue.
    if (hit[kUrlKey].toText().startsWith(u"http")) {
      queuedMessages_.push_back({hit[kUrlKey].toText(), hit[kUserAgentKey].toText()});
    }
  }
}

HitQueue::~HitQueue() {
  // An active timer means that changes are still waiting for the file.
  if (saveTimer_.isActive()) {
    writeFile();
  }
}

void HitQueue::enqueue(Hit hit) {
  // When forced offline, a full queue turns the new hit away. After a failed connection, by
  // contrast, the new hit is taken and the oldest goes.
  if (forceOffline_ && (!trackOffline || queuedMessages_.size() >= offlineLimit)) {
    return;
  }
  queuedMessages_.push_back(std::move(hit));
  if (isOffline_) {
    keepNewest(offlineLimit);
  }
  save();
  armTimer(isOffline_ ? throttleSec() : 0);
}

void HitQueue::forceOnline() {
  forceOffline_ = false;
  armTimer(throttleSec());
}

void HitQueue::armTimer(double delaySec) {
  // A pending timer keeps its delay, so a new hit does not cut short the wait after a failure.
  if (!sendTimer_.isActive() && !queuedMessages_.empty()) {
    sendTimer_.startOnce(delaySec, [this] { timerHandler(); });
  }
}

void HitQueue::timerHandler() {
  if (isOffline_ && queuedMessages_.size() > offlineLimit) {
    keepNewest(offlineLimit);
    save();
  }
  // Stamped hits must arrive in order, so each waits for the one before it.
  if (forceOffline_ || (trackOffline && !connections_.empty())) {
    return;
  }
  // Hits in flight are still in the queue, so the search passes over URLs that already have a
  // connection.
  const auto next =
      std::ranges::find_if(queuedMessages_, [&](const Hit& hit) { return !connections_.contains(hit.url); });
  if (next == queuedMessages_.end()) {
    return;
  }
  send(*next);
  // Without offline tracking, the timer goes on opening connections until no unsent hit is found.
  // With it, the finish and fail handlers start the next one.
  if (!trackOffline && queuedMessages_.size() > 1) {
    armTimer(isOffline_ ? throttleSec() : 0);
  }
}

void HitQueue::send(const Hit& hit) {
  auto& connection = connections_[hit.url] = std::make_unique<net::HTTPRequest>(hit.url);
  connection->addRequestHeader("User-Agent", hit.userAgent.toUtf8());
  connection->onFinish = [this](const net::HTTPRequest& ended) { connectionDidFinishLoading(ended); };
  connection->onFail = [this](const net::HTTPRequest& ended) { connectionDidFail(ended); };
  connection->startAsynchronous();
  if (debugTracking) {
    logRequest(hit.url);
  }
}

void HitQueue::connectionDidFinishLoading(const net::HTTPRequest& connection) {
  // The extracted node keeps the request alive until this method returns. Erasing it would destroy
  // the object whose callback is running and which is still read below.
  const auto released = connections_.extract(connection.url());
  remove(connection.url());
  if (testDelegate_) {
    testDelegate_->connectionDidFinishLoading(connection);
  }
  isOffline_ = false;
  if (trackOffline) {
    armTimer(throttleSec());
  }
}

void HitQueue::connectionDidFail(const net::HTTPRequest& connection) {
  if (testDelegate_) {
    testDelegate_->connectionDidFail(connection);
  }
  const auto released = connections_.extract(connection.url());
  platform::logInfo(u"Connection failed! Error - %1 %2"_s.arg(connection.error()->description, connection.url()));
  isOffline_ = true;
  if (trackOffline) {
    // The failed hit keeps its place and is tried again: a throttle of 0 ms waits 5 seconds, one
    // of 8000 ms waits 8.
    armTimer(std::max(throttleSec(), kShortestRetrySec));
  } else {
    remove(connection.url());
  }
}

void HitQueue::remove(const QString& url) {
  // Takes out the first hit with this URL, and an equal one queued later stays.
  if (const auto found = std::ranges::find(queuedMessages_, url, &Hit::url); found != queuedMessages_.end()) {
    queuedMessages_.erase(found);
  }
  save();
}

void HitQueue::keepNewest(size_t count) {
  if (queuedMessages_.size() > count) {
    // The oldest are at the front: with 5 hits and a count of 3, the first 2 go.
    queuedMessages_.erase(queuedMessages_.begin(), queuedMessages_.end() - static_cast<ptrdiff_t>(count));
  }
}

void HitQueue::save() {
  // Changes made during the wait share one write, which takes the queue as it is when the timer
  // fires.
  if (!saveTimer_.isActive()) {
    saveTimer_.startOnce(kSaveDelaySec, [this] { writeFile(); });
  }
}

void HitQueue::writeFile() const {
  if (queuedMessages_.empty()) {
    QFile::remove(path_);
    return;
  }
  platform::Array hits;
  for (const Hit& hit : queuedMessages_) {
    hits.emplace_back(platform::Dictionary{{kUrlKey, hit.url}, {kUserAgentKey, hit.userAgent}});
  }
  platform::writePropertyList(path_, hits, platform::PropertyListFormat::Binary);
}

}  // namespace velora::analytics
