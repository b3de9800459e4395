#include "ui/web/web_view.h"

#include <QAccessible>
#include <QApplication>
#include <QPointingDevice>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "platform/device/network_monitor.h"
#include "platform/text.h"
#include "support/ui/test_window.h"
#include "ui/controls/button.h"
#include "ui/core/screen_pixels.h"
#include "ui/theme.h"
#include "ui/web/web_profile.h"

namespace velora::ui {
namespace {

using testing::ElementsAre;

QByteArray reply(const QByteArray& status, const QByteArray& page, const QByteArray& header = "X-Test: 1") {
  return "HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nConnection: close\r\n" + header + "\r\n\r\n" + page;
}

QByteArray answer(const QByteArray& request) {
  const QByteArray path = request.split(' ').value(1);
  if (path == "/form") {
    return reply("200 OK", R"(<h1>Sign in</h1><form method="post" action="/done">
        <p><input name="user" placeholder="Name"><p><label>Password <input name="pass" type="password"></label>
        <div style="height: 900px"></div><input type="submit" name="allow" value="Allow"></form>)");
  }
  if (path == "/done") {
    return reply("302 Found", "", "Location: fbconnect://success#access_token=a%20b&expires_in=0");
  }
  if (path == "/links") {
    return reply("200 OK", R"(<p><a href="/a">Link</a><p><a href="/b" target="_blank">Window</a>
        <p><button onclick="location.href = '/c'">Script</button>)");
  }
  if (path == "/keys") {
    return reply("200 OK", R"(<input name="q" placeholder="Query"><a href="/a">Link</a>)");
  }
  if (path == "/thirds") {
    return reply("200 OK", R"(<body style="margin: 0"><a href="/middle" style="position: absolute; left: 30%;
        width: 40%; height: 100px">Middle</a><a href="/right" style="position: absolute; left: 70%; width: 30%;
        height: 100px">Right</a>)");
  }
  if (path == "/band") {
    return reply("200 OK", R"(<body style="margin: 0; background: white">
        <div style="height: 100px; background: #00ff00"></div>)");
  }
  if (path == "/splits") {
    return reply("200 OK", "<table><caption>Splits</caption><tr><th>Mile<th>Time<tr><td>1<td>8:00</table>");
  }
  if (path == "/cookie") {
    return reply("200 OK", request.contains("id=7") ? "Known" : "Stranger", "Set-Cookie: id=7; HttpOnly");
  }
  return reply("404 Not Found", path == "/empty" ? "" : "Nothing here");
}

class WebViewTest : public test::WindowTest {
protected:
  WebViewTest() {
    server.listen(QHostAddress::LocalHost);
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
      QTcpSocket* socket = server.nextPendingConnection();
      QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
        const QByteArray request = socket->readAll();
        received += request.toStdString();
        socket->write(answer(request));
        socket->disconnectFromHost();
      });
    });
    View& screen = showBlank(u"Web"_s);
    web = screen.add<WebView>(screen.bounds());
    web->shouldStartLoad = [this](const WebRequest& request) {
      requests.push_back(request);
      return allows;
    };
    web->onStartLoad = [this] { events.push_back("start"); };
    web->onFinishLoad = [this] { events.push_back("finish"); };
    web->onCancelLoad = [this] { events.push_back("cancel"); };
    web->onFailLoad = [this](const WebError& error) {
      events.push_back("fail");
      reasons.push_back(error.reason.toStdString());
    };
  }

  QUrl address(const QString& path) const { return u"http://127.0.0.1:%1%2"_s.arg(server.serverPort()).arg(path); }

  void open(const QUrl& url) {
    events.clear();
    web->load(url);
    settle();
  }

  QTcpServer server;
  std::string received;
  WebView* web;
  std::vector<WebRequest> requests;
  std::vector<std::string> events;
  std::vector<std::string> reasons;
  bool allows = true;
};

