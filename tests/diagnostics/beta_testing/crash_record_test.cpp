#include "diagnostics/beta_testing/crash/crash_record.h"

#include <csignal>
#include <future>

#include <QCoreApplication>
#include <QProcess>

#include "diagnostics/beta_testing/crash/crash_recorder.h"
#include "diagnostics/beta_testing/crash/pack_file.h"
#include "diagnostics/host/run_host.h"
#include "diagnostics/signal_safe/threads.h"
#include "net/json/json.h"
#include "support/standin/test_standin.h"
#include "tools/standin/beta_service.h"

namespace velora::beta_testing {
namespace {

using platform::Value;
using testing::HasSubstr;

// Python's own MessagePack library, which refuses trailing bytes; a key that comes twice is refused too, since a
// record's maps are read by keys.
constexpr auto kDecoder = R"(
import json, msgpack, sys
def pairs(items):
    if len({key for key, _ in items}) != len(items):
        raise ValueError("a key comes twice")
    return dict(items)
record = msgpack.unpackb(sys.stdin.buffer.read(), raw=False, strict_map_key=False, object_pairs_hook=pairs)
json.dump(record, sys.stdout)
)";

/// Decoded by a reader that shares nothing with the writer.
Value decoded(const QByteArray& record) {
  QProcess decoder;
  decoder.start(u"/usr/bin/python3"_s, {u"-c"_s, QString::fromLatin1(kDecoder)});
  decoder.write(record);
  // Python reads to the end of its input, so without this it would never finish, and the wait
  // below has no time limit.
  decoder.closeWriteChannel();
  decoder.waitForFinished(-1);
  EXPECT_EQ(decoder.exitCode(), 0) << decoder.readAllStandardError().toStdString();
  return net::jsonValue(decoder.readAllStandardOutput());
}

class CrashRecord : public testing::Test {
protected:
  // With no actions the host crashes in no way, but its start is enough to send what earlier
  // crashes left in the folder.
  test::HostOutcome runHost(const QStringList& actions = {}) {
    return test::runCrashHost(QStringList{u"beta"_s, test::toQString(folder.path()), standin.server.address()} +
                              actions);
  }

  platform::Array records() { return standin.server.service<standin::BetaService>(u"beta"_s).stored(u"crashes"_s); }

