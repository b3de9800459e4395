#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>

#include "net/http/form_data_request.h"
#include "net/http/s3_object_request.h"
#include "support/standin/test_standin.h"

namespace velora::net {
namespace {

using Code = HTTPError::Code;
using standin::Fault;

class Echo : public standin::Service {
  standin::Response handle(const standin::Request& request) override {
    if (request.path() == u"/redirect") {
      return standin::Response::redirect(request.parameter(u"to"_s).toUtf8());
    }
    return {200,
            "text/plain; charset=ISO-8859-1",
            "Gr\xfc\xdf"
            "e",
            {{"ETag", "v1"}}};
  }
};

class Http : public testing::Test, public test::OnlinePlatform {
protected:
  Http() { standin.server.mount<Echo>(u"echo"_s); }

  QString echo(const char* rest = "/") const { return standin.server.address() + u"/echo"_s + QString::fromUtf8(rest); }
  // Needs at least one request to have arrived, since back() on an empty list is undefined.
  standin::Request lastReceived() const { return standin.server.received().back(); }

  void start(HTTPRequest& request) {
    request.onFinish = [this](HTTPRequest&) { calls += "finish"; };
    request.onFail = [this](HTTPRequest&) { calls += "fail"; };
    calls.clear();
    request.startAsynchronous();
    // No callback may run inside the start itself; callers can rely on having returned first.
    EXPECT_EQ(calls, "");
  }

  /// Runs the request to its end, and answers how it failed.
  std::optional<Code> run(HTTPRequest& request) {
    start(request);
    // A minute is longer than the ten-second timeout, so a silent server ends the request too. The
    // exact match below also catches a second callback.
    platform.loop.advance(60);
    EXPECT_EQ(calls, request.error() ? "fail" : "finish");
    return request.error() ? std::optional(request.error()->code) : std::nullopt;
  }

  std::string calls;
};

TEST_F(Http, GetsAReplyWithHeadersAndProgress) {
  HTTPRequest request(echo("/redirect?to=/echo/page"));
  double progress = 0;
  request.onDownloadProgress = [&](double fraction) { progress = fraction; };
  request.addRequestHeader("appid", "velora");
  EXPECT_EQ(run(request), std::nullopt);
  EXPECT_TRUE(request.succeeded());
  EXPECT_EQ(request.responseString(), u"Grüße"_s);
  // Header names match whatever their case: the server sent ETag.
  EXPECT_EQ(request.responseHeader("Etag"), "v1");
  EXPECT_EQ(progress, 1);
  // The last request is the one after the redirect, so the header was sent along to the new
  // address.
  EXPECT_EQ(lastReceived().header("appid"), "velora");
}

TEST_F(Http, SendsTheAddressByteForByte) {
  // Double slashes, dot segments, lower-case escapes and plus signs must arrive as written,
  // because tidying any of them would change the address.
  for (const char* target : {"/a//b?x=%7E%2f%41&y=a+b%20c;z", "/plain?q=%2C,[]", "/a/../b"}) {
    HTTPRequest request(echo(target));
    request.setPostBody("body");
    EXPECT_EQ(run(request), std::nullopt);
    EXPECT_EQ(lastReceived().target, "/echo"_ba + target);
    EXPECT_EQ(lastReceived().body, "body");
  }
  HTTPRequest hostile(echo("/%7E x\r\nEvil: 1"));
  run(hostile);
  // A space and a line break are escaped, so the text cannot become a header line, while the
  // existing %7E is not escaped twice.
  EXPECT_EQ(lastReceived().target, "/echo/%7E%20x%0D%0AEvil:%201");
}

TEST_F(Http, PostsFormsAndFiles) {
  FormDataRequest request(echo());
  request.setPostValue(u"a&b=c+ü"_s, u"note"_s);
  run(request);
  // Without a file the form goes out URL-encoded, so the value's own &, = and + have to be escaped
  // to stay part of it.
  EXPECT_EQ(lastReceived().body, "note=a%26b%3Dc%2B%C3%BC");

  // 500,000 bytes full of line breaks followed by two dashes, which is how a multipart boundary
  // begins. The explicit length of 5 keeps the NUL.
  const QByteArray track = QByteArray("\r\n--\0", 5).repeated(100'000);
  request.setData(track, u"run.gpx"_s, "text/xml", u"gpx"_s);
  run(request);
  EXPECT_EQ(lastReceived().parameter(u"note"_s), u"a&b=c+ü"_s);
  EXPECT_TRUE(lastReceived().form()[u"gpx"_s] == track);
}

TEST_F(Http, AnErrorStatusIsAReplyButACutOneIsAFailure) {
  HTTPRequest request(echo());
  standin.server.faults().add("/echo", Fault::ServerError, 1);
  // A 500 is a complete answer: the request finishes without an error, and only succeeded() tells
  // it from a good one.
  EXPECT_EQ(run(request), std::nullopt);
  EXPECT_EQ(request.responseStatusCode(), 500);
  EXPECT_FALSE(request.succeeded());

  for (const Fault fault : {Fault::CutBody, Fault::Refuse, Fault::LoseReply}) {
    standin.server.faults().clear();
    standin.server.faults().add("/echo", fault);
    EXPECT_EQ(run(request), Code::ConnectionFailure);
  }
}

TEST_F(Http, TimesOutAfterTenSilentSeconds) {
  stall("/echo");
  HTTPRequest request(echo());
  start(request);
  platform.loop.advanceUntil([&] { return !calls.empty(); });
  // Stopping at the first callback lets the clock show exactly when the request gave up.
  EXPECT_EQ(platform.loop.uptime(), 10);
  EXPECT_EQ(request.error()->code, Code::TimedOut);
}

TEST_F(Http, CancelsLoudlyOrSilently) {
  auto request = std::make_unique<HTTPRequest>(echo());
  start(*request);
  request->cancel();
  platform.loop.advance(60);
  EXPECT_EQ(calls, "fail");
  EXPECT_EQ(request->error()->code, Code::Cancelled);

  start(*request);
  request->clearDelegatesAndCancel();
  platform.loop.advance(60);
  start(*request);
  // Destroying a request under way must end it without calling its handlers.
  request.reset();
  platform.loop.advance(60);
  EXPECT_EQ(calls, "");
}

TEST_F(Http, RefusesWhatIsUnsafe) {
  // localhost reaches the same machine but is another host name, so a redirect to it leads away
  // from the first host.
  const QString elsewhere = echo().replace(u"127.0.0.1"_s, u"localhost"_s);
  for (const QString& url :
       {u"file:///etc/passwd"_s, u"http://example.org/login"_s, echo("/redirect?to=") + elsewhere}) {
    HTTPRequest request(url);
    request.addRequestHeader("Authorization", "secret");
    EXPECT_EQ(run(request), Code::Refused) << url.toStdString();
  }
  // Only the first step of the redirect got through; none of the refused addresses received a
  // request.
  EXPECT_EQ(standin.server.received().size(), 1);
}

TEST_F(Http, RefusesAnUntrustedCertificate) {
  QProcess openssl;
  // Needs openssl on the path. The key goes to standard output without a passphrase, together with
  // the certificate, so one PEM text serves both parsers below.
  openssl.startCommand(u"openssl req -x509 -newkey rsa:2048 -nodes -keyout - -subj /CN=localhost"_s);
  ASSERT_TRUE(openssl.waitForFinished());
  const QByteArray pem = openssl.readAllStandardOutput();
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setLocalCertificate(QSslCertificate(pem));
  configuration.setPrivateKey(QSslKey(pem, QSsl::Rsa));
  // An empty key or certificate would also break the handshake, and the test would then pass for
  // the wrong reason.
  ASSERT_FALSE(configuration.privateKey().isNull() || configuration.localCertificate().isNull());
  QSslServer server;
  server.setSslConfiguration(configuration);
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));