TEST_F(WebViewTest, AFormIsFilledInAndItsBodyAndRedirectReachTheVeto) {
  open(address(u"/form"_s));
  EXPECT_TRUE(shows(u"Sign in"_s));
  tap(u"Name"_s);
  type(u"Ann Lee"_s);
  tap(u"Password"_s);
  type(u"a&b"_s);
  EXPECT_TRUE(shows(u"Ann Lee"_s));
  EXPECT_FALSE(shows(u"a&b"_s));
  shot(u"web_form"_s);
  tap(u"Allow"_s);

  ASSERT_EQ(requests.size(), 3U);
  EXPECT_EQ(requests[1].type, NavigationType::FormSubmitted);
  EXPECT_EQ(requests[1].body.toStdString(), "user=Ann+Lee&pass=a%26b&allow=Allow");
  EXPECT_THAT(received, testing::HasSubstr(requests[1].body.toStdString()));
  EXPECT_EQ(requests[2].url.toEncoded().toStdString(), "fbconnect://success#access_token=a%20b&expires_in=0");
  EXPECT_THAT(events, ElementsAre("start", "finish", "start", "cancel"));
}

TEST_F(WebViewTest, TellsClicksFromScriptsAndARefusalIsNoFailure) {
  open(address(u"/links"_s));
  allows = false;
  for (const QString& control : {u"Link"_s, u"Window"_s, u"Script"_s}) {
    tap(control);
  }
  ASSERT_EQ(requests.size(), 4U);
  EXPECT_EQ(requests[1].type, NavigationType::LinkClicked);
  EXPECT_EQ(requests[2].type, NavigationType::LinkClicked);
  EXPECT_EQ(requests[3].type, NavigationType::Other);
  EXPECT_THAT(events, ElementsAre("start", "finish"));
}

