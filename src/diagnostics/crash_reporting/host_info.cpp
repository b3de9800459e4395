/*
 * Tells the crash reporting code about its host and gives it small text helpers. Names come from
 * the host's property list, from the most presentable key down to the process name, and the debug
 * switch held here decides whether debugLog writes anything.
 */
#include "diagnostics/crash_reporting/host_info.h"

#include <charconv>

#include <QCoreApplication>
#include <QCryptographicHash>

#include "diagnostics/crash_reporting/capture/crash_error.h"
#include "platform/date_format.h"
#include "platform/log.h"
#include "platform/property_list.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace velora::crash_reporting {
namespace {

bool isDebugging = false;

}  // namespace

QString hostInfoPlistValueForKey(const QString& key) {
  // The list is read again on each call, so nothing here goes stale, but a loop should keep the
  // answer.
  return platform::readPropertyList(platform::resourcePath(u"Velora-Info.plist"_s))[key].toText();
}

QString applicationName() {
  for (const QString& key : {u"CFBundleDisplayName"_s, u"CFBundleName"_s}) {
    if (QString name = hostInfoPlistValueForKey(key); !name.isEmpty()) {
      return name;
    }
  }
  // This last resort can throw, so applicationName can too.
  return bundleIdentifier();
}

QString bundleIdentifier() {
  if (QString identifier = hostInfoPlistValueForKey(u"CFBundleIdentifier"_s); !identifier.isEmpty()) {
    return identifier;
  }
  QString processName = QCoreApplication::applicationName();
  if (processName.isEmpty()) {
    // Reached only when both the property list and Qt have no name to give.
    throw CrashClientException("Can not determine process identifier or process name");
  }
  debugLog(u"Warning -- bundle identifier, using process name "_s + processName);
  return processName;
}

QString SHA1StringFromString(const QString& text, const QString& salt) {
  return QString::fromLatin1(QCryptographicHash::hash((salt + text).toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString describe(const platform::Value& value) {
  if (const auto date = value.toDate()) {
    return platform::DateFormat(u"yyyy-MM-dd HH:mm:ss Z"_s, platform::TimeZone::Utc).format(*date);
  }
  if (value.kind() == platform::Value::Kind::Real) {
    // Sixteen digits, and an exponent only past them: "12300000000" rather than "1.23e+10".
    std::array<char, 32> digits;
    // 0.1 + 0.2 gives "0.3" at this precision, and 1e16 gives "1e+16". The longest result, with
    // sign, point and exponent, is well under 32 characters. No NUL is written, hence the explicit
    // length below.
    const char* end = std::to_chars(digits.begin(), digits.end(), value.toDouble(), std::chars_format::general, 16).ptr;
    return QString::fromLatin1(digits.data(), end - digits.data());
  }
  // The bytes 0A and FF read "<0aff>".
  if (value.isData()) {
    return u"<%1>"_s.arg(QString::fromLatin1(value.toData().toHex()));
  }
  return value.isArray() || value.isDictionary() ? QString::fromUtf8(serializePropertyList(value)) : value.toText();
}

void setDebugMode(bool enabled) {
  isDebugging = enabled;
}

bool debugMode() {
  return isDebugging;
}

// Callers build the message before this test, so its cost is paid with debug mode off as well.
void debugLog(const QString& message) {
  if (isDebugging) {
    platform::logInfo(u"[CrashClient] "_s + message);
  }
}

}  // namespace velora::crash_reporting
