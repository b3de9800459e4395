#include "platform/sensors/iio_buffer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <utility>

#include <QDir>
#include <QSaveFile>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/log.h"
#include "platform/sensors/iio_attributes.h"
#include "platform/text.h"

namespace velora::platform {

namespace {

/// Which start of the machine this is: a process's number is another's after a restart, and the kernel has its
/// settings back then.
QString bootId() {
  return QString::fromStdString(readIioAttribute(u"/proc/sys/kernel/random/boot_id"_s).value_or(std::string()));
}

/// When the process `pid` started, in the kernel's ticks since the boot, so that a number that another process has
/// taken since is not taken for the one that left a note; none when no such process lives.
QString startTimeOf(pid_t pid) {
  const auto stat = readIioAttribute(u"/proc/%1/stat"_s.arg(pid));
  // The name in brackets may hold spaces and brackets of its own; the fields after it do not.
  const std::size_t nameEnd = stat ? stat->rfind(')') : std::string::npos;
  if (nameEnd == std::string::npos) {
    return {};
  }
  // The fields after the name are the third and on; the start time is the 22nd.
  return QString::fromStdString(stat->substr(nameEnd + 1)).split(u' ', Qt::SkipEmptyParts).value(22 - 3);
}

}  // namespace

/// What was changed in the device's folder, by name there, with the values that it had and those that it was given, to
/// be put back in the opposite order. Each change is noted before it is made, with this process's number and start,
/// so that a start after a crash can put it back; see reclaim().
struct IioBufferReader::Settings {
  struct Change {
    QString name;
    std::string previous;
    std::string written;
  };

  Settings(QString deviceFolder, QString notePath) : folder(std::move(deviceFolder)), note(std::move(notePath)) {}

  QString folder;
  QString note;
  std::vector<Change> changes;
  /// Why the last change that failed was refused: the errno of the write, as the driver's EINVAL or ENOMEM.
  int refusal = 0;

  bool change(const QString& name, std::string_view value) {
    const QString path = folder + u'/' + name;
    auto previous = readIioAttribute(path);
    if (!previous) {
      refusal = ENOENT;
      return false;
    }
    changes.push_back({name, std::move(*previous), std::string(value)});
    writeNote();
    if (!writeIioAttribute(path, value)) {
      refusal = errno;
      changes.pop_back();
      writeNote();
      return false;
    }
    // As the driver reads it back, as "50.000000" for "50", so that a later start knows it for ours.
    if (auto written = readIioAttribute(path); written && *written != value) {
      changes.back().written = std::move(*written);
      writeNote();
    }
    return true;
  }

  /// Why the file `name` did not take its change, as the log says it.
  QString refused(const QString& name) const {
    return u"%1 cannot be set: %2"_s.arg(name, QString::fromLocal8Bit(std::strerror(refusal)));
  }

  void writeNote() const {
    if (note.isEmpty()) {
      return;
    }
    QString text = u"%1\t%2\t%3\t%4\n"_s.arg(getpid()).arg(bootId(), startTimeOf(getpid()), folder);
    for (const auto& [name, previous, written] : changes) {
      text += name + u'\t' + QString::fromStdString(previous) + u'\t' + QString::fromStdString(written) + u'\n';
    }
    QSaveFile file(note);
    if (file.open(QIODevice::WriteOnly)) {
      // Whatever the umask, since a note that others could have written is not taken back.
      file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      file.write(text.toUtf8());
      file.commit();
    }
  }

  /// Whether `value` is one that the file `name` had or was given in `changes`, as it may be changed more than once.
  static bool isNoted(const std::vector<Change>& changes, const QString& name,
                      const std::optional<std::string>& value) {
    return std::ranges::any_of(changes, [&](const Change& change) {
      return change.name == name && (value == change.written || value == change.previous);
    });
  }

  ~Settings() {
    // A file that holds neither what it had nor what it was given has been set by another program since, as a sensor
    // daemon that turned the buffer off to take it: putting ours back, enable=0 first, would turn its buffer off.
    const bool isOurs = std::ranges::all_of(changes, [this](const Change& change) {
      return isNoted(changes, change.name, readIioAttribute(folder + u'/' + change.name));
    });
    if (isOurs) {
      for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        writeIioAttribute(folder + u'/' + change->name, change->previous);
      }
    } else if (QFileInfo::exists(folder)) {
      logWarning(
          u"Another program has set up the accelerometer's buffer since, so it is left as that program set it"_s);
    }
    if (!note.isEmpty()) {
      QFile::remove(note);
    }
  }
};

