#include "platform/work_queue.h"

#include <atomic>

#include <QThreadPool>

#include "platform/run_loop.h"

namespace velora::platform {
namespace {

// Qt's pool hands a job to its thread under a lock of its own, which the thread sanitizer does not see. Each job
// is made before a release here and runs after an acquire, which shows it that order.
std::atomic<unsigned> handOvers;

}  // namespace

WorkQueue::WorkQueue(int width, AtRealPace atRealPace)
    : threads_(std::make_unique<QThreadPool>()), atRealPace_(atRealPace) {
  threads_->setMaxThreadCount(width);
}

WorkQueue::~WorkQueue() {
  cancelAll();
  threads_->waitForDone();
}

void WorkQueue::run(Callback work, Callback then) {
  RunLoop& loop = RunLoop::main();
  Callback followUp = then ? Callback(lifetime_.guard(std::move(then))) : Callback();
  auto job = [&loop, work = std::move(work), followUp = std::move(followUp)]() mutable {
    handOvers.load(std::memory_order_acquire);
    work();
    if (followUp) {
      loop.post(std::move(followUp));
    }
  };
  if (loop.isVirtual() && !(atRealPace_ == AtRealPace::OffMainThread && loop.keepsRealTime())) {
    loop.post(lifetime_.guard(std::move(job)));
  } else {
    std::function<void()> handedOver = std::move(job);
    handOvers.fetch_add(1, std::memory_order_release);
    threads_->start(std::move(handedOver));
  }
}

void WorkQueue::cancelAll() {
  threads_->clear();
  lifetime_.renew();
}

GlobalQueue::GlobalQueue() : WorkQueue(QThread::idealThreadCount()) {}

}  // namespace velora::platform
