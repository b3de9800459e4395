#include <cstdint>
#include <fstream>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "diagnostics/beta_testing/base64.h"
#include "diagnostics/beta_testing/beta_client.h"
#include "diagnostics/beta_testing/crash/crash_recorder.h"
#include "diagnostics/beta_testing/environment.h"
#include "diagnostics/beta_testing/network/beta_reachability.h"
#include "diagnostics/beta_testing/stored_json.h"
#include "platform/files.h"
#include "platform/hardware/hardware_services.h"
#include "platform/log_history.h"
#include "support/standin/test_standin.h"
#include "support/ui/test_window.h"
#include "tools/standin/beta_service.h"

namespace velora::beta_testing {
namespace {

using platform::Array;
using platform::Dictionary;
using platform::Value;
using testing::ElementsAre;

/// A server of the test's own, which answers one request with `head` and then up to `bodyBytes` of body as fast as they
/// are taken, for ten seconds at most.
class StreamingPeer {
public:
  StreamingPeer(std::string head, std::size_t bodyBytes) : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // Port 0 lets the kernel choose a free port. getsockname then reads it back for the URL, so it
    // has to follow bind.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof address;
    const bool isListening = bind(listener_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                             listen(listener_, 1) == 0 &&
                             getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    EXPECT_TRUE(isListening);
    url = u"http://127.0.0.1:%1/body"_s.arg(ntohs(address.sin_port));
    // Started last, because serve() uses the listener. From here on a client can connect at once,
    // as the socket already listens. The head is moved into the thread, which outlives the
    // constructor's parameters.
    thread_ = std::thread([this, head = std::move(head), bodyBytes] { serve(head, bodyBytes); });
  }

  ~StreamingPeer() {
    // The thread may still be using the listener, so it has to end before the socket is closed.
    // The time-outs in serve() keep this from waiting for ever on a client that never comes or
    // stops reading.
    thread_.join();
    close(listener_);
  }

  QString url;
  // Written by the peer's thread while the test's thread reads it, hence atomic.
  std::atomic<std::size_t> sent = 0;

private:
  void serve(const std::string& head, std::size_t bodyBytes) {
    pollfd waiting{.fd = listener_, .events = POLLIN, .revents = 0};
    if (poll(&waiting, 1, 10'000) != 1) {
      return;
    }
    const int peer = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    const timeval timeOut{10, 0};
    setsockopt(peer, SOL_SOCKET, SO_SNDTIMEO, &timeOut, sizeof timeOut);
    setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &timeOut, sizeof timeOut);
    std::string request(4096, '\0');
    // The request is taken but not looked at. Linux resets a connection that is closed with unread
    // input, which could cost the client the end of the body.
    std::ignore = recv(peer, request.data(), request.size(), 0);
    const std::string chunk(64 * 1024, ' ');
    // A client that has reached its limit hangs up in the middle of the body. MSG_NOSIGNAL turns
    // that into a failed send; otherwise SIGPIPE would end the whole test program.
    bool isTaken = send(peer, head.data(), head.size(), MSG_NOSIGNAL) > 0;
    while (isTaken && sent < bodyBytes) {
      // The last chunk is cut to what is left, so the body never exceeds bodyBytes. A send may
      // also take less than it was offered, and only what it took is counted.
      const ssize_t length = send(peer, chunk.data(), std::min(chunk.size(), bodyBytes - sent), MSG_NOSIGNAL);
      isTaken = length > 0;
      // A failed send returns -1, which must not be taken off the count.
      sent += std::max<ssize_t>(length, 0);
    }
    close(peer);
  }

  int listener_;
  std::thread thread_;
};

/// Takes every byte, and notes how far the peer had got when the first came.
class CountingStream : public QIODevice {
public:
  explicit CountingStream(const StreamingPeer& peer) : peer_(peer) {}

