#include <csignal>

#include <QProcess>

#include <sys/stat.h>

#include "diagnostics/crash_reporting/crash_report.h"
#include "diagnostics/host/run_host.h"
#include "support/paths.h"
#include "support/standin/test_standin.h"
#include "tools/standin/crash_service.h"

namespace velora::crash_reporting {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

#if defined(__SANITIZE_THREAD__)
// ThreadSanitizer keeps a call stack of its own for each thread, which a runaway recursion fills long before the
// thread's stack: the fault comes inside its runtime, its signal wrapper faults again, and no handler of ours runs.
constexpr bool kRecursionReachesTheHandler = false;
#else
constexpr bool kRecursionReachesTheHandler = true;
#endif

class RealCrash : public testing::Test {
protected:
  /// Answers the signal that ended the host, or 0.
  int runHost(const QStringList& actions = {}) {
    const test::HostOutcome outcome =
        test::runCrashHost(QStringList{u"crash"_s, test::toQString(folder.path()), standin.server.address()} + actions);
    // Each run overwrites this, so it has to be checked before the host runs again.
    output = outcome.output;
    return outcome.signal;
  }

  QByteArrayList reports() { return standin.server.service<standin::CrashService>(u"crash"_s).reports(); }
  std::string liveReport() const {
    return test::contentsOf(folder / "Caches/CrashCapture/com.talo.velora/live_report.bin");
  }

  platform::VirtualRunLoop loop;
  test::TestStandin standin;
  test::TemporaryFolder folder;
  QByteArray output;
};

TEST_F(RealCrash, DiesByItsSignalAndReportsAtTheNextStart) {
  // Each case names the action, the signal that must end the host and a pattern for the report.
  // The overflow must be found on a thread other than 0, and frame 127, the 128th counting from 0,
  // must still lie in the recursion.
  const std::tuple<const char*, int, const char*> cases[] = {
      {"bad-pointer", SIGSEGV,
       "SEGV_MAPERR at 0x1\n.*Thread 0 Crashed:\n0   crash_host +0x[0-9a-f]+ "
       "[a-z_:]+CrashTest::crashByAccessingBadMemory"},
      {"abort", SIGABRT, "SIGABRT.*Thread 0 Crashed:.* giveUp\\(\\) \\+ "},
      {"exception", SIGTRAP,
       "'std::logic_error', reason: 'By request, CrashClient crashed your app!'.*crashByThrowingException"},
      {"overflow", SIGSEGV,
       "Thread [1-9] Crashed:.*\n127 crash_host +0x[0-9a-f]+ [a-z_:]+CrashTest::crashByRecursingInfinitely"},
      {"allocator", SIGSEGV, "Thread 0 Crashed:.*crashByAccessingBadMemory"},
  };
  for (const auto& [action, signal, pattern] : cases) {
    if (std::string_view(action) == "overflow" && !kRecursionReachesTheHandler) {
      continue;
    }
    SCOPED_TRACE(action);
    const qsizetype before = reports().size();
    EXPECT_EQ(runHost({QString::fromLatin1(action)}), signal);
    // This start has no action: it sends the report of the run before and must end without a
    // signal. The count may rise by exactly one, so the report is neither lost nor sent twice.
    EXPECT_EQ(runHost(), 0);
    ASSERT_EQ(reports().size(), before + 1);
    EXPECT_THAT(reports().last().toStdString(),
                AllOf(ContainsRegex(pattern), ContainsRegex("idleWorker.*Thread .*idleWorker")));
  }
  // These attributes must outlive the crash, because the upload is made by a later process than
  // the one that crashed.
  const standin::Request upload = standin.server.received("/crash/reports").back();
  EXPECT_EQ(upload.parameter(u"crash[custom_attributes][a]"_s), u"1"_s);
  EXPECT_EQ(upload.parameter(u"crash[app_attributes][user]"_s), u"runner"_s);
}

TEST_F(RealCrash, ANonFatalReportLeavesTheHandlersArmedAndClean) {
  // A caught exception goes at once: a prompt would stop this host, which has no screen.
  standin::CrashService& service = standin.server.service<standin::CrashService>(u"crash"_s);
  service.settings[u"enable_interactive_prompt"_s] = true;
  service.settings[u"cache_duration"_s] = 0;
  EXPECT_EQ(runHost({u"non-fatal"_s, u"non-fatal"_s, u"bus"_s}), SIGBUS);
  EXPECT_EQ(output, "earlier handler");
  // Two and not three: the caught exceptions were sent while the host ran, and the bus error waits
  // on disk for the next start.
  EXPECT_EQ(reports().size(), 2);
  // With the prompt still on, the next start would ask before sending. The cache duration of 0 set
  // above makes it fetch this change.
  service.settings.erase(u"enable_interactive_prompt"_s);
  runHost();
  ASSERT_EQ(reports().size(), 3);
  EXPECT_THAT(reports()[1].toStdString(), HasSubstr("reason: 'handled'"));
  EXPECT_THAT(reports()[2].toStdString(), AllOf(HasSubstr("SIGBUS"), Not(HasSubstr("handled"))));
}

TEST_F(RealCrash, TheLiveReportIsAProtocolBufferAndNoCutOfItDecodes) {
  // The host inherits this mask, which would cut folders created with 0755 down to 0700. The
  // permissions must come out as 0755 all the same. The mask belongs to the whole process, so it
  // is put back right after the run.
  const mode_t umaskBefore = umask(077);
  runHost({u"bad-pointer"_s});
  umask(umaskBefore);
  for (const char* folderName :
       {"Caches/CrashCapture/com.talo.velora", "Caches/CrashCapture/com.talo.velora/queued_reports"}) {
    EXPECT_EQ(std::filesystem::status(folder / folderName).permissions(), std::filesystem::perms(0755)) << folderName;
  }
  const QByteArray report = QByteArray::fromStdString(liveReport());
  QProcess protoc;
  protoc.setWorkingDirectory(test::toQString(test::sourcePath("src/diagnostics/crash_reporting")));
  protoc.startCommand(u"protoc --decode=livereport.CrashReport live_report.proto"_s);
  // The eight bytes of header are not part of the message, and protoc would fail on them.
  protoc.write(report.mid(8));
  // protoc reads to the end of its input, so it would not finish while the channel stayed open.
  protoc.closeWriteChannel();
  ASSERT_TRUE(protoc.waitForFinished());
  EXPECT_THAT(protoc.readAllStandardOutput().toStdString(),
              AllOf(HasSubstr("operating_system: LINUX"), HasSubstr("SEGV_MAPERR")));

  // A protobuf message cut between two fields is still well formed, so at those lengths the
  // refusal has to come from a required section that is missing. That includes the cut just before
  // the last field, so a report can't end with an optional one.
  for (qsizetype length = 0; length < report.size(); ++length) {
    ASSERT_TRUE(std::holds_alternative<CrashError>(CrashReport::fromData(report.left(length)))) << length;
  }
}

}  // namespace
}  // namespace velora::crash_reporting
