/*
 * Decodes the bytes of a live report into plain structures that own their data. The header is
 * checked first, then the protobuf message is unpacked and copied section by section. A failed
 * check throws a `CrashError`, which passes up through the readers to the one public entry point
 * and is returned there as a value, so a caller gets either a whole report or an error, never a
 * half-filled report. Address lookup and the time format are kept here too.
 */
#include "diagnostics/crash_reporting/crash_report.h"

#include <cstring>

#include <QDateTime>

#include <live_report.pb-c.h>

#include "diagnostics/crash_reporting/capture/log_writer.h"
#include "platform/localization.h"
#include "platform/text.h"

namespace velora::crash_reporting {
namespace {

using platform::localized;

// The magic is followed by a single version byte, and the message starts right after it.
constexpr qsizetype kHeaderSize = kLiveReportMagic.size() + 1;
constexpr size_t kUuidSize = 16;

using Message = std::unique_ptr<Livereport__CrashReport, decltype([](Livereport__CrashReport* message) {
                                  // Frees the message with all its strings and arrays, so whatever
                                  // outlives it must be copied out first. The null allocator has
                                  // to match the one given to unpack.
                                  livereport__crash_report__free_unpacked(message, nullptr);
                                })>;

/// Thrown only as far as `fromData`.
void require(bool condition, const QString& problem) {
  if (!condition) {
    throw CrashError{CrashError::Code::Decoding, problem.toStdString()};
  }
}

template <typename T>
const T& present(const T* part, const QString& name) {
  require(part, localized(u"Crash report is missing "_s + name));
  return *part;
}

// Only a null pointer counts as missing; an empty string passes. `present` returns the first
// character by reference, and taking its address gives the text pointer back.
QString presentText(const char* text, const QString& name) {
  return QString::fromUtf8(&present(text, name + u" field"_s));
}

Message unpack(const QByteArray& data) {
  // Header bytes alone are not enough: at least one byte of message must follow. This also keeps
  // the index of the version byte in range.
  require(data.size() > kHeaderSize, localized(u"Could not decode truncated crash log"_s));
  require(data.startsWith(QByteArrayView(kLiveReportMagic)), localized(u"Could not decode invalid crash log header"_s));
  // Without the cast, a version above 127 would turn negative where char is signed.
  const auto version = static_cast<quint8>(data[kHeaderSize - 1]);
  require(version == kLiveReportVersion,
          platform::stringWithFormat(localized(u"Could not decode unsupported crash report version: %d"_s), version));
  Message message(livereport__crash_report__unpack(nullptr, data.size() - kHeaderSize,
                                                   reinterpret_cast<const uint8_t*>(data.constData()) + kHeaderSize));
  require(message != nullptr, localized(u"An unknown error occured decoding the crash report"_s));
  return message;
}

CrashReportThreadInfo readThread(const Livereport__CrashReport__Thread& thread) {
  CrashReportThreadInfo info{thread.thread_number, thread.crashed != 0};
  for (const auto* frame : std::span(thread.frames, thread.n_frames)) {
    info.stackFrames.push_back(frame->pc);
  }
  for (const auto* value : std::span(thread.registers, thread.n_registers)) {
    // One register without a name rejects the whole report, not just its thread.
    require(value->name, u"Missing register name in register value"_s);
    info.registers.push_back({QString::fromUtf8(value->name), value->value});
  }
  return info;
}

CrashReportBinaryImageInfo readImage(const Livereport__CrashReport__BinaryImage& image) {
  require(image.name, u"Missing image name in image record"_s);
  // An image may lack a UUID, which leaves its text null. Otherwise 16 bytes become 32 hexadecimal
  // digits, and the report text looks up loaded images by this same spelling, so the two must
  // change together.
  require(image.uuid.len == 0 || image.uuid.len == kUuidSize, u"Invalid image binary UUID length"_s);
  const QByteArray uuid(reinterpret_cast<const char*>(image.uuid.data), static_cast<qsizetype>(image.uuid.len));
  return {image.base_address, image.size, QString::fromUtf8(image.name),
          uuid.isEmpty() ? QString() : QString::fromLatin1(uuid.toHex())};
}

/// The decoder keeps a number that the schema does not name in the enum field, and reading such a value as the enum is
/// undefined, so the field is read as the integer it holds.
template <typename Enum>
int numberIn(const Enum& field) {
  // The copy below is right only while the enum is as wide as an int.
  static_assert(sizeof(Enum) == sizeof(int));
  int number = 0;
  std::memcpy(&number, &field, sizeof number);
  return number;
}

void readHead(const Livereport__CrashReport& message, CrashReport& report) {
  const auto& system = present(message.system_info, u"System Information section"_s);
  report.systemInfo = {numberIn(system.operating_system), numberIn(system.architecture),
                       presentText(system.os_version, u"System Information OS version"_s),
                       timestampText(system.timestamp), QString::fromUtf8(system.build_version)};
  const auto& application = present(message.application_info, u"Application Information section"_s);
  report.applicationInfo = {presentText(application.identifier, u"Application Information app identifier"_s),
                            presentText(application.version, u"Application Information app version"_s)};
  // Process information is optional as a whole, and its names may be missing one by one:
  // `fromUtf8` turns a null pointer into a null string.
  if (const auto* process = message.process_info) {
    report.processInfo = {QString::fromUtf8(process->process_name), process->process_id,
                          QString::fromUtf8(process->process_path), QString::fromUtf8(process->parent_process_name),
                          process->parent_process_id};
  }
}

void readCrash(const Livereport__CrashReport& message, CrashReport& report) {
  const auto& signal = present(message.signal, u"Signal Information section"_s);
  report.signalInfo = {presentText(signal.name, u"signal name"_s), presentText(signal.code, u"signal code"_s),
                       signal.address};
  require(message.n_threads > 0, localized(u"Crash report is missing thread state information"_s));
  for (const auto* thread : std::span(message.threads, message.n_threads)) {
    report.threads.push_back(readThread(*thread));
  }
  require(message.n_binary_images > 0, localized(u"Crash report is missing binary image information"_s));
  for (const auto* image : std::span(message.binary_images, message.n_binary_images)) {
    report.images.push_back(readImage(*image));
  }
  // Most crashes have no exception. Where there is one, its name and reason are required, but its
  // stack symbols are not.
  if (const auto* exception = message.exception) {
    report.exceptionInfo = {presentText(exception->name, u"exception name"_s),
                            presentText(exception->reason, u"exception reason"_s),
                            QString::fromUtf8(exception->stack_symbols)};
  }
}

}  // namespace

// Only `CrashError` is turned into a result; any other exception, such as a failed allocation,
// goes on to the caller.
std::variant<CrashReport, CrashError> CrashReport::fromData(const QByteArray& data) try {
  const Message message = unpack(data);
  CrashReport report;
  readHead(*message, report);
  readCrash(*message, report);
  return report;
} catch (const CrashError& error) {
  return error;
}

QString timestampText(quint64 secondsSince1970, const QTimeZone& zone) {
  if (secondsSince1970 == 0) {
    return {};
  }
  const QDateTime moment = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(secondsSince1970), zone);
  // The sign is printed apart from the digits, because an offset of -30 minutes has 0 whole hours
  // and would lose it. An offset of -12600 seconds is -210 minutes and prints as -0330.
  const int offsetMin = moment.offsetFromUtc() / 60;
  return platform::stringWithFormat(u"%d-%d-%d %02d:%d:%d %@%02d%02d"_s, moment.date().year(), moment.date().month(),
                                    moment.date().day(), moment.time().hour(), moment.time().minute(),
                                    moment.time().second(), offsetMin < 0 ? "-" : "+", std::abs(offsetMin) / 60,
                                    std::abs(offsetMin) % 60);
}

const CrashReportBinaryImageInfo* CrashReport::imageForAddress(quint64 address) const {
  const auto found = std::ranges::find_if(images, [&](const auto& image) {
    // Subtracting, rather than adding size to base, cannot overflow for an image at the top of the
    // address space; the first test keeps the difference from wrapping. With base 0x1000 and size
    // 0x200, 0x11ff is inside and 0x1200 is not.
    return address >= image.imageBaseAddress && address - image.imageBaseAddress < image.imageSize;
  });
  return found == images.end() ? nullptr : &*found;
}

}  // namespace velora::crash_reporting
