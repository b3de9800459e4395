#include "platform/work_queue.h"

#include <QThreadPool>

#include "platform/run_loop.h"

namespace velora::platform {

WorkQueue::WorkQueue(int width) : threads_(std::make_unique<QThreadPool>()) {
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
    work();
    if (followUp) {
      loop.post(std::move(followUp));
    }
  };
  if (loop.isVirtual()) {
    loop.post(lifetime_.guard(std::move(job)));
  } else {
    threads_->start(std::move(job));
  }
}

void WorkQueue::cancelAll() {
  threads_->clear();
  lifetime_.renew();
}

GlobalQueue::GlobalQueue() : WorkQueue(QThread::idealThreadCount()) {}

}  // namespace velora::platform
