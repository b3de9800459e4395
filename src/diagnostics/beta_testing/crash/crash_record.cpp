/*
 * Writes a crash as one nested record of maps and arrays, from the files in the record folder and
 * the state of the process. writeCrashRecord packs the outer map and its two events, the crash and
 * the session's end; packCrashEvent adds the stacks of the threads, the registers and the loaded
 * images. Each map or array announces its count before its content, so a count must change
 * together with the entries that follow it. Text is kept in fixed-size buffers, since this runs
 * inside a signal handler.
 */
#include "diagnostics/beta_testing/crash/crash_record.h"

#include <ctime>

#include <unistd.h>

#include "diagnostics/beta_testing/crash/code_lines.h"
#include "diagnostics/beta_testing/crash/pack_file.h"
#include "diagnostics/signal_safe/frame_cursor.h"
#include "diagnostics/signal_safe/threads.h"

namespace velora::beta_testing {
namespace {

using namespace signal_safe;
using ThreadName = FixedText<31>;

constexpr std::size_t kMaxThreads = 256;

/// The system's clock itself: the run loop is not to be trusted in a crash.
std::uint32_t unixTime() {
  return static_cast<std::uint32_t>(std::time(nullptr));
}

void packEntry(PackFile& record, std::string_view key, std::string_view text) {
  record.packRaw(key);
  record.packRaw(text);
}

void packEntry(PackFile& record, std::string_view key, std::uint32_t number) {
  record.packRaw(key);
  record.packUint32(number);
}

void packMapFromFile(PackFile& record, std::string_view key, const RecordFolder::Path& path) {
  record.packRaw(key);
  // The key is already written and needs a value, so an empty map stands in when the file cannot
  // be copied.
  if (!record.copyFrom(PackFile::open(path.c_str()))) {
    record.packMap(0);
  }
}

FixedText<64> stringIn(const RecordFolder::Path& path) {
  std::array<char, 64> room;
  return FixedText<64>(PackFile::open(path.c_str()).unpackRaw(room).value_or(""));
}

ThreadName kernelName(pid_t thread) {
  // Linux keeps at most 15 bytes of a thread's name, and the file adds a line feed, so 17 is
  // enough.
  std::array<char, 17> name;
  const PackFile file = PackFile::open(FixedText<63>("/proc/self/task/", thread, "/comm").c_str());
  const ssize_t sizeWithLineFeed = read(file.descriptor(), name.data(), name.size());
  // A failed read gives -1, which the lower bound turns into an empty name instead of a huge
  // length.
  return ThreadName(std::string_view(name.data(), std::max<ssize_t>(sizeWithLineFeed - 1, 0)));
}

/// A thread that was given no name has that of the thread that started it. Only the first keeps it, since the names are
/// the keys of a map.
ThreadName threadName(std::span<const pid_t> threads, std::size_t index) {
  const ThreadName name = kernelName(threads[index]);
  // Looks only at earlier threads, so the first holder keeps the name. If threads 0 and 3 share
  // one, the latter becomes "Thread 3".
  const bool isTaken =
      std::ranges::any_of(threads.first(index), [&](pid_t other) { return kernelName(other).view() == name.view(); });
  return name.empty() || isTaken ? ThreadName("Thread ", index) : name;
}

// The caller provides the room because the frames must outlive this call. A thread that yields no
// context gets an empty stack.
std::span<const std::uintptr_t> framesOf(pid_t thread, const Crash& crash, std::span<std::uintptr_t> room) {
  if (thread == currentThreadId()) {
    return crash.frames.empty() ? walkStack(crash.context, room).frames : crash.frames;
  }
  // The other thread's stack is walked while this object is in scope.
  const ParkedThread parked(thread);
  return parked.context() ? walkStack(*parked.context(), room).frames : room.first(0);
}

void packThreads(PackFile& record, const Crash& crash) {
  // One place more than is ever listed, so the crashing thread fits even when 256 others fill the
  // list.
  std::array<pid_t, kMaxThreads + 1> ids;
  std::span threads = listThreads(std::span(ids).first(kMaxThreads)).value_or(std::span(ids).first(0));
  // The crashing thread may be absent because the list was full or could not be read. It is then
  // appended, so "primary_thread" is still written.
  if (std::ranges::count(threads, currentThreadId()) == 0) {
    threads = std::span(ids).first(threads.size() + 1);
    threads.back() = currentThreadId();
  }
  // One entry for each thread, and one for "primary_thread".
  record.packMap(threads.size() + 1);
  for (std::size_t index = 0; index < threads.size(); ++index) {
    const ThreadName name = threadName(threads, index);
    if (threads[index] == currentThreadId()) {
      packEntry(record, "primary_thread", name.view());
    }
    record.packRaw(name.view());
    std::array<std::uintptr_t, kMaxRecordFrames> room;
    packBacktraceSymbols(record, framesOf(threads[index], crash, room));
  }
}

void packRegisters(PackFile& record, const Crash& crash) {
  const auto packRegister = [&](std::string_view name, std::uint64_t value) {
    record.packRaw(name);
    record.packUint64(value);
  };
  // The three extra entries are the fault values below. They are packed for an exception too, from
  // a default FaultState, so the count holds for both types.
  record.packMap(registerNames().size() + 3);
  for (std::size_t index = 0; index < registerNames().size(); ++index) {
    packRegister(registerNames()[index], registerValue(crash.context, index));
  }
  const FaultState fault = crash.type == Crash::Type::Signal ? faultState(crash.context) : FaultState();
  packRegister("exception", fault.trap);
  packRegister("fsr", fault.status);
  packRegister("far", fault.address);
}

void packCrashEvent(PackFile& record, const Crash& crash, std::string_view sessionId, std::uint32_t duration) {
  const std::string_view type = crash.type == Crash::Type::Signal ? "signal" : "exception";
  record.packMap(9);
  packEntry(record, "type", "crash");
  packEntry(record, "session_id", sessionId);
  packEntry(record, "timestamp", unixTime());
  packEntry(record, "duration", duration);
  record.packRaw("stacktrace");
  packThreads(record, crash);
  packEntry(record, "crashtype", type);
  // The type serves as a key as well: a crashtype of "signal" is followed by an entry "signal"
  // that holds the cause.
  packEntry(record, type, crash.cause);
  record.packRaw("register_state");
  packRegisters(record, crash);
  record.packRaw("image_list");
  packLoadedImages(record);
}

}  // namespace

void writeCrashRecord(PackFile& record, const RecordFolder& folder, const Crash& crash) {
  const std::uint32_t now = unixTime();
  const FixedText sessionId = stringIn(folder.file(kSessionIdFile));
  const std::uint32_t start = PackFile::open(folder.file(kSessionStartFile).c_str()).unpackUint32().value_or(now);
  // A start later than now, as after the clock was set back, gives 0 instead of wrapping around.
  // With now at 1300, a start of 1000 gives 300 and one of 1400 gives 0; a missing start counts as
  // now.
  const std::uint32_t duration = now - std::min(start, now);

  record.packMap(4);
  packEntry(record, "sdk_version", stringIn(folder.file(kSdkVersionFile)).view());
  packMapFromFile(record, "device_info", folder.file(kDeviceInformationFile));
  packMapFromFile(record, "bundle_info", folder.file(kBundleInformationFile));
  record.packRaw("events");
  record.packArray(2);
  packCrashEvent(record, crash, sessionId.view(), duration);

  // The second of the two announced events. It reuses the time taken at the beginning, so its
  // timestamp agrees with the duration however long the stacks took to pack.
  record.packMap(5);
  packEntry(record, "type", "session_end");
  packEntry(record, "duration", duration);
  packEntry(record, "timestamp", now);
  packEntry(record, "session_id", sessionId.view());
  record.packRaw("log");
  record.packArray(0);
}

}  // namespace velora::beta_testing
