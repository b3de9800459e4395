/*
 * Gives tests core services that can be dropped and made again over one data folder, and prints Qt
 * and platform values readably in failed comparisons.
 */
#include "support/platform/test_platform.h"

#include "platform/calendar.h"
#include "platform/property_list.h"

void PrintTo(const QString& text, std::ostream* stream) {
  *stream << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* stream) {
  *stream << testing::PrintToString(bytes.toStdString());
}

namespace velora::platform {

void PrintTo(const Value& value, std::ostream* stream) {
  if (value.isNull()) {
    *stream << "null";
  } else if (value.isText() || value.isNumber()) {
    *stream << value.toText().toStdString();
  } else {
    *stream << serializePropertyList(value).toStdString();
  }
}

// Printed in UTC with milliseconds, so that the text does not depend on the machine's time zone.
void PrintTo(Date date, std::ostream* stream) {
  *stream << dateTimeFromDate(date, TimeZone::Utc).toString(Qt::ISODateWithMs).toStdString();
}

}  // namespace velora::platform

namespace velora::test {

QString toQString(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

TestPlatform::TestPlatform(platform::Options options, platform::Date start)
    : loop(start), options_(std::move(options)) {
  // Only what the caller left empty is filled in, so a test can bring a data folder that outlives
  // this object.
  if (options_.dataDir.isEmpty()) {
    options_.dataDir = toQString(folder.path());
  }
  if (options_.language.isEmpty()) {
    options_.language = u"en"_s;
  }
  if (options_.locale.isEmpty()) {
    options_.locale = u"en_US"_s;
  }
  restart();
}

void TestPlatform::restart() {
  // `emplace` destroys the old services before it makes the new ones, so two sets never hold the
  // folder at once.
  services_.emplace(options_);
}

}  // namespace velora::test