namespace {

// A stand-in's writer may come back, as a device's never leaves; until then the reader looks again this often.
constexpr int kWriterWaitMs = 100;
// Enough for a device that gathers records in a FIFO of its own and hands them over a few hundred at a time.
constexpr std::size_t kRecordsPerRead = 256;
// The buffer must hold more than that, and some to spare for a main thread that is busy for a moment.
constexpr int kBufferRecords = 64;
constexpr const char* kChannels[] = {"in_accel_x_en", "in_accel_y_en", "in_accel_z_en"};
constexpr const char* kTimestampEnable = "in_timestamp_en";
constexpr const char* kTrigger = "trigger/current_trigger";
// Drivers name the rate for the accelerometer or for the whole device, and the rates they offer either way too, in
// any pairing.
constexpr const char* kRateFiles[] = {"in_accel_sampling_frequency", "sampling_frequency"};
constexpr const char* kOfferedRateFiles[] = {"in_accel_sampling_frequency_available", "sampling_frequency_available"};
// Newer kernels give each buffer a folder that holds its channels too; older ones, and newer ones for the first
// buffer still, have buffer/ with the channels in scan_elements/.
constexpr const char* kBufferFolders[] = {"buffer0", "buffer"};
constexpr const char* kScanFolders[] = {"buffer0", "scan_elements"};

/// Each file that a reader may change, by name in the device's folder; a note that names any other is not a reader's.
bool isReaderSetting(const QString& name) {
  static const QStringList names = [] {
    QStringList all{QLatin1String(kTrigger)};
    for (const char* scan : kScanFolders) {
      all << QLatin1String(scan) + u'/' + QLatin1String(kTimestampEnable);
      for (const char* channel : kChannels) {
        all << QLatin1String(scan) + u'/' + QLatin1String(channel);
      }
    }
    for (const char* rate : kRateFiles) {
      all << QLatin1String(rate);
    }
    for (const char* folder : kBufferFolders) {
      for (const char* file : {"length", "watermark", "enable"}) {
        all << QLatin1String(folder) + u'/' + QLatin1String(file);
      }
    }
    return all;
  }();
  return names.contains(name);
}

/// Some drivers start without a trigger, and then offer their own under the device's name.
void chooseTrigger(const IioAccelerometer& device, IioBufferReader::Settings& settings) {
  const auto chosen = readIioAttribute(device.file(QLatin1String(kTrigger)));
  const auto deviceName = readIioAttribute(device.file(u"name"_s));
  if (!chosen || !chosen->empty() || !deviceName) {
    return;
  }
  const QDir root(device.root);
  for (const QString& trigger : root.entryList({u"trigger*"_s}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const auto name = readIioAttribute(root.filePath(trigger + u"/name"_s));
    if (name && name->starts_with(*deviceName) && settings.change(QLatin1String(kTrigger), *name)) {
      return;
    }
  }
}

/// The first of `names` in the device's folder; empty when there is none.
QString firstExisting(const IioAccelerometer& device, const auto& names) {
  for (const char* name : names) {
    if (QFileInfo::exists(device.file(QLatin1String(name)))) {
      return QLatin1String(name);
    }
  }
  return {};
}

/// Chooses the slowest rate that the device offers at or above `rateHz`, where it says which it offers, and answers
/// the rate that it has then; none where it does not say.
std::optional<double> chooseRate(const IioAccelerometer& device, double rateHz, IioBufferReader::Settings& settings) {
  const QString rateFile = firstExisting(device, kRateFiles);
  if (rateFile.isEmpty()) {
    return std::nullopt;
  }
  const QString offeredFile = firstExisting(device, kOfferedRateFiles);
  const auto offered = offeredFile.isEmpty() ? std::nullopt : readIioAttribute(device.file(offeredFile));
  std::optional<std::pair<double, std::string>> best;
  for (const QString& word : QString::fromStdString(offered.value_or(std::string())).split(u' ', Qt::SkipEmptyParts)) {
    const auto rate = parseIioNumber(word.toStdString());
    if (rate && *rate >= rateHz && (!best || *rate < best->first)) {
      best = {*rate, word.toStdString()};
    }
  }
  if (best && !settings.change(rateFile, best->second)) {
    logWarning(u"The accelerometer keeps its rate, since %1 refused %2 Hz: %3"_s.arg(
        rateFile, QString::fromStdString(best->second), QString::fromLocal8Bit(std::strerror(settings.refusal))));
  }
  const auto text = readIioAttribute(device.file(rateFile));
  const auto rate = text ? parseIioNumber(*text) : std::nullopt;
  return rate && std::isfinite(*rate) && *rate > 0 ? rate : std::nullopt;
}

/// The length of the buffer in records; none where it cannot be read.
std::optional<std::int64_t> bufferLength(const IioAccelerometer& device, const QString& bufferFolder) {
  const auto records = readIioAttribute(device.file(bufferFolder + u"/length"_s));
  return records ? parseIioInteger(*records) : std::nullopt;
}

/// Gives the buffer the length that the reader wants, or the longest below it that the driver can have: a driver that
/// cannot have so long a buffer says so, and may have a shorter one that still holds a few wakes.
bool setLength(const QString& bufferFolder, IioBufferReader::Settings& settings) {
  for (int wanted = kBufferRecords; wanted >= 2 * IioBufferReader::kRecordsPerWake; wanted /= 2) {
    if (settings.change(bufferFolder + u"/length"_s, std::to_string(wanted))) {
      return true;
    }
    if (settings.refusal != ENOMEM) {
      break;
    }
  }
  return false;
}

/// A longer buffer than the reader wants is left as it is, as it may be another program's choice, which is put back.
void gatherRecords(const IioAccelerometer& device, const QString& bufferFolder, IioBufferReader::Settings& settings) {
  if (const auto count = bufferLength(device, bufferFolder); count && *count < kBufferRecords) {
    setLength(bufferFolder, settings);
  }
  settings.change(bufferFolder + u"/watermark"_s, std::to_string(IioBufferReader::kRecordsPerWake));
}

/// Enables the buffer. A driver allocates it whole then, and refuses one that it cannot hold, as one that another
/// program left far longer than a reader needs, or on a small device even the reader's own: a shorter one that still
/// holds a few wakes serves.
bool enableBuffer(const IioAccelerometer& device, const QString& bufferFolder, IioBufferReader::Settings& settings) {
  while (!settings.change(bufferFolder + u"/enable"_s, "1")) {
    const int refusal = settings.refusal;
    const auto count = bufferLength(device, bufferFolder);
    const std::int64_t shorter = count ? std::min<std::int64_t>(*count / 2, kBufferRecords) : 0;
    if (refusal != ENOMEM || shorter < 2 * IioBufferReader::kRecordsPerWake ||
        !settings.change(bufferFolder + u"/length"_s, std::to_string(shorter))) {
      settings.refusal = refusal;
      return false;
    }
    logInfo(u"The accelerometer's buffer of %1 records cannot be enabled (%2), so it is shortened to %3"_s.arg(*count)
                .arg(QString::fromLocal8Bit(std::strerror(refusal)))
                .arg(shorter));
  }
  return true;
}

/// Leaves the device as it is, and the note to be written afresh.
bool drop(const QString& note, const QString& why) {
  logWarning(u"The accelerometer's buffer is left as it is, and %1 dropped, since %2"_s.arg(note, why));
  QFile::remove(note);
  return true;
}

/// This user's note, which nobody else may have written; none when there is no note, or when the note is another's.
std::optional<QStringList> readNote(const QString& note) {
  // Not blocking, as at a FIFO in its place.
  const int descriptor = ::open(QFile::encodeName(note).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0 && errno != ELOOP) {
    return QStringList();
  }
  struct stat status {};
  const bool isOurs = descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                      status.st_uid == getuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
  QFile file;
  if (!isOurs || !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    if (descriptor >= 0) {
      close(descriptor);
    }
    return std::nullopt;
  }
  return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

/// Puts back the settings that a reader of a process that has ended without putting them back noted, as a crash
/// leaves the buffer enabled. False while that process lives. The note is dropped, and the device left as it is, when
/// anyone but this user could have written it, when it names a file that no reader changes, and when another program
/// has set the buffer since, as a sensor daemon that took it over.
bool reclaim(const IioAccelerometer& device, const QString& note) {
  const auto lines = note.isEmpty() ? QStringList() : readNote(note);
  if (!lines) {
    return drop(note, u"others than this user could have written it"_s);
  }
  if (lines->isEmpty()) {
    return true;
  }
  const QStringList owner = lines->front().split(u'\t');
  if (owner.size() != 4) {
    return drop(note, u"it is not one that this version writes"_s);
  }
  // After a restart the kernel has its own settings back, and a process's number is another's.
  if (owner[1] != bootId()) {
    QFile::remove(note);
    return true;
  }
  if (owner[3] != device.folder) {
    return drop(note, u"it is another device's"_s);
  }
  // A writer that could not tell its own start time is taken to live while its number does.
  const pid_t writer = owner[0].toInt();
  if (owner[2].isEmpty() ? writer > 0 && kill(writer, 0) == 0 : startTimeOf(writer) == owner[2]) {
    return false;
  }
  std::vector<IioBufferReader::Settings::Change> noted;
  for (qsizetype i = 1; i < lines->size(); ++i) {
    const QStringList fields = lines->at(i).split(u'\t');
    if (fields.size() != 3 || !isReaderSetting(fields[0])) {
      return drop(note, u"it names what no reader changes"_s);
    }
    noted.push_back({fields[0], fields[1].toStdString(), fields[2].toStdString()});
  }
  // Either as the reader found it or as it left it by any of its changes: a crash may come between noting a change
  // and making it.
  for (const auto& change : noted) {
    if (!IioBufferReader::Settings::isNoted(noted, change.name, readIioAttribute(device.file(change.name)))) {
      return drop(note, u"another program has set %1 since"_s.arg(change.name));
    }
  }
  for (auto change = noted.rbegin(); change != noted.rend(); ++change) {
    writeIioAttribute(device.file(change->name), change->previous);
  }
  QFile::remove(note);
  return true;
}

}  // namespace

std::unique_ptr<IioBufferReader> IioBufferReader::open(const IioAccelerometer& device, const QString& node,
                                                       double rateHz, const QString& note, QString* problem) {
  QString why;
  auto reader = tryOpen(device, node, rateHz, note, why);
  if (problem) {
    *problem = why;
  }
  return reader;
}

bool IioBufferReader::isFree(const IioAccelerometer& device) {
  for (const char* folder : kBufferFolders) {
    if (const QString enable = device.file(QLatin1String(folder) + u"/enable"_s); QFileInfo::exists(enable)) {
      return readIioAttribute(enable) == "0";
    }
  }
  return false;
}

std::unique_ptr<IioBufferReader> IioBufferReader::tryOpen(const IioAccelerometer& device, const QString& node,
                                                          double rateHz, const QString& note, QString& problem) {
  if (!reclaim(device, note)) {
    problem = u"another run of Velora is reading it"_s;
    return nullptr;
  }
  QString bufferFolder;
  for (const char* folder : kBufferFolders) {
    if (bufferFolder.isEmpty() && QFileInfo::exists(device.file(QLatin1String(folder) + u"/enable"_s))) {
      bufferFolder = QLatin1String(folder);
    }
  }
  if (bufferFolder.isEmpty()) {
    problem = u"%1 has no buffer"_s.arg(device.name);
    return nullptr;
  }
  const QString enable = bufferFolder + u"/enable"_s;
  if (const auto enabled = readIioAttribute(device.file(enable)); enabled != "0") {
    problem = enabled ? u"another program has enabled it"_s : u"%1 cannot be read"_s.arg(enable);
    return nullptr;
  }
  // The buffer's own folder where it holds the channels, else the older one beside it.
  QString scanFolder = u"scan_elements"_s;
  if (QFileInfo::exists(device.file(bufferFolder + u'/' + QLatin1String(kChannels[0])))) {
    scanFolder = bufferFolder;
  }
  auto saved = std::make_unique<Settings>(device.folder, note);
  for (const char* channel : kChannels) {
    if (const QString name = scanFolder + u'/' + QLatin1String(channel); !saved->change(name, "1")) {
      problem = saved->refused(name);
      return nullptr;
    }
  }
  saved->change(scanFolder + u'/' + QLatin1String(kTimestampEnable), "1");
  auto layout = readScanLayout(device.file(scanFolder), problem);
  if (!layout) {
    return nullptr;
  }
  chooseTrigger(device, *saved);
  const auto deviceRateHz = chooseRate(device, rateHz, *saved);
  gatherRecords(device, bufferFolder, *saved);
  auto reader = std::unique_ptr<IioBufferReader>(new IioBufferReader(device, node, enable, *layout, std::move(saved)));
  reader->rateHz_ = deviceRateHz;
  if (!reader->openNode()) {
    problem = u"%1 cannot be opened: %2"_s.arg(reader->node_, QString::fromLocal8Bit(std::strerror(errno)));
    return nullptr;
  }
  if (!enableBuffer(device, bufferFolder, *reader->saved_)) {
    problem = reader->saved_->refused(enable);
    return nullptr;
  }
  return reader;
}

IioBufferReader::IioBufferReader(const IioAccelerometer& device, QString node, QString enable, IioScanLayout layout,
                                 std::unique_ptr<Settings> saved)
    : device_(device),
      node_(std::move(node)),
      enable_(std::move(enable)),
      layout_(layout),
      saved_(std::move(saved)),
      stopEvent_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

IioBufferReader::~IioBufferReader() {
  stopReading();
  if (descriptor_ >= 0) {
    close(descriptor_);
  }
  close(stopEvent_);
  // The buffer is disabled before the channels that it reads, in the opposite order of enabling.
  saved_.reset();
}

void IioBufferReader::stopReading() {
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(stopEvent_, &one, sizeof(one));
    thread_.join();
  }
}

void IioBufferReader::start(std::function<void(std::vector<IioRecord>)> onRecords,
                            std::function<void(QString)> onFailure) {
  onRecords_ = std::move(onRecords);
  onFailure_ = std::move(onFailure);
  thread_ = std::thread([this] { read(); });
}

bool IioBufferReader::openNode() {
  descriptor_ = ::open(QFile::encodeName(node_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  return descriptor_ >= 0;
}

void IioBufferReader::read() {
  std::vector<std::uint8_t> pending;
  while (true) {
    std::array<pollfd, 2> waits{{{descriptor_, POLLIN, 0}, {stopEvent_, POLLIN, 0}}};
    if (poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) {
      onFailure_(u"%1 cannot be waited for"_s.arg(device_.name));
      return;
    }
    if (waits[1].revents != 0) {
      return;
    }
    if ((waits[0].revents & (POLLERR | POLLNVAL)) != 0 || !readAvailable(pending)) {
      onFailure_(u"%1 is gone"_s.arg(device_.name));
      return;
    }
  }
}

/// False when the device has failed.
bool IioBufferReader::readAvailable(std::vector<std::uint8_t>& pending) {
  const std::size_t kept = pending.size();
  pending.resize(kept + layout_.recordBytes * kRecordsPerRead);
  const ssize_t length = ::read(descriptor_, pending.data() + kept, pending.size() - kept);
  if (length < 0) {
    pending.resize(kept);
    return errno == EAGAIN || errno == EINTR;
  }
  if (length == 0) {
    // Only a FIFO ends, when its writer leaves; the next one starts on a record of its own. Until it comes, the FIFO
    // reads as ended at once, so the reader looks again a while later, and ends when the FIFO is gone.
    pending.clear();
    pollfd wait{stopEvent_, POLLIN, 0};
    poll(&wait, 1, kWriterWaitMs);
    return access(QFile::encodeName(node_).constData(), F_OK) == 0;
  }
  pending.resize(kept + static_cast<std::size_t>(length));
  const std::size_t count = pending.size() / layout_.recordBytes;
  std::vector<IioRecord> records(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* record = pending.data() + i * layout_.recordBytes;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      const auto& field = layout_.axes.at(axis);
      records[i].raw.at(axis) = field.format.read(record + field.offset);
    }
    if (layout_.timestamp) {
      records[i].timestampNs = layout_.timestamp->format.read(record + layout_.timestamp->offset);
    }
  }
  pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(count * layout_.recordBytes));
  if (!records.empty()) {
    onRecords_(std::move(records));
  }
  return true;
}

}  // namespace velora::platform