  std::size_t taken = 0;
  std::optional<std::size_t> sentAtFirstByte;

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64 length) override {
    // Keeps the value of the first write: on later ones value_or gives back what is already there.
    sentAtFirstByte = sentAtFirstByte.value_or(peer_.sent);
    taken += length;
    return length;
  }

private:
  const StreamingPeer& peer_;
};

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps what is freed aside for a while, so all that has passed through memory stays resident.
constexpr bool kResidentMemoryTellsWhatIsHeld = false;
#else
constexpr bool kResidentMemoryTellsWhatIsHeld = true;
#endif

// The field is given with its colon, as in "VmRSS:". The number parser skips the blanks after it
// and stops before the unit, so "VmRSS:   5120 kB" gives 5120. Without such a line the answer is
// 0.
std::size_t residentKilobytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) {
      return std::stoul(line.substr(field.size()));
    }
  }
  return 0;
}

class Session : protected test::TestStandin, public test::WindowTest {
protected:
  Session() : WindowTest(options()) { showBlank(u"Host"_s); }
  // Crash handlers belong to the process and not to the fixture, so any left in place would still
  // be there for the next test.
  ~Session() override { uninstallCrashHandlers(); }

  // emplace() destroys the client of an earlier launch before it builds the new one. The wait
  // gives the handshake and the first events time to reach the service.
  void launch() {
    client.emplace();
    client->startWithTeamToken(u"team"_s);
    wait(1);
  }

  void pass(const char* checkpoint) {
    client->passCheckpoint(QString::fromLatin1(checkpoint));
    wait(1);
  }

  // Gives one text for each stored item, in order. An item without the member gives an empty text,
  // so positions still match those in the service.
  std::vector<std::string> stored(const QString& kind, const QString& member) const {
    std::vector<std::string> texts;
    for (const Value& item : service.stored(kind)) {
      texts.push_back(item[member].toText().toStdString());
    }
    return texts;
  }

  // The offer is part of the handshake reply, so a client hears of it when it starts, and so does
  // each later one until the reply is changed.
  void offerUpgrade(const QString& notes) {
    service.handshakeReply.insert({{u"title"_s, "Velora"},
                                   {u"version"_s, "1.1"},
                                   {u"release_notes"_s, notes},
                                   {u"plist_url"_s, "https://builds.example/velora.plist"},
                                   {u"icon_url"_s, server.address() + u"/tiles/1/1/1.png"_s},
                                   {u"release_date"_s, "2 May 2012"},
                                   {u"company_name"_s, "Talo"},
                                   {u"size"_s, "12 MB"},
                                   {u"built_for"_s, "Phones"}});
  }

  standin::BetaService& service = server.service<standin::BetaService>(u"beta"_s);
  platform::HardwareServices hardware{platform.options()};
  net::HTTPClient http;
  // Declared last and so destroyed first, while the members above still exist.
  std::optional<BetaClient> client;
};

TEST_F(Session, ReportsEachSessionOnceAndOutlastsAFailingService) {
  launch();
  server.faults().add("/beta", standin::Fault::ServerError);
  BetaSessionController::shared().checkpointHit(u"odd\uFFFF"_s,
                                                Dictionary{{u"when"_s, platform.loop.now()}, {u"nan"_s, NAN}});
  BetaSessionController::shared().error({});
  wait(1);
  server.faults().clear();
  launch();
  for (const QString& event : {u"background"_s, u"foreground"_s}) {
    platform::HardwareServices::fireEvent(event);
    wait(1);
  }
  // The checkpoint was hit while the service failed and arrives after the second launch, despite
  // its odd character and the NaN. The empty error leaves no event. The background then ends the
  // second session and the foreground starts a third.
  EXPECT_THAT(stored(u"events"_s, u"type"_s),
              ElementsAre("session_start", "checkpoint", "session_start", "session_end", "session_start"));
  EXPECT_EQ(service.stored(u"events"_s)[1][u"parameters"_s][u"when"_s], Value(1335862801));
  // Events that were delivered have left the queue on disk, so a later launch has nothing to send
  // twice.
  EXPECT_EQ(readJsonFile(u"BetaEventLog.json"_s)[u"events"_s], Value(Array()));
}

