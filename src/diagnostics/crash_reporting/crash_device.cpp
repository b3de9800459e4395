/*
 * Gathers facts about the device and the running system into one dictionary for a crash report.
 * Fixed facts come from the platform layer; live figures are read afresh on each call from /proc,
 * /sys and the volume that holds the documents folder. A read that fails turns into empty text,
 * missing keys or a default, so that one absent source does not cost the report the others.
 */
#include "diagnostics/crash_reporting/crash_device.h"

#include <QDir>
#include <QRegularExpression>
#include <QStorageInfo>

#include "diagnostics/crash_reporting/host_info.h"
#include "platform/device/device.h"
#include "platform/device/life_cycle.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/network/addresses.h"
#include "platform/text.h"
#include "ui/shell/window.h"

namespace velora::crash_reporting::crash_device {
namespace {

using platform::Array;
using platform::Dictionary;

// For a sensor that nobody is watching.
constexpr int kNotMonitored = -1;
constexpr int kPhoneIdiom = 0;

// A file that cannot be read gives empty text. The kernel ends such files with a newline; left in
// place, it would make the comparison with "Battery" fail.
QString kernelText(const QString& path) {
  return QString::fromUtf8(platform::readFile(path).value_or(QByteArray())).trimmed();
}

Array currentIPAddresses() {
  Array addresses;
  for (const platform::InterfaceAddress& entry : platform::interfaceIPv4Addresses()) {
    addresses.emplace_back(Dictionary{{u"name"_s, entry.interfaceName}, {u"address"_s, entry.address}});
  }
  return addresses;
}

// The pattern keeps the entries whose names begin with a digit, which are the process ids. A
// process may end between the listing and the read of its name, which is then empty.
Array runningProcesses() {
  Array processes;
  for (const QString& id : QDir(u"/proc"_s).entryList({u"[0-9]*"_s}, QDir::Dirs, QDir::Unsorted)) {
    processes.emplace_back(
        Dictionary{{u"ProcessID"_s, id}, {u"ProcessName"_s, kernelText(u"/proc/%1/comm"_s.arg(id))}});
  }
  std::ranges::reverse(processes);
  return processes;
}

Dictionary diskAttributes() {
  const QStorageInfo disk(platform::Folders::shared().documents());
  const auto available = static_cast<double>(disk.bytesAvailable());
  const auto total = static_cast<double>(disk.bytesTotal());
  // For an ordinary user, "du" also counts blocks that are free but reserved for root, since
  // `bytesAvailable` leaves those out.
  return {{u"df"_s, available}, {u"dt"_s, total}, {u"du"_s, total - available}};
}

Dictionary memoryAttributes() {
  // MemFree has to stand on the line right after MemTotal; otherwise nothing matches and all three
  // keys are left out.
  static const QRegularExpression kTotalAndFree(uR"(MemTotal: *(\d+) kB\nMemFree: *(\d+) kB)"_s);
  const QRegularExpressionMatch match = kTotalAndFree.match(kernelText(u"/proc/meminfo"_s));
  if (!match.hasMatch()) {
    platform::logInfo(u"Failed to fetch vm statistics"_s);
    return {};
  }
  // The kernel's kB is 1024 bytes, so 2000 kB becomes 2048000. Used memory takes in the page
  // cache, which MemFree does not count.
  const qint64 total = match.captured(1).toLongLong() * 1024;
  const qint64 free = match.captured(2).toLongLong() * 1024;
  return {{u"freeMemory"_s, free}, {u"usedMemory"_s, total - free}, {u"totalMemory"_s, total}};
}

/// The state is 0 when unknown, 1 unplugged, 2 charging and 3 full.
Dictionary batteryAttributes() {
  for (const QFileInfo& supply : QDir(u"/sys/class/power_supply"_s).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const auto read = [&](const QString& name) { return kernelText(supply.filePath() + u'/' + name); };
    // The first battery found ends the search. "Charging" is at index 1 of the list and becomes 2;
    // a status that is not listed gives -1 and becomes 0.
    if (read(u"type"_s) == u"Battery") {
      const QStringList states = {u"Discharging"_s, u"Charging"_s, u"Full"_s};
      return {{u"batteryLevel"_s, read(u"capacity"_s).toDouble() / 100},
              {u"batteryState"_s, states.indexOf(read(u"status"_s)) + 1}};
    }
  }
  return {{u"batteryLevel"_s, -1.0}, {u"batteryState"_s, 0}};
}

}  // namespace

QString deviceID(const QString& apiKey) {
  return SHA1StringFromString(platform::Device::current().facts().uniqueIdentifier, apiKey);
}

Dictionary attributesIncludingUDID(bool includesUDID, const QString& apiKey) {
  const platform::DeviceFacts& facts = platform::Device::current().facts();
  const ui::Window* window = ui::Window::current();
  Dictionary attributes = {
      {u"did"_s, deviceID(apiKey)},
      {u"ip"_s, currentIPAddresses()},
      {u"model"_s, facts.machine},
      {u"processes"_s, runningProcesses()},
      {u"systemName"_s, facts.systemName},
      {u"systemVersion"_s, facts.systemVersion},
      {u"uiIdiom"_s, kPhoneIdiom},
      {u"simulator"_s, facts.machine.contains(u"Simulator")},
      {u"proximityState"_s, kNotMonitored},
      {u"orientation"_s, kNotMonitored},
      {u"statusBarOrientation"_s, window ? window->orientation() : ui::Orientation::Portrait},
      {u"supportsMultitasking"_s, facts.isMultitaskingSupported},
  };
  attributes.merge(diskAttributes());
  attributes.merge(memoryAttributes());
  attributes.merge(batteryAttributes());
  if (includesUDID) {
    attributes[u"udid"_s] = facts.uniqueIdentifier;
  }
  return attributes;
}

int applicationState() {
  return static_cast<int>(platform::LifeCycle::shared().state());
}

double backgroundTimeRemaining() {
  const platform::LifeCycle& lifeCycle = platform::LifeCycle::shared();
  return lifeCycle.state() == platform::ApplicationState::Background ? lifeCycle.backgroundTimeRemainingSec() : 0;
}

}  // namespace velora::crash_reporting::crash_device
