#include "diagnostics/crash_reporting/crash_client.h"

#include "diagnostics/crash_reporting/crash_event.h"
#include "diagnostics/crash_reporting/crash_report_text.h"
#include "diagnostics/crash_reporting/crash_test.h"
#include "platform/files.h"
#include "platform/hardware/hardware_services.h"
#include "platform/property_list.h"
#include "support/standin/test_standin.h"
#include "support/ui/test_window.h"
#include "tools/standin/crash_service.h"

namespace velora::crash_reporting {
namespace {

using platform::Dictionary;
using testing::HasSubstr;

class Client : protected test::TestStandin, public test::WindowTest {
protected:
  Client() : WindowTest(options()) { showBlank(); }

  /// As at a launch with one report waiting.
  void startWithReport(const Dictionary& attributes = {}) {
    // emplace() destroys the previous client before it builds the next, so a second call within a
    // test acts as a restart. It has to come first, because reportPath() asks the client for its
    // directory.
    client.emplace();
    platform::writeFileAtomically(reportPath(u"crash"_s), "the log");
    platform::writePropertyList(reportPath(u"attributes"_s), attributes);
    CrashClient::startWithAPIKey(u"secret-key"_s);
    wait(2);
  }

  QString reportPath(const QString& extension) const {
    return client->dataDirectory() + u"/reports/Velora-1."_s + extension;
  }
  // Either half counts, so expecting false demands that both files are gone.
  bool isWaiting() const { return QFile::exists(reportPath(u"crash"_s)) || QFile::exists(reportPath(u"attributes"_s)); }

