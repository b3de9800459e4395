// crash_host beta|crash DATA_DIR SERVICE_URL ACTION...
// Starts the beta-testing client or the crash reporter, lets it send what is waiting, and does the actions.

#include <csignal>
#include <cstdio>
#include <latch>
#include <thread>

#include <QCoreApplication>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include "diagnostics/beta_testing/beta_client.h"
#include "diagnostics/crash_reporting/crash_client.h"
#include "diagnostics/crash_reporting/crash_test.h"
#include "net/http/http_client.h"
#include "platform/core_services.h"
#include "platform/hardware/hardware_services.h"
#include "platform/simulation/virtual_run_loop.h"
#include "platform/text.h"

using namespace velora;
using crash_reporting::CrashClient;
using crash_reporting::CrashTest;

// Nothing here clears this flag, so loops that test it run until the process ends. It is volatile
// so that each pass reads it again.
volatile bool keepsIdling = true;

// Counts down before idling, so a waiter on the latch knows that the thread is already in this
// function. The loop is needed because pause() returns whenever a signal handler has run on the
// thread.
[[gnu::noinline]] void idleWorker(std::latch& started) {
  started.count_down();
  while (keepsIdling) {
    pause();
  }
}

[[gnu::noinline]] void giveUp() {
  std::abort();
}

/// `malloc_stats` prints while it holds the allocator's lock.
[[gnu::noinline]] void crashInsideAllocator() {
  // Captures nothing, so it converts to the plain function pointer that fopencookie takes. The
  // crash then happens on the stack of malloc_stats.
  const auto crash = [](void*, const char*, size_t) -> ssize_t {
    CrashTest::crashByAccessingBadMemory();
    return 0;
  };
  stderr = fopencookie(nullptr, "w", {.write = crash});
  // Without a buffer the first printed text reaches the callback at once. Buffered text could wait
  // until the lock had been released.
  setvbuf(stderr, nullptr, _IONBF, 0);
  malloc_stats();
  // A sanitizer's allocator prints nothing.
  CrashTest::crashByAccessingBadMemory();
}

// A bare throw needs an exception that is being handled, so this may be called only from within a
// catch block, directly or further down the stack.
[[noreturn, gnu::noinline]] void rethrowCaught() {
  throw;
}

/// An exception that nobody catches, thrown on from inside the print of `malloc_stats`.
[[gnu::noinline]] void throwInsideAllocator() {
  try {
    throw std::runtime_error("Thrown while the allocator was busy");
  } catch (...) {
    // The noexcept stops the exception at the callback: std::terminate runs there, with
    // malloc_stats still on the stack, instead of the stack unwinding to a catch.
    const auto escape = [](void*, const char*, size_t) noexcept -> ssize_t { rethrowCaught(); };
    stderr = fopencookie(nullptr, "w", {.write = escape});
    setvbuf(stderr, nullptr, _IONBF, 0);
    malloc_stats();
    // A sanitizer's allocator prints nothing.
    rethrowCaught();
  }
}

// The crash belongs to another thread. This one must stay here, since returning would let main
// finish and end the process first.
void overflowInBackground() {
  CrashTest{CrashTest::Thread::Background, CrashTest::Type::InfiniteRecursion}.crash();
  while (keepsIdling) {
    pause();
  }
}

int main(int argc, char** argv) {
  const rlimit noCore{};
  setrlimit(RLIMIT_CORE, &noCore);
  const QCoreApplication qt(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  const platform::Options options{
      .dataDir = arguments.value(2), .musicDir = arguments.value(2), .service = arguments.value(3)};
  platform::VirtualRunLoop loop;
  const platform::CoreServices core(options);
  const platform::HardwareServices hardware(options);
  const net::HTTPClient http;
  // Installed before either client starts, so it is the handler that they find in place. It calls
  // write, which is allowed in a signal handler, and 15 is the length of the text without its
  // terminator.
  std::signal(SIGBUS, [](int) { std::ignore = write(1, "earlier handler", 15); });

  CrashClient client;
  beta_testing::BetaClient beta;
  if (arguments.value(1) == u"beta") {
    beta.startWithTeamToken(u"team"_s);
    beta.setOptions({{u"reinstallCrashHandlers"_s, true}});
  } else {
    CrashClient::startWithAPIKey(u"key"_s);
    client.setUserIdentifier("runner");
    client.addCustomAttribute(1, u"a"_s);
  }
  loop.advance(2);

  // The count must match the number of threads started below, or the wait would return early or
  // not at all.
  std::latch started(2);
  std::thread(idleWorker, std::ref(started)).detach();
  std::thread(idleWorker, std::ref(started)).detach();
  started.wait();

  const QMap<QString, std::function<void()>> actions = {
      {u"bad-pointer"_s, [] { CrashTest().crash(2); }},
      {u"abort"_s, giveUp},
      {u"exception"_s, CrashClient::crash},
      {u"overflow"_s, overflowInBackground},
      {u"allocator"_s, crashInsideAllocator},
      {u"exception-in-allocator"_s, throwInsideAllocator},
      {u"bus"_s, [] { std::raise(SIGBUS); }},
      {u"non-fatal"_s, [&] { client.reportException(std::make_exception_ptr(std::runtime_error("handled"))); }},
  };
  // A handler that deadlocks fails its test, rather than hanging it.
  alarm(30);
  // Actions run in the order given, so a fatal one must come last. An unknown name yields an empty
  // function, and calling that throws std::bad_function_call.
  for (const QString& action : arguments.mid(4)) {
    actions[action]();
    loop.advance(1);
  }
  return 0;
}