TEST_F(Session, EscapesNonASCIIOnlyInTheQueues) {
  client.emplace();
  // Added before the start, so that the start's own request to tokens.json already carries it.
  client->addCustomEnvironmentInformation(u"Café"_s, u"place"_s);
  client->startWithTeamToken(u"team"_s);
  wait(1);
  BetaSessionController::shared().respondToQuestion(u"7"_s, u"Très bien"_s, u"start"_s);
  wait(1);
  const auto lastBody = [&](const char* path) { return server.received(path).back().body.toStdString(); };
  const auto file = [](const char16_t* name) {
    return platform::readFile(cachePath(QString::fromUtf16(name))).value_or("").toStdString();
  };
  const std::pair<std::string, const char*> cases[] = {
      {lastBody("/beta/1.0/tokens.json"), "\"Café\""},
      {file(u"BetaAnswersManifest.json"), "\"Très bien\""},
      {lastBody("/beta/1.0/sessions.json"), "\"Caf\\u00e9\""},
      {lastBody("/beta/1.0/answers.json"), "\"Tr\\u00e8s bien\""},
      {file(u"BetaEventLog.json"), "\"Caf\\u00e9\""},
      {file(u"BetaAnswers.json"), "\"Caf\\u00e9\""},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_THAT(text, testing::HasSubstr(expected));
  }
}

TEST_F(Session, TellsNothingMoreOfASessionThatACrashHasEnded) {
  launch();
  BetaSessionController::shared().crash({{u"reason"_s, "Out of memory"}});
  wait(1);
  // The crash has already brought a session_end with it, so this call must not add a second and
  // leaves only a line in the log.
  BetaSessionController::shared().endSession();
  wait(1);
  EXPECT_EQ(platform::logHistory().back().message,
            u"BetaClient: Communication with BetaClient is currently disabled, check earlier in your log for details");
  EXPECT_THAT(stored(u"events"_s, u"type"_s), ElementsAre("session_start", "crash", "session_end"));
}

TEST_F(Session, TakesWhereCompletionsRunAndTellsOfAnyOtherOption) {
  client.emplace();
  client->setOptions({{u"completeNetworkRequestOnMainThread"_s, true}});
  EXPECT_TRUE(BetaSessionController::performNetworkCompletionsOnMainThread());
  // Asked from another thread, since on the main thread an answer of "the calling thread" would
  // look just the same.
  std::thread([] {
    EXPECT_EQ(BetaSessionController::threadForFinishingNetworkCommands(), QCoreApplication::instance()->thread());
  }).join();
  // The unknown key is only logged; the known one beside it still takes effect.
  client->setOptions({{u"completeNetworkRequestOnMainThread"_s, false}, {u"colour"_s, true}});
  EXPECT_FALSE(BetaSessionController::performNetworkCompletionsOnMainThread());
  QThread* worker = nullptr;
  std::thread([&] { worker = BetaSessionController::threadForFinishingNetworkCommands(); }).join();
  EXPECT_NE(worker, QCoreApplication::instance()->thread());
  EXPECT_EQ(platform::logHistory().back().message, u"BetaClient: The key colour is not a valid option");
}

TEST_F(Session, StartingAgainHearsEachTurnOfTheLifeCycleOnce) {
  launch();
  const auto fire = [&](const QString& event) {
    platform::HardwareServices::fireEvent(event);
    wait(1);
  };
  fire(u"background"_s);
  // Starting a second time must not listen a second time, or every later event would be reported
  // twice. This start and the foreground after it bring one session_start between them.
  client->startWithTeamToken(u"team"_s);
  for (const QString& event : {u"foreground"_s, u"background"_s, u"foreground"_s}) {
    fire(event);
  }
  EXPECT_THAT(stored(u"events"_s, u"type"_s),
              ElementsAre("session_start", "session_end", "session_start", "session_end", "session_start"));
}

