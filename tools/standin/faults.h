#pragma once

#include <optional>
#include <vector>

#include "tools/standin/exchange.h"

namespace velora::standin {

class DrivenRunLoop;

enum class Fault {
  /// The connection is closed before the service sees the request.
  Refuse,
  /// No answer ever comes.
  Stall,
  /// The service does its work and sends the head, half of the body a moment later, then nothing more.
  StallHalfway,
  ServerError,
  NotFound,
  /// Status 200 with a body that nobody can read.
  Garbage,
  /// The service does its work, but half of the body is missing.
  CutBody,
  /// The service does its work, but the connection is closed without an answer.
  LoseReply,
};

/// The failures that a test has ordered. From another process:
/// `/control/fault?target=/sync/upload&kind=refuse|stall|halfway|500|404|garbage|cut|lose&times=1` and
/// `/control/clear`. A stand-in for driven phones also takes `/control/clock?now=SECONDS`, and answers its time.
class Faults : public Service {
public:
  static constexpr int kUntilCleared = -1;

  /// Strikes requests whose target starts with `targetPrefix`. Qt quietly tries a request again when its connection is
  /// closed without an answer, so order `Refuse` and `LoseReply` until cleared.
  void add(const QByteArray& targetPrefix, Fault fault, int times = kUntilCleared);
  void clear() { orders_.clear(); }

  /// The fault that strikes this request, which is then used up once.
  std::optional<Fault> take(const Request& request);

  Response handle(const Request& request) override;

  /// Lets driven phones move this clock on. Without one, nobody can set the time.
  void followDrivers(DrivenRunLoop& clock) { clock_ = &clock; }

private:
  struct Order {
    QByteArray targetPrefix;
    Fault fault;
    int times;
  };

  Response moveClock(const Request& request);

  std::vector<Order> orders_;
  DrivenRunLoop* clock_ = nullptr;
};

}  // namespace velora::standin
