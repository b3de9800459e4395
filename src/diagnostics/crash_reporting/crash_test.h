#pragma once

#include <optional>

namespace velora::crash_reporting {

/// Crashes on request, so that a host can see reporting work from end to end.
struct CrashTest {
  enum class Type { Exception = 0, NullPointer = 1, BadMemory = 2, InfiniteRecursion = 3, UnrecognizedOperation = 4 };
  enum class Thread { Calling = 0, Background = 1 };

  Thread threadToCrashOn = Thread::Calling;
  Type crashType = Type::Exception;

  /// The tag of the control that asks, when there is one, names the type.
  void crash(std::optional<int> senderTag = std::nullopt) const;
  /// An unknown type is logged, and nothing happens.
  void crashWithCrashTestOfType(Type type) const;

  static void crashByThrowingException();
  static void crashByAccessingBadMemory();
  static void crashByRecursingInfinitely();
};

}  // namespace velora::crash_reporting