TEST_F(Session, SendsAQueueFromTheLastLaunchDespiteABadCharacter) {
  // Written before the launch, as if an earlier run had left it. The bad byte arrives as U+FFFD,
  // and the empty text after it belongs to the new session's start, which has no feedback.
  ASSERT_TRUE(platform::writeFileAtomically(
      cachePath(u"BetaEventLog.json"_s), "{\"events\": [{\"type\": \"feedback\", \"feedback_text\": \"Caf\xff\"}]}"));
  launch();
  EXPECT_THAT(stored(u"events"_s, u"feedback_text"_s), ElementsAre("Caf\uFFFD", ""));
}

TEST_F(Session, SendsOnlyWhatTheHandshakeAllows) {
  service.handshakeReply[u"valid"_s] = false;
  launch();
  pass("refused");
  // This replaces the whole reply and leaves nothing but the permission to run. A session is then
  // reported but a checkpoint is not, so the two launches leave one session_start.
  service.handshakeReply = {{u"valid"_s, true}};
  launch();
  pass("unwanted");
  EXPECT_THAT(stored(u"events"_s, u"type"_s), ElementsAre("session_start"));
}

TEST_F(Session, AsksQuestionsAndRemembersTheAnswers) {
  // The questions are grouped under the names of checkpoints, and passing a checkpoint asks those
  // of its group.
  service.handshakeReply[u"questions"_s] = decodeJson(R"({
      "start": [{"type": "multiple_choice", "question_id": 7, "prompt": "How easy was it to start a run?",
                 "possible_answers": ["Easy", "I had to look for the button for a while before I found it", "Hard"]}],
      "end": [{"type": "long_answer", "question_id": 8, "prompt": "What would you change? Think of the voice, the maps, )"
                                                      R"(the music and the history, and tell us what you missed, what )"
                                                      R"(got in your way and what you would take away, however small. )"
                                                      R"(Whatever you write goes to the team as it stands."}],
      "odd": [{"type": "yes_no", "question_id": 9}, {"type": "riddle"}]})");
  launch();
  // One of these questions has no prompt, the other neither a prompt nor an id, and the host's
  // screen has to stay in view.
  pass("odd");
  EXPECT_TRUE(shows(u"Host"_s));

  pass("start");
  tap(u"Submit Answer"_s);
  EXPECT_TRUE(shows(u"Can not submit empty feedback"_s));
  tap(u"OK"_s);
  // The later choice replaces the earlier one, so "Hard" is the only answer stored.
  tap(u"Easy"_s);
  tap(u"Hard"_s);
  shot(u"beta-choice"_s);
  tap(u"Submit Answer"_s);

  pass("end");
  tap(u"Your answer"_s);
  type(u"A louder voice"_s);
  tap(u"Done"_s);
  shot(u"beta-long-answer"_s);
  tap(u"Submit Answer"_s);
  EXPECT_THAT(stored(u"answers"_s, u"answer"_s), ElementsAre("Hard", "A louder voice"));

  // The answer was given in the launch before, so finding it on the screen shows that it was kept.
  launch();
  pass("end");
  EXPECT_TRUE(shows(u"A louder voice"_s));
  tap(u"Skip"_s);
  tap(u"OK"_s);
  EXPECT_TRUE(shows(u"Host"_s));
}

