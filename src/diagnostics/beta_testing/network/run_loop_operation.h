#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "platform/timer.h"

namespace velora::beta_testing {

struct BetaOperationError {
  static constexpr QStringView kHTTPDomain = u"kBetaHTTPOperationErrorDomain";
  // In that domain a code above 0 is a status that was not acceptable.
  static constexpr int kResponseTooLarge = -1;
  static constexpr int kOutputStreamFailed = -2;
  static constexpr int kBadContentType = -3;
  /// With the codes of `net::HTTPError`.
  static constexpr QStringView kConnectionDomain = u"BetaConnectionErrorDomain";
  static constexpr QStringView kUserDomain = u"BetaUserErrorDomain";
  static constexpr int kCancelled = 3072;

  QStringView domain;
  int code;
};

/// Work that is driven by the main run loop. It goes through its states once.
class BetaRunLoopOperation {
public:
  enum class State { Initialised = 0, Executing = 1, Finished = 2 };

  virtual ~BetaRunLoopOperation() = default;

  State state() const { return state_; }
  bool isCancelled() const { return isCancelled_; }
  const std::optional<BetaOperationError>& error() const { return error_; }

  /// Both take effect on a later turn.
  void start();
  void cancel();

  std::function<void()> onFinished;

protected:
  virtual void operationDidStart() {}
  virtual void operationWillFinish() {}
  /// Does nothing unless the operation is executing.
  void finishWithError(std::optional<BetaOperationError> error);

private:
  void finishCancelled();

  State state_ = State::Initialised;
  bool isCancelled_ = false;
  std::optional<BetaOperationError> error_;
  platform::DelayedCalls laterTurns_;
};

}  // namespace velora::beta_testing
