#include "ui/web/load_failure.h"

#include <array>
#include <utility>

#include "platform/device/network_monitor.h"
#include "platform/localization.h"
#include "platform/text.h"

namespace velora::ui {
namespace {

// The engine's network codes, by what a runner can do about them.
constexpr int kTimedOut = -7;
constexpr int kBlocked = -20;
constexpr int kUnsafePort = -312;
constexpr int kConnectionTimedOut = -118;
constexpr int kInternetDisconnected = -106;
constexpr std::array kNotFound{-105, -109, -137};
constexpr std::array kNoAnswer{-21, -100, -101, -102, -104, -324};
// The certificate's codes fill this range; the secure connection's own lie among the connection's, beside those of
// proxies and of the system's refusal, which say nothing of security.
constexpr std::pair kBadCertificate{-299, -200};
constexpr std::array kInsecure{-107, -110, -113};
constexpr int kTooManyRedirects = -310;

bool isAmong(int code, const auto& codes) {
  return std::ranges::find(codes, code) != codes.end();
}

bool isOffline() {
  const auto* network = platform::NetworkMonitor::sharedOrNull();
  return network && !network->isOnline();
}

QString reasonFor(int code) {
  using platform::localized;
  if (code == kInternetDisconnected || (code == kBlocked && isOffline())) {
    return localized(u"There is no internet connection."_s);
  }
  if (code == kBlocked || code == kUnsafePort) {
    // Nothing but loopback is reached on the simulated clock, so that a test never leaves the machine; and the engine
    // keeps off the ports of other protocols.
    return localized(u"This address may not be opened here."_s);
  }
  if (isAmong(code, kNotFound)) {
    return localized(u"The server could not be found."_s);
  }
  if (code == kTimedOut || code == kConnectionTimedOut) {
    return localized(u"The server did not answer in time."_s);
  }
  if (isAmong(code, kNoAnswer)) {
    return localized(u"The server did not answer."_s);
  }
  if (isAmong(code, kInsecure) || (code >= kBadCertificate.first && code <= kBadCertificate.second)) {
    return localized(u"The connection to the server is not secure."_s);
  }
  if (code == kTooManyRedirects) {
    return localized(u"The server sends the page round in a circle."_s);
  }
  if (code == kInvalidUrl) {
    return localized(u"The address is not valid."_s);
  }
  if (code == kFailedLoad) {
    return localized(u"The page has stopped working."_s);
  }
  return localized(u"Something went wrong on the way to the server."_s);
}

}  // namespace

WebError loadFailure(int code, const QString& description) {
  return {code, description, reasonFor(code)};
}

}  // namespace velora::ui
