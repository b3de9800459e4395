#include "platform/sensors/iio_buffer.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

#include <QDir>
#include <QSaveFile>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "platform/sensors/iio_attributes.h"
#include "platform/text.h"

namespace velora::platform {

namespace {

/// Which start of the machine this is: a process's number is another's after a restart, and the kernel has its
/// settings back then.
QString bootId() {
  return QString::fromStdString(readIioAttribute(u"/proc/sys/kernel/random/boot_id"_s).value_or(std::string()));
}

}  // namespace

/// What was changed in the tree, with the values that it had, to be put back in the opposite order. Each change is
/// noted before it is made, with this process's number, so that a start after a crash can put it back; see reclaim().
struct IioBufferReader::Settings {
  explicit Settings(QString notePath) : note(std::move(notePath)) {}

  QString note;
  std::vector<std::pair<QString, std::string>> changes;

  bool change(const QString& path, std::string_view value) {
    auto previous = readIioAttribute(path);
    if (!previous) {
      return false;
    }
    changes.emplace_back(path, std::move(*previous));
    writeNote();
    if (!writeIioAttribute(path, value)) {
      changes.pop_back();
      writeNote();
      return false;
    }
    return true;
  }

  void writeNote() const {
    if (note.isEmpty()) {
      return;
    }
    QString text = u"%1 %2\n"_s.arg(getpid()).arg(bootId());
    for (const auto& [path, value] : changes) {
      text += path + u'\t' + QString::fromStdString(value) + u'\n';
    }
    QSaveFile file(note);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(text.toUtf8());
      file.commit();
    }
  }

  ~Settings() {
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
      writeIioAttribute(change->first, change->second);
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
// Woken for every record, the reader and then the main thread would each wake 49.5 times a second. A few records at a
// time, each dated by the kernel, cost a fifth of that, and come a tenth of a second late at most.
constexpr int kRecordsPerWake = 5;
// The buffer must hold more than that, and some to spare for a main thread that is busy for a moment.
constexpr int kBufferRecords = 64;
constexpr const char* kChannels[] = {"in_accel_x_en", "in_accel_y_en", "in_accel_z_en"};
constexpr const char* kTimestampEnable = "in_timestamp_en";

QString firstExisting(const IioAccelerometer& device, std::initializer_list<QString> names) {
  for (const QString& name : names) {
    if (QFileInfo::exists(device.file(name))) {
      return device.file(name);
    }
  }
  return {};
}

/// Some drivers start without a trigger, and then offer their own under the device's name.
void chooseTrigger(const IioAccelerometer& device, IioBufferReader::Settings& settings) {
  const QString current = device.file(u"trigger/current_trigger"_s);
  const auto chosen = readIioAttribute(current);
  const auto deviceName = readIioAttribute(device.file(u"name"_s));
  if (!chosen || !chosen->empty() || !deviceName) {
    return;
  }
  const QDir root(device.root);
  for (const QString& trigger : root.entryList({u"trigger*"_s}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const auto name = readIioAttribute(root.filePath(trigger + u"/name"_s));
    if (name && name->starts_with(*deviceName) && settings.change(current, *name)) {
      return;
    }
  }
}

/// The slowest rate that the device offers at or above `rateHz`, where it says which it offers.
void chooseRate(const IioAccelerometer& device, double rateHz, IioBufferReader::Settings& settings) {
  for (const QString& prefix : {u"in_accel_"_s, QString()}) {
    const auto offered = readIioAttribute(device.file(prefix + u"sampling_frequency_available"_s));
    if (!offered) {
      continue;
    }
    std::optional<std::pair<double, std::string>> best;
    for (const QString& word : QString::fromStdString(*offered).split(u' ', Qt::SkipEmptyParts)) {
      const auto rate = parseIioNumber(word.toStdString());
      if (rate && *rate >= rateHz && (!best || *rate < best->first)) {
        best = {*rate, word.toStdString()};
      }
    }
    if (best) {
      settings.change(device.file(prefix + u"sampling_frequency"_s), best->second);
    }
    return;
  }
}

void gatherRecords(const QString& bufferFolder, IioBufferReader::Settings& settings) {
  const QString length = bufferFolder + u"/length"_s;
  const auto records = readIioAttribute(length);
  const auto count = records ? parseIioInteger(*records) : std::nullopt;
  if (count && *count < kBufferRecords) {
    settings.change(length, std::to_string(kBufferRecords));
  }
  settings.change(bufferFolder + u"/watermark"_s, std::to_string(kRecordsPerWake));
}

/// Puts back the settings that a reader of a process that has ended without putting them back noted, as a crash
/// leaves the buffer enabled; they can only be the device's own files. False while that process lives.
bool reclaim(const IioAccelerometer& device, const QString& note) {
  QFile file(note);
  if (note.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    return true;
  }
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  const QStringList owner = lines.value(0).split(u' ');
  const pid_t pid = owner.value(0).toInt();
  const bool isThisStart = owner.value(1) == bootId();
  if (isThisStart && pid > 0 && (kill(pid, 0) == 0 || errno == EPERM)) {
    return false;
  }
  for (qsizetype i = lines.size() - 1; isThisStart && i > 0; --i) {
    const qsizetype tab = lines[i].indexOf(u'\t');
    const QString path = lines[i].left(tab);
    if (tab > 0 && path.startsWith(device.folder + u'/')) {
      writeIioAttribute(path, lines[i].mid(tab + 1).toStdString());
    }
  }
  file.remove();
  return true;
}

}  // namespace

std::unique_ptr<IioBufferReader> IioBufferReader::open(const IioAccelerometer& device, const QString& node,
                                                       double rateHz, const QString& note) {
  if (!reclaim(device, note)) {
    return nullptr;
  }
  const QString enable = firstExisting(device, {u"buffer0/enable"_s, u"buffer/enable"_s});
  const auto enabled = readIioAttribute(enable);
  if (enable.isEmpty() || enabled != "0") {
    return nullptr;
  }
  auto saved = std::make_unique<Settings>(note);
  for (const char* channel : kChannels) {
    if (!saved->change(device.file(u"scan_elements/"_s + QLatin1String(channel)), "1")) {
      return nullptr;
    }
  }
  saved->change(device.file(u"scan_elements/"_s + QLatin1String(kTimestampEnable)), "1");
  QString problem;
  auto layout = readScanLayout(device.file(u"scan_elements"_s), problem);
  if (!layout) {
    return nullptr;
  }
  chooseTrigger(device, *saved);
  chooseRate(device, rateHz, *saved);
  gatherRecords(QFileInfo(enable).path(), *saved);
  auto reader = std::unique_ptr<IioBufferReader>(new IioBufferReader(device, node, *layout, std::move(saved)));
  if (!reader->openNode() || !reader->saved_->change(enable, "1")) {
    return nullptr;
  }
  return reader;
}

IioBufferReader::IioBufferReader(const IioAccelerometer& device, QString node, IioScanLayout layout,
                                 std::unique_ptr<Settings> saved)
    : device_(device),
      node_(std::move(node)),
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