TEST_F(Session, AnUpgradeLiesOverFeedbackAndCanBeSkippedUnlessForced) {
  offerUpgrade(u"Faster maps.\nA louder voice."_s);
  client.emplace().startWithTeamToken(u"team"_s);
  // Called before any wait, so the feedback screen is asked for before the handshake has been
  // answered, and the upgrade then comes up over it.
  client->openFeedbackView();
  wait(1);
  shot(u"beta-upgrade"_s);
  // Skip asks for confirmation first. Escape closes that question without skipping, which is why
  // Skip can be tapped again and answered with Yes.
  tap(u"Skip"_s);
  pressKey(Qt::Key_Escape);
  EXPECT_FALSE(shows(u"Remind me Later"_s));
  tap(u"Skip"_s);
  tap(u"Yes"_s);
  tap(u"Your answer"_s);
  type(u"Lovely"_s);
  shot(u"beta-feedback"_s);
  tap(u"Submit"_s);
  EXPECT_EQ(stored(u"events"_s, u"feedback_text"_s).back(), "Lovely");

  // The service still offers the same upgrade, but it was skipped and does not come up again.
  // Forcing it below overrides that and takes the Skip button away.
  launch();
  EXPECT_TRUE(shows(u"Host"_s));
  service.handshakeReply[u"force_upgrade"_s] = true;
  service.handshakeReply[u"release_notes"_s] = u"A louder voice.\n"_s.repeated(40);
  launch();
  EXPECT_FALSE(tryTap(u"Skip"_s));
  shot(u"beta-upgrade-forced"_s);
  int opened = 0;
  // The first press is told that the browser did not open, so the second tries again and succeeds.
  // The third must not open anything, which leaves the count at 2.
  platform::UrlGateway::shared().browser = [&](const QUrl&) { return ++opened == 2; };
  for (int press = 0; press < 3; ++press) {
    tap(u"Install"_s);
  }
  EXPECT_EQ(opened, 2);
}

TEST_F(Session, AnOperationChecksItsReply) {
  client.emplace();
  // Gives the operation's error code, or 0 if it had none. A cancelled operation must not call its
  // completion, which the callback checks.
  const auto outcomeOf = [&](const QString& path, BetaHTTPOperation::Options limits, bool cancels = false) {
    const auto operation = std::make_shared<BetaHTTPOperation>(server.address() + path);
    operation->setOptions(std::move(limits));
    BetaNetworkManager::shared().addEventOperation(operation, [&](const BetaHTTPOperation&) { EXPECT_FALSE(cancels); });
    if (cancels) {
      operation->cancel();
    }
    wait(1);
    return operation->error() ? operation->error()->code : 0;
  };
  const QString tile = u"/tiles/1/1/1.png"_s;
  // A failed request gives its HTTP status. The other codes are the operation's own: -1 for a
  // reply over the size limit, -3 for a content type that is not accepted and 3072 for a
  // cancellation.
  EXPECT_EQ(outcomeOf(tile, {}), 0);
  EXPECT_EQ(outcomeOf(u"/nowhere"_s, {}), 404);
  EXPECT_EQ(outcomeOf(tile, {.maximumResponseSize = 10}), -1);
  EXPECT_EQ(outcomeOf(tile, {.acceptableContentTypes = {"application/json"}}), -3);
  EXPECT_EQ(outcomeOf(tile, {}, true), 3072);
  EXPECT_FALSE(BetaNetworkManager::shared().networkInUse());
}

