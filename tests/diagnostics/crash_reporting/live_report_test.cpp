/*
 * Writes live reports from within the test process, without a crash, and decodes them to see what
 * the capture code keeps. The fixture makes up a signal, takes the calling thread's own context
 * and hands both to a LogWriter over a file of limited size, while the tests vary the exception
 * and the system version the writer holds. Other tests take single parts: storing pending reports
 * as files, the buffering and limit of AsyncFile and, on x86-64, stack walks over small stacks
 * built by hand.
 */
#include <fcntl.h>
#include <ucontext.h>

#include "diagnostics/crash_reporting/capture/async_file.h"
#include "diagnostics/crash_reporting/capture/log_writer.h"
#include "diagnostics/crash_reporting/crash_report.h"
#include "diagnostics/crash_reporting/pending_crash_report.h"
#include "diagnostics/signal_safe/frame_cursor.h"
#include "diagnostics/signal_safe/threads.h"
#include "support/platform/test_platform.h"

namespace velora::crash_reporting {
namespace {

class LiveReport : public testing::Test {
protected:
  LiveReport() { signal_safe::prepareThreadParking(); }

  /// What a crash here would leave, with the same limit as a real one.
  QByteArray written(const LogWriter& writer) const {
    const std::filesystem::path path = platform.folder / "live_report.bin";
    AsyncFile file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), 65536);
    siginfo_t signal{};
    signal.si_signo = SIGSEGV;
    signal.si_code = SEGV_MAPERR;
    ucontext_t context;
    // Fills in the registers as they are at this point, so the report describes this thread as if
    // the signal had stopped it here.
    getcontext(&context);
    writer.write(file, signal, context);
    file.close();
    return QByteArray::fromStdString(test::contentsOf(path));
  }

  CrashReport decoded(const LogWriter& writer) const {
    auto report = CrashReport::fromData(written(writer));
    if (const auto* error = std::get_if<CrashError>(&report)) {
      // Throwing ends the test with the decoder's own message; std::get on the wrong alternative
      // would only say that the access was bad.
      throw std::runtime_error(error->description);
    }
    return std::get<CrashReport>(std::move(report));
  }

  test::TestPlatform platform;
};

TEST_F(LiveReport, KeepsEveryRequiredSectionWhateverTheExceptionHolds) {
  LogWriter writer({"com.talo.velora", "1.0", "5.1"});
  // The reason alone, at 100,000 bytes, exceeds the file's limit of 65,536, and 5,000 symbols of
  // 11 characters add 55,000 more. The signal, threads and images must still be decodable
  // afterwards, so the exception may not use up the room they need.
  writer.setException({"huge", std::string(100'000, 'r'), std::vector<std::string>(5'000, "0 0x1 frame")});
  const CrashReport report = decoded(writer);
  EXPECT_EQ(report.signalInfo.code, u"SEGV_MAPERR"_s);
  EXPECT_TRUE(std::ranges::any_of(report.threads, &CrashReportThreadInfo::crashed));
  EXPECT_FALSE(report.images.empty());
  ASSERT_TRUE(report.exceptionInfo);

  // A report of a caught exception must not colour the next crash.
  writer.clearException();
  EXPECT_FALSE(decoded(writer).exceptionInfo);
}

TEST_F(LiveReport, KeepsTheThrowersFramesFromSystemVersionFourOn) {
  // Version 10.3 is there because a comparison by text or by first digit would place it before 4.
  const struct {
    const char* version;
    bool hasSymbols;
  } cases[] = {{"3.1", false}, {"10.3", true}, {"", true}};
  for (const auto& [version, hasSymbols] : cases) {
    SCOPED_TRACE(version);
    LogWriter writer({"com.talo.velora", "1.0", version});
    writer.setException({"name", "reason", {"0 0x1 frame", "1 0x2 caller"}});
    EXPECT_EQ(decoded(writer).exceptionInfo->stackSymbols,
              hasSymbols ? u"{\n\t0 0x1 frame\n\t1 0x2 caller\n}"_s : QString());
  }
}

TEST_F(LiveReport, GivesReportsOfOneSecondFilesOfTheirOwn) {
  const QByteArray live = written(LogWriter({"com.talo.velora", "1.0", "5.1"}));
  const QString folder = test::toQString(platform.folder.path());
  QStringList paths;
  // The same bytes are stored twice, so whatever a file name takes from the report is equal both
  // times. The second copy must still get a path of its own and leave the first in place.
  for (int copy = 0; copy < 2; ++copy) {
    auto report = PendingCrashReport::reportWithLiveReportData(live);
    ASSERT_TRUE(report && report->cache(folder));
    paths << report->path();
  }
  EXPECT_NE(paths[0], paths[1]);
  EXPECT_TRUE(QFile::exists(paths[0]) && QFile::exists(paths[1]));
}