  // This refers into the server itself, so a setting changed here shapes the reply to the next
  // start.
  standin::CrashService& service = server.service<standin::CrashService>(u"crash"_s);
  platform::HardwareServices hardware{platform.options()};
  net::HTTPClient http;
  // Declared last and so destroyed first, while the HTTP client and the hardware services still
  // exist.
  std::optional<CrashClient> client;
};

TEST_F(Client, KeepsAReportUntilTheServiceHasTakenIt) {
  // The fault is spent on one request: the first launch's upload fails and the second launch's
  // goes through.
  server.faults().add("/crash/reports", standin::Fault::ServerError, 1);
  // Debug mode is on for the launch whose log is searched below, since the key must stay out of
  // the log even then.
  setDebugMode(true);
  startWithReport();
  setDebugMode(false);
  EXPECT_TRUE(isWaiting());
  EXPECT_THAT(test::contentsOf(platform.folder / "Library/velora.log"), testing::Not(HasSubstr("secret-key")));

  // The name holds a quote and a line break, and the value imitates a boundary line followed by a
  // part of its own. If either reached the form unescaped, the key list below would change, for
  // instance by a "forged" key. The nested dictionary becomes one bracketed key per leaf, and
  // 1.23e10 has to be sent as plain digits, not with an exponent.
  startWithReport(
      {{u"a\"\r\nb"_s,
        "\r\n--m4xk7t2wzr9hbq5dnc8vje3ypf6gas1lu\r\nContent-Disposition: form-data; name=\"forged\"\r\n\r\n"},
       {u"crash"_s, Dictionary{{u"custom_attributes"_s, Dictionary{{u"size"_s, 1.23e10}}}}}});
  EXPECT_FALSE(isWaiting());
  EXPECT_EQ(service.reports(), QByteArrayList{"the log"});
  const standin::Request upload = server.received().back();
  EXPECT_EQ(upload.form().keys(),
            QStringList({u"a%22%0D%0Ab"_s, u"crash[custom_attributes][size]"_s, u"crash[report]"_s}));
  EXPECT_EQ(upload.parameter(u"crash[custom_attributes][size]"_s), u"12300000000"_s);

  // The token is stored in the user defaults before the start, and the upload of that start must
  // carry it as a header.
  platform::UserDefaults::standard().set(kDeveloperToken, "another token");
  startWithReport();
  EXPECT_EQ(server.received().back().header("X-CRASHCLIENT-DEVELOPER-TOKEN"), "another token");
}

TEST_F(Client, AsksTheUserUntilToldAlwaysToSend) {
  for (const char* key : {"enable_interactive_prompt", "prompt_show_cancel_button", "prompt_show_always_send_button"}) {
    service.settings[QString::fromLatin1(key)] = true;
  }
  startWithReport();
  EXPECT_TRUE(shows(u"Send Crash Report?"_s));
  tap(u"Don't Send"_s);
  // Declining deletes the report; it isn't kept for another launch to ask about.
  EXPECT_FALSE(isWaiting());
  startWithReport();
  tap(u"Always Send"_s);
  // Nothing is tapped after this start. The earlier choice is remembered, so the total of two is
  // one report sent by the tap and one sent without asking.
  startWithReport();
  EXPECT_EQ(service.reports().size(), 2);
}

TEST_F(Client, RefusesForeignSettingsAndFallsBackOnExpiredOnes) {
  for (const Dictionary& flaw : {Dictionary{{u"error"_s, "no such key"}}, Dictionary{{u"identifier"_s, "other"}}}) {
    service.replyOverrides = flaw;
    startWithReport();
    EXPECT_FALSE(client->settings().isLoaded());
  }
  service.replyOverrides.clear();
  startWithReport();
  startWithReport();
  // The two refused replies and the first good one make three requests. The second good start adds
  // none, because it uses the settings cached by the one before.
  EXPECT_EQ(server.received("/crash/api").size(), 3);

  // After an hour the cached copy has expired, so the client asks a fourth time and gets garbage.
  // It then falls back on the expired copy, which is why a third report still goes out after the
  // two from the good starts above.
  client.reset();
  platform.loop.advance(3600);
  server.faults().add("/crash/api", standin::Fault::Garbage);
  startWithReport();
  EXPECT_EQ(server.received("/crash/api").size(), 4);
  EXPECT_EQ(service.reports().size(), 3);
}

// Each of the six starts must ask the service again and still send its report: two with the status
// "new", two with a cache duration of 0 and two whose settings carry an error. Reusing a cached
// copy even once would bring the request count below six.
TEST_F(Client, CachesOnlySettingsThatAreMeantToLast) {
  service.replyOverrides = {{u"status"_s, "new"}};
  startWithReport();
  startWithReport();
  service.replyOverrides.clear();
  service.settings[u"cache_duration"_s] = 0;
  startWithReport();
  startWithReport();
  // A copy that carries an error is taken once, when it comes, and never from the cache.
  service.settings = {{u"collect_crash_reports"_s, true}, {u"cache_duration"_s, 3600}, {u"error"_s, "revoked"}};
  startWithReport();
  startWithReport();
  EXPECT_EQ(server.received("/crash/api").size(), 6);
  EXPECT_EQ(service.reports().size(), 6);
}

TEST_F(Client, LeavesTheReportsWhereTheAddressIsNone) {
  // With caching on, the second pass could go on using the address fetched in the first.
  service.settings[u"cache_duration"_s] = 0;
  for (const char* address : {"", "no address"}) {
    SCOPED_TRACE(address);
    service.settings[u"crash_submission_url"_s] = address;
    startWithReport();
    EXPECT_TRUE(isWaiting());
  }
  EXPECT_TRUE(server.received("/crash/reports").empty());
}

TEST_F(Client, EventsGuardTheirInternalKeys) {
  client.emplace();
  CrashEvent event(u"lap"_s);
  EXPECT_EQ(event.attributeForKey(u"_happened_at"_s), platform::Value("2012-05-01 09:00:00 +0000"));
  EXPECT_FALSE(event.attributeForKey(u"event"_s)[u"device_attributes"_s].contains(u"udid"_s));
  // A key with a leading underscore, like _happened_at above, is kept for the event itself, so
  // adding one from outside throws.
  EXPECT_THROW(event.addAttribute(1, u"_x"_s), CrashClientRuntimeException);

  // 7 is none of the known crash types. The call must return and leave a line in the log.
  CrashTest().crashWithCrashTestOfType(static_cast<CrashTest::Type>(7));
  EXPECT_THAT(test::contentsOf(platform.folder / "Library/velora.log"),
              HasSubstr("The application did not crash: unknown crash type \"7\"."));
}

TEST(CrashReportText, LaysOutAReportFromAnotherMachine) {
  const CrashReport report{.systemInfo = {1, 2, u"5.1"_s, {}, u"9B176"_s},
                           .applicationInfo = {u"app"_s, u"1"_s},
                           .signalInfo = {u"SIGBUS"_s, u"#9"_s, 16},
                           .threads = {{3, true, {0x2004, 0x2100}, {{u"r0"_s, 255}}}},
                           .images = {{0x2000, 0x100, u"/bin/app"_s}, {0x1000, 0x10, u"/lib/c"_s, u"ab"_s}}};
  EXPECT_EQ(
      stringValueForCrashReport(report, u"G"_s).toStdString(),
      "Generator:       G\nProcess:         ??? [???]\nPath:            ???\nIdentifier:      app\n"
      "Version:         1\nCode Type:       ARM\nParent Process:  ??? [???]\n\nDate/Time:       ???\n"
      "OS Version:      iOS 5.1 (9B176)\nReport Version:  103\n\n"
      "Exception Type:  SIGBUS\nException Codes: #9 at 0x10\nCrashed Thread:  3\n\n"
      "Thread 3 Crashed:\n0   app                                 0x00002004 0x2000 + 4\n1   ???0x00002100 0x0 + 0\n\n"
      "Thread 3 crashed with ARM Thread State:\n    r0:\t0x000000ff \n\nBinary Images:\n"
      "0x1000 - 0x1010  c ??? (?\?\?) <ab> /lib/c\n0x2000 - 0x2100  app ??? (?\?\?) <?\?\?> /bin/app\n");
}

// The decoder keeps a number that the schema does not name; reading it as the enum was undefined.
TEST(CrashReport, KeepsAnArchitectureThatTheSchemaDoesNotName) {
  const QByteArray message = QByteArray::fromHex(
      "0a0b080312013618632000"  // the system, whose architecture is 99
      "2a0012060a01611201311a04080018002206080010001a00320e0a07534947534547561201301800");
  // Eight bytes of header come before the message: seven letters and one version byte.
  const auto decoded = CrashReport::fromData(QByteArray("liverpt\x01") + message);
  ASSERT_TRUE(std::holds_alternative<CrashReport>(decoded));
  const auto& report = std::get<CrashReport>(decoded);
  EXPECT_EQ(report.systemInfo.architecture, 99);
  EXPECT_THAT(stringValueForCrashReport(report, u"G"_s).toStdString(), HasSubstr("Code Type:       Unknown (99)"));
}

}  // namespace
}  // namespace velora::crash_reporting