TEST_F(Session, AReplyCostsNoMoreThanItsLimitHowLongItRuns) {
  client.emplace();
  constexpr std::size_t kMiB = 1 << 20;
  constexpr std::size_t kEndless = 256 * kMiB;
  const std::string untoldLength = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n";
  // The first head announces 2^30 bytes, so its length alone exceeds the limit. The second gives
  // no length, so the excess shows only as bytes come in. The third goes to a stream and may pass
  // in full, all 64 MiB of it.
  const std::tuple<const char*, std::string, std::size_t, bool, int> cases[] = {
      {"told a gigabyte", "HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n", kEndless, false, -1},
      {"told nothing", untoldLength, kEndless, false, -1},
      {"streamed", untoldLength, 64 * kMiB, true, 0},
  };
  for (const auto& [peerKind, head, bodyBytes, streams, code] : cases) {
    SCOPED_TRACE(peerKind);
    // Each case needs a new peer, since one answers a single request.
    StreamingPeer peer(head, bodyBytes);
    const auto stream = std::make_shared<CountingStream>(peer);
    const auto operation = std::make_shared<BetaHTTPOperation>(peer.url);
    operation->setOptions({.responseOutputStream = streams ? stream : nullptr});
    std::optional<int> outcome;
    // The peak of resident memory, from here on. The kernel keeps its counts of resident pages apart for each
    // processor and sums them only now and then, so a peak read later can lie a little under this: then nothing grew.
    std::ofstream("/proc/self/clear_refs") << "5";
    // The temporary stream above is closed at the end of its statement, so the reset is done
    // before this reading. The number is signed because a later peak can lie below it, and an
    // unsigned difference would wrap round to a huge one.
    const auto residentBefore = static_cast<std::int64_t>(residentKilobytes("VmRSS:"));
    BetaNetworkManager::shared().addEventOperation(
        operation, [&](const BetaHTTPOperation& finished) { outcome = finished.error() ? finished.error()->code : 0; });
    for (int second = 0; second < 20 && !outcome; ++second) {
      wait(1);
    }
    EXPECT_EQ(outcome, code);
    if (kResidentMemoryTellsWhatIsHeld) {
      // Both sides are in kilobytes, so growth has to stay under 4 MiB. The streamed body is
      // sixteen times that and cannot have been gathered in memory first.
      EXPECT_LT(static_cast<std::int64_t>(residentKilobytes("VmHWM:")) - residentBefore, 4 * 1024);
    }
    if (!streams) {
      // Beyond the limit, the peer gets ahead only by what the sockets buffer between the two.
      EXPECT_LT(peer.sent, 16 * kMiB);
    }
    EXPECT_EQ(stream->taken, streams ? bodyBytes : 0);
    // Had the reply been held back until it was whole, the peer would have sent close to 64 MiB by
    // the first write.
    EXPECT_LT(stream->sentAtFirstByte.value_or(0), 16 * kMiB) << "only once the peer had sent it all";
  }
}

TEST_F(Session, TellsOfReachabilityUnderANameOfItsOwn) {
  remote::Reachability application = remote::Reachability::reachabilityForInternetConnection();
  BetaReachability beta = BetaReachability::forInternetConnection();
  application.startNotifier();
  beta.startBetaNotifier();
  // Holds the address of each sender. Had the two kinds shared a notification name, both observers
  // would have heard both senders and the list would be longer than two.
  std::vector<const void*> heard;
  platform::Observations observations;
  observations.add(remote::kNetworkReachabilityChanged, [&](const platform::Notification& notice) {
    heard.push_back(notice.objectAs<const remote::Reachability*>());
  });
  observations.add(kBetaReachabilityChanged, [&](const platform::Notification& notice) {
    heard.push_back(notice.objectAs<const BetaReachability*>());
  });
  platform::HardwareServices::fireEvent(u"offline"_s);
  wait(1);
  EXPECT_THAT(heard, testing::UnorderedElementsAre(&application, &beta));
  EXPECT_EQ(beta.currentReachabilityStatus(), remote::NetworkStatus::NotReachable);
}

TEST(Base64, SkipsLineBreaksAndStopsAtPadding) {
  // "Zm9vYmE" lacks its padding, yet its last three characters still give two bytes. In "Zm9vY=Fy"
  // the single Y before the padding carries six bits, too few for a byte, so only "foo" remains.
  const std::pair<const char*, const char*> cases[] = {
      {"Zm9v\r\nYmFy", "foobar"}, {"Zm9vYg==Zm9v", "foob"}, {"Zm9vYmE", "fooba"}, {"Zm9vY=Fy", "foo"}, {"", ""}};
  for (const auto& [text, bytes] : cases) {
    EXPECT_EQ(base64Decode(text, 6), bytes) << text;
  }
  // The second argument is the most bytes allowed. This text holds six, so a limit of five gives
  // nothing at all, not a shortened result.
  EXPECT_EQ(base64Decode("Zm9vYmFy", 5), std::nullopt);
}

}  // namespace
}  // namespace velora::beta_testing