// Run at QT_SCALE_FACTOR=0.5 too, where the page's scene is shrunk to be drawn: a touch in the middle must reach the
// middle third, neither the right one, where a point of the shrunk scene taken for a CSS pixel would put it, nor the
// empty left one.
TEST_F(WebViewTest, ATouchFollowsTheLinkWhereItIsDrawn) {
  open(address(u"/thirds"_s));
  allows = false;
  static QPointingDevice* const screen = QTest::createTouchDevice();
  const QPoint at = web->mapTo(&window, QPoint(web->width() / 2, 30));
  QTest::touchEvent(window.windowHandle(), screen).press(0, at);
  QTest::touchEvent(window.windowHandle(), screen).release(0, at);
  // The clock waits for the page to take clicks and keys, which scripts give, but not touches.
  ASSERT_TRUE(QTest::qWaitFor([this] { return requests.size() == 2; }, 10'000)) << window.devicePixelRatioF();
  EXPECT_EQ(requests[1].url.path(), u"/middle"_s) << window.devicePixelRatioF();
}

// Run at QT_SCALE_FACTOR=0.5 too: a band as wide as the page, 100 CSS pixels high, must span the view from edge to
// edge at the window's zoom, where the engine's frame, no smaller than a pixel a CSS pixel, once came out larger than
// the view and cut off.
TEST_F(WebViewTest, ThePageIsDrawnAtTheWindowsZoomAcrossTheView) {
  open(address(u"/band"_s));
  const double zoom = window.devicePixelRatioF();
  const QPoint corner = web->mapTo(&window, QPoint(0, 0));
  const auto green = [](const QImage& image, QPoint at, QPoint step) {
    int run = 0;
    for (; image.rect().contains(at) && image.pixelColor(at) == QColor(0, 255, 0); at += step) {
      ++run;
    }
    return run;
  };
  QImage shown;
  const QPoint middle = (QPointF(corner + QPoint(web->width() / 2, 50)) * zoom).toPoint();
  // The engine draws in its own process and time.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return green(shown = window.grab().toImage(), middle, {0, 1}) > 0;
      },
      10'000))
      << zoom;
  const int across = green(shown, middle, {-1, 0}) + green(shown, middle, {1, 0}) - 1;
  const int down = green(shown, middle, {0, -1}) + green(shown, middle, {0, 1}) - 1;
  EXPECT_NEAR(across, web->width() * zoom, 1) << zoom;
  EXPECT_NEAR(down, 100 * zoom, 1) << zoom;
}

TEST_F(WebViewTest, ErrorPagesFinishWhileUnreachableOnesFail) {
  for (const QString& path : {u"/missing"_s, u"/empty"_s}) {
    open(address(path));
    EXPECT_THAT(events, ElementsAre("start", "finish")) << path.toStdString();
  }
  const QUrl closed = address(u"/form"_s);
  server.close();
  // Beyond loopback nothing is reached on the simulated clock, and offline nothing at all.
  platform::NetworkMonitor network;
  for (const auto& [url, link] : {std::pair(closed, platform::NetworkLink::WiFi),
                                  std::pair(QUrl(u"https://example.invalid/"_s), platform::NetworkLink::WiFi),
                                  std::pair(address(u"/form"_s), platform::NetworkLink::None)}) {
    network.setLink(link);
    open(url);
    EXPECT_THAT(events, ElementsAre("start", "fail"));
  }
  EXPECT_THAT(reasons, ElementsAre("The server did not answer.", "This address may not be opened here.",
                                   "There is no internet connection."));
  open(QUrl(u"file:///etc/passwd"_s));
  EXPECT_FALSE(shows(u"root"_s));
}

TEST_F(WebViewTest, TheKeysGoThroughThePageInOurRingAndOutAtItsEndAndEscapeInItGoesBack) {
  int escapes = 0;
  // As a screen that leaves takes the focus from its page.
  auto* close = web->superview()->add<Button>({0, 0, 80, 40}, u"Close"_s, ButtonStyle::Normal, [&] {
    ++escapes;
    window.setFocus();
  });
  close->setAnswersEscape(true);
  web->setFrame(0, 40, web->width(), web->height() - 40);
  open(address(u"/keys"_s));
  const auto inPage = [&] { return web->isAncestorOf(QApplication::focusWidget()); };

  pressKey(Qt::Key_Tab);
  EXPECT_EQ(focusedName(), u"Close"_s);
  pressKey(Qt::Key_Tab);
  EXPECT_TRUE(inPage());
  // Drawn in the theme's colours, not the engine's.
  QString ring;
  web->evaluate(u"getComputedStyle(document.activeElement).outlineColor"_s,
                [&](const QString& color) { ring = color; });
  settle();
  EXPECT_EQ(ring, u"rgb(%1, %2, %3)"_s.arg(theme::kFocusRingEdge.red())
                      .arg(theme::kFocusRingEdge.green())
                      .arg(theme::kFocusRingEdge.blue()));
  // The field, the link, and out: the engine hands the focus back on a later turn.
  for (int tab = 0; tab < 4 && inPage(); ++tab) {
    pressKey(Qt::Key_Tab);
    wait(0.2);
  }
  EXPECT_EQ(focusedName(), u"Close"_s);

  pressKey(Qt::Key_Backtab);
  wait(0.2);
  EXPECT_TRUE(inPage());
  // Typing in a field, Escape still goes back; what was typed is the page's to keep.
  tap(u"Query"_s);
  type(u"half"_s);
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(escapes, 1);
  EXPECT_TRUE(shows(u"half"_s));
}

TEST_F(WebViewTest, ScriptsAnswerTextAndCookiesAreDeletedByAddress) {
  open(address(u"/cookie"_s));
  deleteWebCookies(QUrl(u"http://elsewhere.invalid"_s));
  open(address(u"/cookie"_s));
  std::vector<std::string> answers;
  for (const QString& script : {u"document.body.innerText"_s, u"document.forms.length"_s, u"undefined"_s}) {
    web->evaluate(script, [&](const QString& text) { answers.push_back(text.toStdString()); });
  }
  settle();
  EXPECT_THAT(answers, ElementsAre("Known", "0", ""));

  deleteWebCookies(address({}));
  open(address(u"/cookie"_s));
  EXPECT_TRUE(shows(u"Stranger"_s));
}

// Run at QT_SCALE_FACTOR=0.5 too, where a point is half a pixel: assistive tools count the screen's pixels, so a
// magnifier or a pointer sent to a part of the page must find it where it is drawn, and the part found at a place must
// be the one drawn there. A part that the page has dropped answers no more, and nothing of the page is left once the
// view has gone. Events reach assistive tools only on a real bus, where the window's own test follows the focus.
TEST_F(WebViewTest, AssistiveToolsFindThePagesPartsWhereTheyAreDrawn) {
  open(address(u"/thirds"_s));
  // The engine makes a page's parts only for assistive tools. Without a bus Qt tells of them only as this is set, so
  // once the page is there to hear it.
  QAccessible::setActive(true);
  const auto named = [this](QAccessible::Role role, const QString& name) -> QAccessibleInterface* {
    for (QAccessibleInterface* node : readerNodes(role)) {
      if (node->text(QAccessible::Name) == name) {
        return node;
      }
    }
    return nullptr;
  };
  QAccessibleInterface* link = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (link = named(QAccessible::Link, u"Middle"_s)) != nullptr; }, 10'000));
  const double zoom = window.devicePixelRatioF();
  const QRect drawn = toScreenPixels(*web, QRect(web->width() * 3 / 10, 0, web->width() * 4 / 10, 100));
  const QRect told = link->rect();
  for (const auto& [edge, expected] :
       {std::pair(told.left(), drawn.left()), std::pair(told.top(), drawn.top()),
        std::pair(told.right(), drawn.right()), std::pair(told.bottom(), drawn.bottom())}) {
    EXPECT_NEAR(edge, expected, 1) << zoom << " told " << told.x() << "," << told.y() << " " << told.width() << "x"
                                   << told.height() << ", drawn " << drawn.x() << "," << drawn.y() << " "
                                   << drawn.width() << "x" << drawn.height();
  }

  // As the accessibility bus looks for what lies at a place: from the window down.
  const QPoint middle = drawn.center();
  QAccessibleInterface* hit = QAccessible::queryAccessibleInterface(&window);
  while (QAccessibleInterface* below = hit->childAt(middle.x(), middle.y())) {
    hit = below;
  }
  EXPECT_EQ(hit, link) << zoom << " found " << hit->role();

  // A part that a script removes answers as gone, and its page no longer counts it among its children.
  QAccessibleInterface* page = link->parent();
  QAccessibleInterface* right = named(QAccessible::Link, u"Right"_s);
  ASSERT_TRUE(right);
  const QAccessible::Id rightId = QAccessible::uniqueId(right);
  web->evaluate(uR"(document.querySelector("[href='/right']").remove())"_s);
  ASSERT_TRUE(QTest::qWaitFor([&] { return named(QAccessible::Link, u"Right"_s) == nullptr; }, 10'000));
  const QAccessibleInterface* removed = QAccessible::accessibleInterface(rightId);
  EXPECT_TRUE(!removed || (!removed->isValid() && page->indexOfChild(removed) == -1));
  EXPECT_EQ(page->indexOfChild(link), 0);

  const QAccessible::Id linkId = QAccessible::uniqueId(link);
  const QAccessible::Id viewId = QAccessible::uniqueId(link->parent()->parent());
  open(address(u"/band"_s));
  ASSERT_TRUE(QTest::qWaitFor([&] { return named(QAccessible::Link, u"Middle"_s) == nullptr; }, 10'000));
  const QAccessibleInterface* dropped = QAccessible::accessibleInterface(linkId);
  EXPECT_TRUE(!dropped || (!dropped->isValid() && dropped->rect().isNull() && !dropped->parent()));
  delete web;
  EXPECT_EQ(QAccessible::accessibleInterface(linkId), nullptr);
  EXPECT_EQ(QAccessible::accessibleInterface(viewId), nullptr);
  QAccessible::setActive(false);
}

// A cell names its table as assistive tools find it in the page, which is told where it lies in the screen's pixels.
// The engine names no table's cells by their row and column, nor their headers, whose answers go the same way.
TEST_F(WebViewTest, APagesCellNamesItsTableAsItIsFoundInThePage) {
  open(address(u"/splits"_s));
  QAccessible::setActive(true);
  QList<QAccessibleInterface*> cells;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (cells = readerNodes(QAccessible::Cell)).size() == 2; }, 10'000));
  ASSERT_TRUE(cells[1]->tableCellInterface());
  EXPECT_EQ(cells[1]->tableCellInterface()->table(), readerNodes(QAccessible::Table).value(0));
  QAccessible::setActive(false);
}

}  // namespace
}  // namespace velora::ui
