#pragma once

#include <functional>
#include <memory>

#include "platform/shared.h"
#include "platform/tracked.h"

class QThreadPool;

namespace velora::platform {

/// Runs work off the main thread. Under the virtual clock it runs on a later turn of the main thread instead, so that
/// a test goes the same way every time. Destroying the queue drops what has not begun and waits for what has.
class WorkQueue {
public:
  /// Where work runs under a virtual clock that keeps real time, as the drive tool's real-clock runs do: on the main
  /// thread as under any virtual clock, or off it as on the wall clock, for work that must go as it does on a phone.
  enum class AtRealPace { OnMainThread, OffMainThread };

  /// A queue of width one runs its work in order.
  explicit WorkQueue(int width = 1, AtRealPace atRealPace = AtRealPace::OnMainThread);
  ~WorkQueue();

  /// `then` follows on the main thread, unless the queue is gone or was cancelled meanwhile.
  void run(std::function<void()> work, std::function<void()> then = {});

  /// The same for work with a result, which `then` receives.
  template <typename Work, typename Then>
  void compute(Work work, Then then) {
    auto result = std::make_shared<decltype(work())>();
    run([=]() mutable { *result = work(); }, [=]() mutable { then(std::move(*result)); });
  }

  void cancelAll();

private:
  std::unique_ptr<QThreadPool> threads_;
  AtRealPace atRealPace_;
  Lifetime lifetime_;
};

/// The queue for work that needs no order: `GlobalQueue::shared().run(work, lifetime_.guard(then))`.
class GlobalQueue : public WorkQueue, public Shared<GlobalQueue> {
public:
  GlobalQueue();
};

}  // namespace velora::platform