TEST(AsyncFile, BuffersSmallWritesAndRefusesWhatPassesItsLimit) {
  const test::TemporaryFolder folder;
  const std::filesystem::path path = folder / "file";
  AsyncFile file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), 400);
  // Ten bytes stay in the buffer and the file remains empty. The next 300 push them out, and the
  // file then holds all 310 in the order they were written.
  EXPECT_TRUE(file.write(std::string(10, 'a')));
  EXPECT_EQ(test::contentsOf(path).size(), 0);
  EXPECT_TRUE(file.write(std::string(300, 'b')));
  EXPECT_EQ(test::contentsOf(path).size(), 310);
  // 310 + 100 would pass the limit of 400, so the write is refused as a whole: 90 bytes are still
  // left and not one 'c' reaches the file.
  EXPECT_FALSE(file.write(std::string(100, 'c')));
  EXPECT_EQ(file.bytesLeft(), 90);
  EXPECT_TRUE(file.close());
  EXPECT_EQ(test::contentsOf(path), std::string(10, 'a') + std::string(300, 'b'));
}

#if defined(__x86_64__)
// The stack pointer is set to the first word and the frame pointer to the word at index frame. The
// context holds plain addresses into the caller's array, which has to stay alive during the walk.
ucontext_t contextAt(std::uintptr_t programCounter, std::span<std::uintptr_t> stack, std::size_t frame) {
  ucontext_t context{};
  context.uc_mcontext.gregs[REG_RIP] = static_cast<greg_t>(programCounter);
  context.uc_mcontext.gregs[REG_RSP] = reinterpret_cast<greg_t>(stack.data());
  context.uc_mcontext.gregs[REG_RBP] = reinterpret_cast<greg_t>(&stack[frame]);
  return context;
}

TEST(FrameWalk, EndsWhereTheChainTurnsDownwardsOrOntoItself) {
  const auto inProgram = reinterpret_cast<std::uintptr_t>(&signal_safe::walkStack);
  // Word 4 holds the saved frame pointer and word 5 the return address. The stack grows downwards,
  // so a caller's frame must lie higher: a link to word 2 goes the wrong way, and one to word 4
  // itself would loop for ever. The walk keeps the two addresses it has by then, the program
  // counter and word 5, and reports corruption.
  for (const std::size_t next : {2, 4}) {
    SCOPED_TRACE(next);
    std::array<std::uintptr_t, 8> stack{};
    stack[4] = reinterpret_cast<std::uintptr_t>(&stack[next]);
    stack[5] = inProgram;
    std::array<std::uintptr_t, 16> room;
    const signal_safe::StackWalk walk = signal_safe::walkStack(contextAt(inProgram, stack, 4), room);
    EXPECT_EQ(walk.status, signal_safe::FrameStatus::Corrupted);
    EXPECT_EQ(walk.frames.size(), 2);
  }
}

TEST(FrameWalk, TakesUpTheChainPastALeftoverThatLeadsNowhere) {
  const auto leftover = reinterpret_cast<std::uintptr_t>(&signal_safe::frameStatusText);
  const auto caller = reinterpret_cast<std::uintptr_t>(&signal_safe::walkStack);
  const auto callerOfCaller = caller + 1;
  // Stopped in a library that keeps no frame pointer. Each return address has the frame pointer pushed below it.
  std::array<std::uintptr_t, 10> stack = {0, 0, leftover, 0xdead0, 1, 0, caller, 0, callerOfCaller, 0};
  // Word 2 looks like a return address, and word 1 below it leads to word 3. There the chain
  // breaks, since 0xdead0 is no frame and 1 no code address. The search goes on to word 6, whose
  // link in word 5 leads to word 7 and from there to the return address in word 8.
  stack[1] = reinterpret_cast<std::uintptr_t>(&stack[3]);
  stack[5] = reinterpret_cast<std::uintptr_t>(&stack[7]);
  ucontext_t context = contextAt(0x1000, stack, 0);
  // With no frame pointer there is no chain to follow at first, so the walk has to search upwards
  // from the stack pointer.
  context.uc_mcontext.gregs[REG_RBP] = 0;
  std::array<std::uintptr_t, 16> room;
  const signal_safe::StackWalk walk = signal_safe::walkStack(context, room);
  EXPECT_EQ(std::vector(walk.frames.begin(), walk.frames.end()),
            (std::vector<std::uintptr_t>{0x1000, leftover, caller, callerOfCaller}));
  // This is the ordinary end of a chain: the saved frame pointer in word 7 is 0.
  EXPECT_EQ(walk.status, signal_safe::FrameStatus::NoFrames);
}
#endif

}  // namespace
}  // namespace velora::crash_reporting
