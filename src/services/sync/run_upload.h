#pragma once

#include <functional>
#include <map>
#include <optional>

#include "platform/timer.h"
#include "platform/tracked.h"
#include "services/account/service_error.h"
#include "services/sync/run_data.h"
#include "services/sync/upload_queue.h"

namespace velora::net {
class FormDataRequest;
struct XmlElement;
}  // namespace velora::net

namespace velora::sync {

/// One conversation with the older web service: the pin check, a post for each run, one for each set of tags, and the
/// closing call. It takes up what is queued while it lasts.
class RunUpload {
public:
  /// Called once, on a later turn, without an error when everything went through. It may destroy the upload.
  using Completion = std::function<void(std::optional<account::ServiceError>)>;

  /// Starts at once. It sends only tags until told otherwise.
  RunUpload(UploadQueue& queue, Completion completion);
  ~RunUpload();

  void includeRuns() { includesRuns_ = true; }

private:
  using Run = UploadQueue::Run;
  /// Gets the reply of a call that succeeded, or else the error.
  using Step = std::function<void(const net::XmlElement* reply, const account::ServiceError& error)>;
  /// The revision at which each run was last sent, so that one that changes meanwhile is sent again.
  using Attempts = std::map<Run, unsigned>;

  void prepare(const QString& page, Step next);
  void checkPin();
  void sendNext();
  void sendRun(const Run& run);
  void runWasStored(const Run& run, qint64 serviceID);
  void sendTags(const Run& run);
  void close();
  void stepFailed(const account::ServiceError& error);
  /// Posts the notification, and answers whether this upload has outlived its observers.
  template <typename... Arguments>
  bool survivesPosting(Arguments&&... arguments);

  UploadQueue& queue_;
  Completion completion_;
  std::unique_ptr<net::FormDataRequest> request_;
  std::optional<RunFiles> files_;
  Attempts runAttempts_;
  Attempts tagAttempts_;
  std::optional<account::ServiceError> refusal_;
  bool includesRuns_ = false;
  bool needsClosing_ = false;
  platform::Lifetime lifetime_;
};

}  // namespace velora::sync
