#include "diagnostics/crash_reporting/crash_test.h"

#include <thread>

#include "diagnostics/signal_safe/threads.h"
#include "platform/log.h"
#include "platform/text.h"

namespace velora::crash_reporting {
namespace {

// Read at run time, so that the compiler neither warns of these crashes nor optimises them away.
volatile std::uintptr_t badAddress = 1;
volatile bool keepsRecursing = true;

}  // namespace

void CrashTest::crash(std::optional<int> senderTag) const {
  crashWithCrashTestOfType(senderTag ? static_cast<Type>(*senderTag) : crashType);
}

void CrashTest::crashWithCrashTestOfType(Type type) const {
  // Two of the types have no operation, and crash by calling the one that is not there.
  const std::array<std::function<void()>, 5> operations = {crashByThrowingException, nullptr, crashByAccessingBadMemory,
                                                           crashByRecursingInfinitely, nullptr};
  const auto index = static_cast<size_t>(type);
  if (index >= operations.size()) {
    platform::logInfo(
        platform::stringWithFormat(u"The application did not crash: unknown crash type \"%lu\"."_s, index));
  } else if (threadToCrashOn == Thread::Background) {
    std::thread([operation = operations[index]] {
      signal_safe::ensureAlternateStack();
      operation();
    }).detach();
  } else {
    operations[index]();
  }
}

void CrashTest::crashByThrowingException() {
  throw std::logic_error("By request, CrashClient crashed your app!");
}

void CrashTest::crashByAccessingBadMemory() {
  *reinterpret_cast<volatile char*>(badAddress) = '*';
}

[[gnu::noinline]] void CrashTest::crashByRecursingInfinitely() {
  if (keepsRecursing) {
    crashByRecursingInfinitely();
  }
  // Something after the call, which could otherwise become a jump.
  keepsRecursing = true;
}

}  // namespace velora::crash_reporting
