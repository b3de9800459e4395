/*
 * Queues outcomes of service calls and sends those that the service's rules select. The
 * constructor starts fetching the rules, and until that request ends, reports only gather in the
 * queue. sendNext() is the one place that empties it, and it runs after each new report and at the
 * end of either request. As a single request object carries all reports, it must not be filled
 * again while it runs.
 */
#include "services/social_login/error_reporter.h"

#include "net/json/json.h"
#include "net/oauth/oauth_encoding.h"
#include "platform/text.h"
#include "services/social_login/addresses.h"
#include "services/social_login/social_request.h"

namespace velora::social_login {
namespace {

bool matches(const platform::Value& pattern, const QString& text) {
  // A rule's "*" fits any text, and otherwise case does not matter.
  return pattern.toText() == u"*" || pattern.toText().compare(text, Qt::CaseInsensitive) == 0;
}

}  // namespace

ErrorReporter::ErrorReporter(QString apiKey)
    : apiKey_(std::move(apiKey)),
      configRequest_(methodAddress(u"getSDKConfig"_s) + u"?format=json&apikey="_s + net::URLEncodedString(apiKey_)),
      reportRequest_(methodAddress(u"reportSDKError"_s)) {
  // If the configuration cannot be had, the rules stay empty, isWanted() refuses everything, and
  // the waiting reports are discarded.
  reportRequest_.onFinish = reportRequest_.onFail = configRequest_.onFail = [this](net::HTTPRequest&) { sendNext(); };
  configRequest_.onFinish = [this](net::HTTPRequest& request) {
    rules_ = net::jsonValue(request.responseData())[u"errorReportRules"_s].toArray();
    sendNext();
  };
  configRequest_.startAsynchronous();
}

void ErrorReporter::sendErrorReport(const QString& method, const SocialResponse& response) {
  if (!method.isEmpty()) {
    waiting_.emplace_back(method, response);
    sendNext();
  }
}

void ErrorReporter::sendNext() {
  // Unwanted reports are dropped in one pass. The loop pauses once a report is running, and that
  // request's end calls it again.
  while (!waiting_.empty() && !configRequest_.isRunning() && !reportRequest_.isRunning()) {
    const auto& [method, response] = waiting_.front();
    if (isWanted(method, response.errorCode)) {
      setFormBody(reportRequest_, SocialObject({{u"info"_s, response.errorCode},
                                                {u"log"_s, response.trace.getLog()},
                                                {u"apiKey"_s, apiKey_},
                                                {u"format"_s, "json"},
                                                {u"sdk"_s, kSdkVersion}}));
      reportRequest_.startAsynchronous();
    }
    // Must come last, because method and response refer into the front element.
    waiting_.pop_front();
  }
}

bool ErrorReporter::isWanted(const QString& method, int errorCode) const {
  return std::ranges::any_of(rules_, [&](const platform::Value& rule) {
    return matches(rule[u"method"_s], method) && matches(rule[u"error"_s], QString::number(errorCode));
  });
}

}  // namespace velora::social_login
