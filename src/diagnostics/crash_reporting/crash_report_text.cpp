/*
 * Renders a decoded report as text: header, signal, exception if there is one, the frames of each
 * thread, registers and images. The report holds bare addresses from an earlier run, so names come
 * from the images loaded in the present process. Images are matched by UUID, and each address is
 * moved from its recorded base to the present one before lookup. A frame that cannot be named
 * falls back to image base and offset.
 */
#include "diagnostics/crash_reporting/crash_report_text.h"

#include "diagnostics/signal_safe/loaded_images.h"
#include "diagnostics/signal_safe/symbols.h"
#include "platform/text.h"

namespace velora::crash_reporting {
namespace {

using platform::stringWithFormat;
using LoadAddresses = QHash<QString, quint64>;

constexpr int kImageColumnWidth = 36;
constexpr size_t kRegistersPerLine = 4;
const QString kUnknown = u"???"_s;

QString orUnknown(const QString& text) {
  return text.isEmpty() ? kUnknown : text;
}

// `value` gives an empty string for a number outside the list, negative ones included. A gap in
// the list does the same, so architecture 4 reads "Unknown (4)".
QString nameAt(const QStringList& names, int number) {
  const QString name = names.value(number);
  return name.isEmpty() ? stringWithFormat(u"Unknown (%d)"_s, number) : name;
}

QString systemName(const CrashReport& report) {
  return nameAt({u"Mac OS X"_s, u"iOS"_s, u"iOS Simulator"_s, u"Linux"_s}, report.systemInfo.operatingSystem);
}

QString codeType(const CrashReport& report) {
  return nameAt({u"X86"_s, u"X86-64"_s, u"ARM"_s, u"PPC"_s, {}, u"ARM-64"_s}, report.systemInfo.architecture);
}

QString fileNameOf(const CrashReportBinaryImageInfo& image) {
  return image.imageName.section(u'/', -1);
}

// Maps each UUID to where its image is loaded now. An image without a UUID is left out, and its
// frames stay without symbols.
LoadAddresses binaryImagesKeyedByUUID() {
  LoadAddresses addresses;
  for (signal_safe::ImageCursor cursor; const auto image = cursor.next();) {
    if (image->uuid) {
      addresses[QString::fromLatin1(QByteArrayView(*image->uuid).toByteArray().toHex())] = image->base;
    }
  }
  return addresses;
}

QString headerText(const CrashReport& report, const QString& generator) {
  const CrashReportProcessInfo process = report.processInfo.value_or(CrashReportProcessInfo());
  // A missing process would otherwise show the default id 0 as if it were real; the names need no
  // such test, being empty.
  const auto idText = [&](quint32 id) { return report.processInfo ? QString::number(id) : kUnknown; };
  const CrashReportSystemInfo& system = report.systemInfo;
  return stringWithFormat(
      u"Generator:       %@\n"
      "Process:         %@ [%@]\n"
      "Path:            %@\n"
      "Identifier:      %@\n"
      "Version:         %@\n"
      "Code Type:       %@\n"
      "Parent Process:  %@ [%@]\n\n"
      "Date/Time:       %@\n"
      "OS Version:      %@ %@ (%@)\n"
      "Report Version:  103\n\n"_s,
      generator, orUnknown(process.processName), idText(process.processID), orUnknown(process.processPath),
      report.applicationInfo.applicationIdentifier, report.applicationInfo.applicationVersion, codeType(report),
      orUnknown(process.parentProcessName), idText(process.parentProcessID), orUnknown(system.timestamp),
      systemName(report), system.operatingSystemVersion, orUnknown(system.buildVersion));
}

QString exceptionText(const CrashReportExceptionInfo& exception) {
  QString text = stringWithFormat(
      u"Application Specific Information:\n*** Terminating app due to uncaught exception '%@', reason: '%@'\n"_s,
      exception.exceptionName, exception.exceptionReason);
  if (!exception.stackSymbols.isEmpty()) {
    text += stringWithFormat(u"*** Call stack at first throw:\n%@\n\n"_s, exception.stackSymbols);
  }
  return text + u"terminate called throwing an exception\nabort() called\n\n"_s;
}

QString symbolText(quint64 address, const CrashReportBinaryImageInfo* image, const LoadAddresses& loaded,
                   bool isReturn) {
  // An address 0x401234 in an image recorded at 0x400000 has offset 0x1234. If that image is now
  // loaded at 0x700000, the lookup uses 0x701234; without a symbol the text is "0x400000 + 4660".
  // An address outside the known images gives "0x0 + 0".
  const quint64 offset = image ? address - image->imageBaseAddress : 0;
  if (image && loaded.contains(image->imageUUID)) {
    const quint64 here = loaded[image->imageUUID] + offset;
    // A call that never returns may be the last instruction of its function.
    if (const auto symbol = signal_safe::symbolAt(isReturn ? here - 1 : here)) {
      // The distance is counted from the unshifted address, so the step back by one affects which
      // function is found but not the offset shown.
      return stringWithFormat(u"%@ + %qd"_s, symbol->name.c_str(), here - symbol->start);
    }
  }
  return stringWithFormat(u"0x%qx + %qd"_s, image ? image->imageBaseAddress : 0, offset);
}

QString framesText(const CrashReportThreadInfo& thread, const CrashReport& report, const LoadAddresses& loaded) {
  QString text;
  for (size_t index = 0; index < thread.stackFrames.size(); ++index) {
    const quint64 address = thread.stackFrames[index];
    const CrashReportBinaryImageInfo* image = report.imageForAddress(address);
    // Frame 0 holds the instruction pointer itself, while the frames after it hold return
    // addresses, hence `index > 0`. A file name longer than the column is cut to fit.
    text += stringWithFormat(u"%-4ld%@0x%08qx %@\n"_s, index,
                             image ? fileNameOf(*image).leftJustified(kImageColumnWidth, u' ', true) : kUnknown,
                             address, symbolText(address, image, loaded, index > 0));
  }
  return text;
}

QString registersText(const CrashReportThreadInfo& thread, const QString& type) {
  // These types have 32-bit registers and get 8 digits. The rest, unknown types included, get 16,
  // so that no value looks shortened.
  const bool isNarrow = type == u"X86" || type == u"ARM" || type == u"PPC";
  QString text = stringWithFormat(u"Thread %ld crashed with %@ Thread State:\n"_s, thread.threadNumber, type);
  size_t count = 0;
  for (const auto& [name, value] : thread.registers) {
    text += stringWithFormat(isNarrow ? u"%@:\t0x%08qx "_s : u"%@:\t0x%016qx "_s, name.rightJustified(6), value);
    if (++count % kRegistersPerLine == 0) {
      text += u'\n';
    }
  }
  return text + ((count + 1) % 3 != 0 ? u"\n\n"_s : u"\n"_s);
}

// Takes a copy so that sorting by address leaves the report's own order alone.
QString imagesText(std::vector<CrashReportBinaryImageInfo> images) {
  std::ranges::stable_sort(images, {}, &CrashReportBinaryImageInfo::imageBaseAddress);
  QString text = u"Binary Images:\n"_s;
  for (const CrashReportBinaryImageInfo& image : images) {
    // The two fixed unknowns fill columns for which the report has no data.
    text += stringWithFormat(u"0x%qx - 0x%qx  %@ %@ (%@) <%@> %@\n"_s, image.imageBaseAddress,
                             image.imageBaseAddress + image.imageSize, fileNameOf(image), kUnknown, kUnknown,
                             orUnknown(image.imageUUID), image.imageName);
  }
  return text;
}

}  // namespace

QString stringValueForCrashReport(const CrashReport& report, const QString& generator) {
  QString text = headerText(report, generator);
  text += stringWithFormat(u"Exception Type:  %@\nException Codes: %@ at 0x%qx\n"_s, report.signalInfo.name,
                           report.signalInfo.code, report.signalInfo.address);
  // The first thread marked as crashed is used. If none is marked, both this line and the
  // registers are left out.
  const auto crashed = std::ranges::find(report.threads, true, &CrashReportThreadInfo::crashed);
  if (crashed != report.threads.end()) {
    text += stringWithFormat(u"Crashed Thread:  %ld\n"_s, crashed->threadNumber);
  }
  text += u'\n';
  if (report.exceptionInfo) {
    text += exceptionText(*report.exceptionInfo);
  }

  const LoadAddresses loaded = binaryImagesKeyedByUUID();
  for (const CrashReportThreadInfo& thread : report.threads) {
    // With an exception, the thread is not headed "Crashed" and its registers are not printed,
    // though the "Crashed Thread" line above still names it.
    const QString heading = thread.crashed && !report.exceptionInfo ? u"Thread %ld Crashed:\n"_s : u"Thread %ld:\n"_s;
    text += stringWithFormat(heading, thread.threadNumber) + framesText(thread, report, loaded) + u'\n';
  }
  if (crashed != report.threads.end() && !report.exceptionInfo) {
    text += registersText(*crashed, codeType(report));
  }
  return text + imagesText(report.images);
}

}  // namespace velora::crash_reporting
