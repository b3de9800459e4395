/*
 * Checks the words a person is shown when a web page fails to load, from the engine's error code
 * and the state of the network. The link is set on a monitor, not passed to loadFailure, so each
 * test sets up a platform and a link before it asks. The first test runs through the codes online;
 * the second shows what being offline changes.
 */
#include "ui/web/load_failure.h"

#include "platform/device/network_monitor.h"
#include "platform/text.h"
#include "support/platform/test_platform.h"

namespace velora::ui {
namespace {

// Gives a std::string so that a failed comparison prints readable text. The description passed in
// must not turn up in the reason.
std::string reason(int code) {
  return loadFailure(code, u"The engine's words"_s).reason.toStdString();
}

// The engine's codes by what a runner can do about them, with the ends of each range and the codes just beyond them.
TEST(LoadFailure, TellsWhyInWordsThatSayWhatCanBeDone) {
  test::TestPlatform platform;
  platform::NetworkMonitor network;
  // The link must be up here, as a blocked load, -20, is put down to the missing connection when
  // there is none.
  network.setLink(platform::NetworkLink::WiFi);
  const std::string notHere = "This address may not be opened here.";
  const std::string notFound = "The server could not be found.";
  const std::string late = "The server did not answer in time.";
  const std::string silent = "The server did not answer.";
  const std::string insecure = "The connection to the server is not secure.";
  const std::string other = "Something went wrong on the way to the server.";
  // The certificate range is tested at both ends, -200 and -299, and outside it at -199 and -301,
  // so a bound moved to take in either neighbour fails.
  const std::vector<std::pair<int, std::string>> cases{
      {-106, "There is no internet connection."},
      {-20, notHere},
      {-312, notHere},
      {-105, notFound},
      {-109, notFound},
      {-137, notFound},
      {-7, late},
      {-118, late},
      {-21, silent},
      {-100, silent},
      {-101, silent},
      {-102, silent},
      {-104, silent},
      {-324, silent},
      {-107, insecure},
      {-110, insecure},
      {-113, insecure},
      {-200, insecure},
      {-299, insecure},
      // A proxy that failed, the system's refusal and the codes around the certificate's say nothing of security.
      {-111, other},
      {-130, other},
      {-138, other},
      {-199, other},
      {-301, other},
      {-310, "The server sends the page round in a circle."},
      {kInvalidUrl, "The address is not valid."},
      {kFailedLoad, "The page has stopped working."},
      {-1, other},
      {0, other},
  };
  for (const auto& [code, expected] : cases) {
    // Adds the code to the message, since all cases fail on this same line.
    EXPECT_EQ(reason(code), expected) << code;
  }
}

TEST(LoadFailure, ABlockedLoadOfflineIsForWantOfAConnection) {
  test::TestPlatform platform;
  platform::NetworkMonitor network;
  network.setLink(platform::NetworkLink::None);
  EXPECT_EQ(reason(-20), "There is no internet connection.");
  EXPECT_EQ(reason(-106), "There is no internet connection.");
  const WebError error = loadFailure(-105, u"ERR_NAME_NOT_RESOLVED"_s);
  // Only the reason is reworded: the code and the engine's description come through unchanged for
  // whoever needs the details.
  EXPECT_EQ(error.code, -105);
  EXPECT_EQ(error.description, u"ERR_NAME_NOT_RESOLVED"_s);
}

}  // namespace
}  // namespace velora::ui
