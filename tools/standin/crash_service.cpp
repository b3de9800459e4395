/*
 * Serves crash-reporting settings as a property list and stores uploaded reports as 0.crash,
 * 1.crash and so on. Nothing about the reports is held in memory: the folder is read anew to list
 * them and to number the next one.
 */
#include "tools/standin/crash_service.h"

#include <QRegularExpression>

#include "platform/files.h"
#include "platform/property_list.h"
#include "platform/text.h"

namespace velora::standin {

CrashService::CrashService(QString folder)
    : settings{{u"collect_crash_reports"_s, true}, {u"cache_duration"_s, 3600}}, folder_(std::move(folder)) {}

// Reads from number 0 up to the first file that can't be read, so a gap in the numbers hides the
// reports after it.
QByteArrayList CrashService::reports() const {
  QByteArrayList texts;
  while (const auto text = platform::readFile(reportPath(texts.size()))) {
    texts << *text;
  }
  return texts;
}

Response CrashService::handle(const Request& request) {
  // The capture is the path segment after "apps", which settingsFor() returns as the identifier.
  // The segment after "d" must be exactly 40 lowercase hex digits.
  static const QRegularExpression kSettingsPath(
      uR"(^/api/v1/[^/]+/apps/([^/]+)/versions/[^/]+/d/[0-9a-f]{40}/settings\.plist$)"_s);
  if (const QRegularExpressionMatch match = kSettingsPath.match(request.path()); match.hasMatch()) {
    return settingsFor(match.captured(1), request);
  }
  return request.path() == u"/reports" && request.method == "POST" ? takeReport(request) : Response::notFound();
}

Response CrashService::settingsFor(const QString& identifier, const Request& request) const {
  platform::Dictionary answered = settings;
  // The address is built from the Host header, so the client uploads to the server it already
  // reached. An address already present in settings wins.
  answered.try_emplace(u"crash_submission_url"_s,
                       u"http://%1/crash/reports"_s.arg(QString::fromLatin1(request.header("Host"))));
  platform::Dictionary reply = replyOverrides;
  // insert() does not replace existing keys, which is how replyOverrides takes precedence.
  reply.insert({{u"identifier"_s, identifier}, {u"status"_s, "configured"}, {u"settings"_s, answered}});
  return {200, "application/x-plist", platform::serializePropertyList(reply)};
}

Response CrashService::takeReport(const Request& request) const {
  if (request.header("X-CRASHCLIENT-DEVELOPER-TOKEN").isEmpty()) {
    return Response::text(403, "No developer token");
  }
  const QByteArray report = request.form().value(u"crash[report]"_s);
  if (report.isEmpty()) {
    return Response::text(400, "No report");
  }
  // The count of reports is the next free number: with 0.crash and 1.crash present, the new one
  // becomes 2.crash.
  return platform::writeFileAtomically(reportPath(reports().size()), report) ? Response()
                                                                             : Response::text(500, "Not stored");
}

QString CrashService::reportPath(qsizetype number) const {
  return u"%1/%2.crash"_s.arg(folder_, QString::number(number));
}

}  // namespace velora::standin
