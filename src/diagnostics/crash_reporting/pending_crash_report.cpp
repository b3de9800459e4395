/*
 * Carries a crash report from its raw or text form, through a folder on disk, to an upload
 * request. A live report is turned into text as it is loaded, while a .crash file is taken as it
 * stands. The attributes travel in a second file beside the report, whose name is derived from
 * path_, so path_ has to be set before they are read or written.
 */
#include "diagnostics/crash_reporting/pending_crash_report.h"

#include <QDirIterator>

#include "diagnostics/crash_reporting/crash_report_text.h"
#include "diagnostics/crash_reporting/host_info.h"
#include "net/http/multipart.h"
#include "platform/files.h"
#include "platform/property_list.h"
#include "platform/text.h"

namespace velora::crash_reporting {
namespace {

using platform::Value;

// Needs its lower-case letters: requestForURL relies on the upper-case form being a different
// text.
constexpr char kBoundary[] = "m4xk7t2wzr9hbq5dnc8vje3ypf6gas1lu";

// Flattens nested values into form names. A "user" dictionary whose "tags" array holds "a" and "b"
// gives two fields, both named "user[tags][]". An empty array or dictionary gives none.
void appendFields(const QString& key, const Value& value, std::vector<net::FormField>& fields) {
  if (value.isArray()) {
    for (const Value& element : value.toArray()) {
      appendFields(key + u"[]"_s, element, fields);
    }
  } else if (value.isDictionary()) {
    for (const auto& [name, entry] : value.toDictionary()) {
      appendFields(key.isEmpty() ? name : u"%1[%2]"_s.arg(key, name), entry, fields);
    }
  } else {
    fields.push_back({.key = key, .data = describe(value).toUtf8(), .contentType = "text/plain; charset=utf-8"});
  }
}

/// Two reports of one second take two names.
QString freePath(const QString& folder, platform::Date date) {
  // A slash in the name would otherwise point into another folder.
  const QString name = applicationName().replace(u'/', u'_');
  // If "App-1700000000.crash" exists, the next try is "App-1700000001.crash", so the number can
  // run ahead of the report's date. The name is only found here, not reserved; the file appears
  // when cache writes it.
  for (double seconds = date.secondsSince1970();; ++seconds) {
    const QString fileName = platform::stringWithFormat(u"%@-%.0f.crash"_s, name, seconds);
    if (!QFile::exists(folder + u'/' + fileName)) {
      debugLog(u"Naming report "_s + fileName);
      return folder + u'/' + fileName;
    }
  }
}

}  // namespace

std::optional<PendingCrashReport> PendingCrashReport::reportWithLiveReportData(const QByteArray& data) {
  const auto decoded = CrashReport::fromData(data);
  if (const auto* error = std::get_if<CrashError>(&decoded)) {
    debugLog(u"Encountered error during report conversion: "_s + QString::fromStdString(error->description));
    return std::nullopt;
  }
  PendingCrashReport report;
  report.data_ =
      stringValueForCrashReport(std::get<CrashReport>(decoded), u"CrashClient %1"_s.arg(kLibraryVersion)).toUtf8();
  return report;
}

std::optional<PendingCrashReport> PendingCrashReport::reportWithLiveReportFilePath(const QString& path) {
  debugLog(u"Loading livereport report from "_s + path);
  // An unreadable file is passed on as empty data, which leaves the refusal and its logging to the
  // decoder.
  auto report = reportWithLiveReportData(platform::readFile(path).value_or(QByteArray()));
  if (report) {
    report->adoptFile(path);
  }
  return report;
}

std::optional<PendingCrashReport> PendingCrashReport::reportWithCrashFilePath(const QString& path) {
  debugLog(u"Loading crash report from "_s + path);
  const std::optional<QByteArray> data = platform::readFile(path);
  if (!data) {
    return std::nullopt;
  }
  PendingCrashReport report;
  report.data_ = *data;
  report.adoptFile(path);
  return report;
}

QString PendingCrashReport::cacheDirectory(const QString& dataDirectory) {
  return dataDirectory + u"/reports"_s;
}

std::vector<PendingCrashReport> PendingCrashReport::cachedReports(const QString& dataDirectory) {
  std::vector<PendingCrashReport> reports;
  // The pattern passes over the .attributes files, which adoptFile picks up for each report.
  // Reports that cannot be read are left out of the result.
  for (QDirIterator files(cacheDirectory(dataDirectory), {u"*.crash"_s}, QDir::Files, QDirIterator::Subdirectories);
       files.hasNext();) {
    if (auto report = reportWithCrashFilePath(files.next())) {
      reports.push_back(std::move(*report));
    }
  }
  // Directory iteration has no promised order. By path, one application's reports in one folder
  // come oldest first, as long as their seconds have equally many digits.
  std::ranges::sort(reports, {}, &PendingCrashReport::path);
  return reports;
}

void PendingCrashReport::loadAttributesFromFilePath(const QString& path) {
  debugLog(u"Applying attributes from file "_s + path);
  platform::Dictionary loaded = platform::readPropertyList(path).toDictionary();
  // The present attributes are merged into the loaded ones, not the other way round, so the file's
  // value stays for a key that is in both.
  loaded.merge(attributes_);
  attributes_ = std::move(loaded);
  debugLog(u"Now have: \n"_s + describe(attributes_));
}

bool PendingCrashReport::cache(const QString& dataDirectory) {
  // A report that already has a file is written back to that path, so caching twice makes no
  // second copy.
  if (path_.isEmpty()) {
    path_ = freePath(cacheDirectory(dataDirectory), date_);
    debugLog(u"Path is "_s + path_);
  }
  if (!platform::writeFileAtomically(path_, data_)) {
    debugLog(u"WARNING: Failed to write report to path "_s + path_);
    return false;
  }
  debugLog(u"Wrote report to "_s + path_);
  // Failing to write the attributes does not change the answer, which is about the report alone.
  if (!attributes_.empty() && platform::writePropertyList(attributesFilePath(), attributes_)) {
    debugLog(u"Wrote report attributes to "_s + attributesFilePath());
  }
  return true;
}

bool PendingCrashReport::remove() const {
  if (path_.isEmpty()) {
    return false;
  }
  debugLog(u"Removing report attributes at "_s + attributesFilePath());
  // The result is ignored, as many reports have no attributes file. The report goes last: if its
  // removal fails, cachedReports still finds it.
  QFile::remove(attributesFilePath());
  debugLog(u"Removing report at "_s + path_);
  return QFile::remove(path_);
}

// An address without a scheme, such as "example.com/x", counts as relative and gives null, so test
// the result before starting it.
std::unique_ptr<net::HTTPRequest> PendingCrashReport::requestForURL(const QString& url) const {
  if (const QUrl address(url, QUrl::StrictMode); !address.isValid() || address.isRelative()) {
    debugLog(u"WARNING: Submission URL is not valid. Aborting."_s);
    return nullptr;
  }
  std::vector<net::FormField> fields;
  appendFields({}, attributes_, fields);
  fields.push_back({u"crash[report]"_s, data_, QFileInfo(path_).fileName(), "application/octet-stream"});
  // The boundary is fixed, so a value could hold it and forge a part.
  for (net::FormField& field : fields) {
    // The search is case-sensitive, so the upper-case form no longer matches the boundary. The
    // fields hold their own copies, and data_ keeps its text.
    field.data.replace(kBoundary, QByteArray(kBoundary).toUpper());
  }

  auto request = std::make_unique<net::HTTPRequest>(url);
  request->addRequestHeader("Content-Type", "multipart/form-data; boundary="_ba + kBoundary);
  request->addRequestHeader("User-Agent", "libCrashClient");
  request->addRequestHeader("X-CRASHCLIENT-DEVELOPER-TOKEN",
                            platform::UserDefaults::standard().text(kDeveloperToken).toUtf8());
  request->setCarriesCredentials();
  request->setPostBody(net::multipartBody(fields, kBoundary));
  debugLog(u"Posting report to %1 data: %2"_s.arg(url, QString::fromUtf8(request->postBody())));
  return request;
}

void PendingCrashReport::adoptFile(const QString& path) {
  // Must come first, since attributesFilePath works from path_.
  path_ = path;
  if (QFile::exists(attributesFilePath())) {
    loadAttributesFromFilePath(attributesFilePath());
  } else {
    debugLog(u"Crash Report does not exist at path "_s + attributesFilePath());
  }
}

QString PendingCrashReport::attributesFilePath() const {
  const QFileInfo file(path_);
  // Only the last suffix goes: "My.App-1700000000.crash" pairs with
  // "My.App-1700000000.attributes". With baseName it would be cut at the first dot, and reports
  // would share one file.
  return file.dir().filePath(file.completeBaseName() + u".attributes"_s);
}

}  // namespace velora::crash_reporting