  HTTPRequest request(u"https://localhost:%1/"_s.arg(server.serverPort()));
  EXPECT_EQ(run(request), Code::ConnectionFailure);
  EXPECT_THAT(request.error()->description.toStdString(), testing::HasSubstr("secure connection"));
}

TEST_F(Http, SignsStorageRequests) {
  S3ObjectRequest request(u"packs"_s, u"localization/de.zip"_s, {u"id"_s, u"secret"_s});
  run(request);
  EXPECT_EQ(lastReceived().target, "/storage/packs/localization/de.zip");
  // The signature covers the date, so the expected value holds only while the virtual clock starts
  // at this time.
  EXPECT_EQ(lastReceived().header("Date"), "Tue, 01 May 2012 09:00:00 GMT");
  // From openssl dgst -sha1 -hmac.
  EXPECT_EQ(lastReceived().header("Authorization"), "AWS id:kpg5xU4ntBWDobj2Dg9xN0u0iNE=");
}

TEST_F(Http, TheVirtualClockTellsItsTimeBeforeARequestGoesOut) {
  // Whoever is told may be passing the time on to a service on loopback, which must have it before the request.
  std::vector<size_t> receivedWhenTold;
  platform.loop.tellTime([&](platform::Date) {
    QElapsedTimer waited;
    waited.start();
    // Waits 100 ms of real time with events running, so that a request sent too early would arrive
    // and be counted.
    while (waited.elapsed() < 100) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    receivedWhenTold.push_back(standin.server.received().size());
  });
  platform.loop.advance(5);
  HTTPRequest first(echo());
  HTTPRequest second(echo());
  start(first);
  start(second);
  platform.loop.advance(60);
  EXPECT_TRUE(first.succeeded() && second.succeeded());
  // At the start, and once for both requests, since the clock had not moved between them.
  EXPECT_EQ(receivedWhenTold, std::vector<size_t>({0, 0}));
  // The handler refers to a local variable and must be gone before the test returns, because the
  // loop outlives it.
  platform.loop.tellTime(nullptr);
}

TEST_F(Http, AnUnownedRequestLivesUntilItsHandlerIsCalled) {
  auto request = std::make_unique<HTTPRequest>(echo());
  request->onFinish = [&](HTTPRequest& ended) { calls = ended.responseHeader("etag").toStdString(); };
  // The client takes ownership here, so the handler reads the reply through its argument and not
  // through the emptied pointer.
  client.send(std::move(request));
  platform.loop.advance(0);
  EXPECT_EQ(calls, "v1");
}

}  // namespace
}  // namespace velora::net