  platform::VirtualRunLoop loop;
  test::TestStandin standin;
  test::TemporaryFolder folder;
};

TEST_F(CrashRecord, IsUploadedFromInsideTheCrash) {
  // Each case gives the action, the signal that must end the host, the cause on record and a
  // function expected in the crashed thread's backtrace. An exception ends in SIGTRAP and records
  // its message; the others record the signal's name.
  const std::tuple<const char*, int, const char*, const char*> cases[] = {
      {"bad-pointer", SIGSEGV, "SIGSEGV", "crashByAccessingBadMemory"},
      {"exception", SIGTRAP, "By request, CrashClient crashed your app!", "crashByThrowingException"},
      {"overflow", SIGSEGV, "SIGSEGV", "crashByRecursingInfinitely"},
      {"allocator", SIGSEGV, "SIGSEGV", "crashByAccessingBadMemory"},
      {"exception-in-allocator", SIGTRAP, "Thrown while the allocator was busy", "throwInsideAllocator"},
  };
  for (const auto& [action, signal, cause, function] : cases) {
    SCOPED_TRACE(action);
    const size_t before = records().size();
    EXPECT_EQ(runHost({QString::fromLatin1(action)}).signal, signal);
    ASSERT_EQ(records().size(), before + 1);
    // 0xa4 is MessagePack's head for a string of four bytes, so after the upload the file holds
    // just this mark and no record.
    EXPECT_EQ(test::contentsOf(folder / "Caches/BetaClient/backtrace.mpack"), "\xa4sent");

    const Value record = decoded(records().back().toData());
    const Value& crash = record[u"events"_s].at(0);
    const Value& threads = crash[u"stacktrace"_s];
    EXPECT_EQ(record[u"bundle_info"_s][u"team_token"_s], Value("team"));
    // The device's facts are all text there, a number in decimal and a missing one as its description.
    EXPECT_EQ(record[u"device_info"_s][u"carrier"_s], Value("<null>"));
    EXPECT_THAT(record[u"device_info"_s][u"time_zone_offset"_s].toText().toStdString(),
                testing::MatchesRegex("-?[0-9]+"));
    EXPECT_EQ(record[u"events"_s].at(1)[u"session_id"_s].toText().size(), 36);
    // The text under crashtype is itself the key of the cause: for "exception" the cause is read
    // from crash["exception"]. The primary thread is found the same way below.
    EXPECT_EQ(crash[crash[u"crashtype"_s].toText()], Value(cause));
    EXPECT_THAT(testing::PrintToString(threads[threads[u"primary_thread"_s].toText()]), HasSubstr(function));
    EXPECT_THAT(testing::PrintToString(threads), HasSubstr("idleWorker"));
    EXPECT_THAT(testing::PrintToString(crash[u"image_list"_s]), HasSubstr("libc.so"));
    // Comparing the two answers checks both ways: the value is zero for an exception and not zero
    // for a signal.
    EXPECT_EQ(crash[u"register_state"_s][u"fsr"_s].toInt64() == 0, crash[u"crashtype"_s] == Value("exception"));
  }
}

TEST_F(CrashRecord, WaitsForTheNextStartWhileTheServiceFails) {
  standin.server.faults().add("/beta/1.0/sessions.json", standin::Fault::Refuse);
  for (int crash = 0; crash < 2; ++crash) {
    const test::HostOutcome outcome = runHost({u"bus"_s});
    EXPECT_EQ(outcome.signal, SIGBUS);
    EXPECT_EQ(outcome.output, "earlier handler");
  }
  standin.server.faults().clear();
  runHost();
  // Counted after the start that sent both records, so the difference belongs to the next start
  // alone, which must not send them again.
  const size_t requests = standin.server.received().size();
  EXPECT_EQ(records().size(), 2);
  runHost();
  EXPECT_EQ(standin.server.received().size() - requests, 2) << "only the handshake and the new session";
}

TEST_F(CrashRecord, IsSentAgainAtOnceWhenItsFirstUploadFails) {
  // The fault lasts for one request: of the two counted below, the first fails and the second
  // stores the record.
  standin.server.faults().add("/beta/1.0/sessions.json", standin::Fault::ServerError, 1);
  // A map of one pair (0x81), a string of four bytes and one of five (0xa5). The literal is split
  // because the c of "crash" is a hex digit and would join the escape before it.
  folder.write("backtrace.mpack",
               "\x81\xa4type\xa5"
               "crash");
  ASSERT_TRUE(installCrashHandlers(folder.path()));
  const QUrl service(standin.server.address());
  auto sending =
      std::async(std::launch::async, prepareUploadAndSendOldCrashReports, folder.path().string(),
                 CrashUploadAddress{"velora.invalid", service.host().toStdString(), std::to_string(service.port())});
  // The stand-in answers on this thread.
  while (sending.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    QCoreApplication::processEvents();
  }
  uninstallCrashHandlers();
  EXPECT_EQ(standin.server.received("/beta/1.0/sessions.json").size(), 2);
  EXPECT_EQ(records().size(), 1);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(CrashRecord, HoldsAValueForEveryKeyWhenNoSessionWasStarted) {
  signal_safe::prepareThreadParking();
  ucontext_t context{};
  getcontext(&context);
  {
    // The inner scope ends the PackFile's life before the file is read back.
    PackFile record = PackFile::create((folder / "backtrace.mpack").c_str());
    writeCrashRecord(record, RecordFolder(folder.path().native()), {Crash::Type::Signal, "SIGSEGV", context, {}});
  }
  const Value record = decoded(QByteArray::fromStdString(test::contentsOf(folder / "backtrace.mpack")));
  EXPECT_EQ(record[u"sdk_version"_s], Value(""));
  EXPECT_EQ(record[u"device_info"_s], Value(platform::Dictionary()));
  EXPECT_EQ(record[u"events"_s].at(1)[u"session_id"_s], Value(""));
  EXPECT_EQ(record[u"events"_s].at(0)[u"signal"_s], Value("SIGSEGV"));
}

TEST(PackFile, ReadsOnlyAWholeValueThatFits) {
  const test::TemporaryFolder folder;
  std::array<char, 16> room;
  const auto rawIn = [&](std::string_view bytes) {
    return PackFile::open(folder.write("file", bytes).c_str()).unpackRaw(room);
  };
  PackFile::create((folder / "long").c_str()).packRaw("sixteen letters!");
  const std::string packed = test::contentsOf(folder / "long");
  // 0xda heads a string with a two-byte length, here 0x0010 or 16, so the file has 1 + 2 + 16 = 19
  // bytes. Cut to 18, it promises a letter that is not there. The text just fills the room of 16;
  // the next one, headed 0xb1 for 17 bytes, does not fit.
  EXPECT_EQ(packed, std::string("\xda\0\x10sixteen letters!", 19));
  EXPECT_EQ(rawIn(packed), "sixteen letters!");
  EXPECT_EQ(rawIn(packed.substr(0, 18)), std::nullopt);
  EXPECT_EQ(rawIn("\xb1seventeen letters"), std::nullopt);
  EXPECT_EQ(PackFile::open(folder.write("file", "\xce\1\2").c_str()).unpackUint32(), std::nullopt);
  // Writes to /dev/full fail for lack of space, and the result must tell of it.
  EXPECT_FALSE(PackFile::create("/dev/full").packUint32(5));
}

}  // namespace
}  // namespace velora::beta_testing
