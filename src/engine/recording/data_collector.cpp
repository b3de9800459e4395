/*
 * Buffers sensor samples as framed binary records that are appended to a data file, and gathers
 * facts that become one tab-separated log line per saved collection. The push methods for samples
 * pack their values with recordOf() and pass them to writeRecord(), which flushes once the buffer
 * would be full. bufferMutex_ guards the buffer alone; the map of facts has no lock, so
 * pushMetaData() and saveCollection() must not run at the same time. The destructor flushes the
 * buffer but logs no facts.
 */
#include "engine/recording/data_collector.h"

#include <limits>

#include "engine/base/byte_order.h"
#include "engine/base/engine_filesystem.h"
#include "engine/base/text_conversion.h"

namespace velora::engine {
namespace {

constexpr std::string_view kDataFile = "coll.dat";
constexpr std::string_view kFolder = "collection";
constexpr std::string_view kLogFile = "collection/log.txt";
constexpr std::size_t kBufferSize = 20480;
// One byte for the type and two for the length.
constexpr std::size_t kFrameHeaderSize = 3;

// A column of the log: its title in the header line, the fact it shows, and the text that stands
// in when that fact was not pushed.
struct LogColumn {
  std::string_view title;
  std::string_view key = {};
  std::string_view fixedValue = {};
};

// Header and entries both follow this order. An existing log keeps its old header, so a column
// moved or added here would no longer line up with it.
constexpr LogColumn kLogColumns[] = {
    {"userId", "field.userid"},
    {"lastName"},
    {"firstName"},
    {"heightIn", "field.heightinches"},
    {"weightLbs", "field.weightLbs"},
    {"ageYrs", "field.ageYears"},
    {"gender", "field.gender"},
    {"testNumber", "field.testnumber"},
    {"location", "field.location"},
    {"motionType", "field.motiontype"},
    {"station", "field.station"},
    {"totalRunTime", "field.totalruntime"},
    {"actualDistanceMeters", "field.actualdistancemeters"},
    {"actualSteps", "field.actualsteps"},
    {"deviceDistance", "field.devicedistancemeters"},
    {"deviceSteps", "field.devicesteps"},
    {"deviceCalories", "field.devicecalories"},
    {"deviceCadence", "field.devicecadencestepsperminute"},
    {"deviceAvgPace", "field.devicepaceminutespermile"},
    {"deviceType", "field.devicetype"},
    {"calibrated", "field.devicecalibrated"},
    {"fileName", "field.filename"},
    {"notes", "field.notes"},
    {""},
    {"deviceId", "field.deviceid"},
    {"hybridDistanceMeters", "field.devicedistancemeters"},
    {"accelDistanceMeters", "field.deviceaccdistancemeters"},
    {"locDistanceMeters", "field.devicelocdistancemeters"},
    {"locActiveTimeSec", "field.totallocruntime"},
    {"signalLossCount", "field.devicesignalloss"},
    {"cookedLocCount", "field.deviceloccount"},
    {.title = "buildNumber", .fixedValue = "100"},
    {"runTimeStart", "field.runtimestart"},
};

template <typename Number>
void appendBigEndian(ByteBuffer& bytes, Number value) {
  // The number is swapped first and then cut into bytes, so they come out highest first on any
  // host: the 16-bit value 300 gives 1 and 44.
  for (const auto byte : std::bit_cast<std::array<std::uint8_t, sizeof value>>(hostToNetwork(value))) {
    bytes.push_back(byte);
  }
}

ByteBuffer recordOf(std::span<const double> values, std::optional<std::uint8_t> sequence = std::nullopt) {
  ByteBuffer record;
  for (const double value : values) {
    appendBigEndian(record, value);
  }
  if (sequence) {
    record.push_back(*sequence);
  }
  return record;
}

template <typename ItemOf>
std::string logLine(ItemOf itemOf) {
  std::string line;
  for (const LogColumn& column : kLogColumns) {
    line += itemOf(column);
    line += '\t';
  }
  // Turns the tab after the last column into the line's end.
  line.back() = '\n';
  return line;
}

bool appendToFile(const std::filesystem::path& path, ByteView bytes) {
  EngineFile file(path, EngineFile::OpenMode::Append);
  return file.write(bytes) && file.close();
}

}  // namespace

DataCollector::DataCollector(const Host& host, const EngineFilesystem& files) : host_(host), files_(files) {
  files_.createPathIfNotExists(Domain::Documents, kFolder);
}

DataCollector::~DataCollector() {
  flush();
}

void DataCollector::pushAcceleration(const AccelerationSample& sample) {
  const std::array values{sample.timestamp, sample.x, sample.y, sample.z};
  // Four doubles and the sequence byte make 33 bytes. The sequence returns to 0 after 255, and a
  // refused record still uses up its number, which leaves a gap. It is drawn before the lock is
  // taken, so records from several threads may land out of sequence.
  writeRecord(RecordType::Acceleration, recordOf(values, accelerationSequence_++));
}

void DataCollector::pushLocation(const PositionFix& fix) {
  // The order is the record's layout, with longitude ahead of latitude; a reader has no names to
  // go by.
  const std::array values{fix.utcSec, fix.longitudeDegrees,    fix.latitudeDegrees,   fix.altitudeMeters, fix.course,
                          fix.speed,  fix.horizAccuracyMeters, fix.vertAccuracyMeters};
  writeRecord(RecordType::Location, recordOf(values));
}

void DataCollector::pushMagnetometer(const MagnetometerValues& values) {
  writeRecord(RecordType::Magnetometer, recordOf(values));
}

void DataCollector::pushInertial(const InertialValues& values) {
  writeRecord(RecordType::Inertial, recordOf(values, inertialSequence_++));
}

bool DataCollector::writeRecord(RecordType type, ByteView record) {
  // The frame's length field has 16 bits, so 65535 bytes is the most it can describe.
  if (record.size() > std::numeric_limits<std::uint16_t>::max()) {
    return false;
  }
  const std::scoped_lock lock(bufferMutex_);
  // Acceleration frames take 36 bytes: 568 of them fill 20448, and the next would reach 20484, so
  // it flushes first. A record larger than the whole buffer is still taken once the buffer is
  // empty.
  if (buffer_.size() + kFrameHeaderSize + record.size() >= kBufferSize && !flushLocked()) {
    return false;
  }
  buffer_.push_back(static_cast<std::uint8_t>(type));
  appendBigEndian(buffer_, static_cast<std::uint16_t>(record.size()));
  buffer_.insert(buffer_.end(), record.begin(), record.end());
  return true;
}

bool DataCollector::flush() {
  const std::scoped_lock lock(bufferMutex_);
  return flushLocked();
}

// Needs bufferMutex_ held. writeRecord() calls this and not flush(), which would lock the same
// mutex a second time.
bool DataCollector::flushLocked() {
  return buffer_.empty() || appendToFile(files_.documentsPath(kDataFile), std::exchange(buffer_, {}));
}

void DataCollector::pushMetaData(std::string key, std::string value) {
  metaData_.try_emplace(std::move(key), std::move(value));
}

bool DataCollector::saveCollection() {
  const DeviceFacts device = host_.device();
  // Since the first value of a key counts, a device fact that the caller pushed earlier is kept.
  pushMetaData("field.devicetype", device.machine);
  pushMetaData("field.deviceid", device.identifier);
  pushMetaData("field.modellocalized", device.localizedModel);
  pushMetaData("field.model", device.model);
  pushMetaData("field.systemname", device.systemName);
  pushMetaData("field.systemversion", formatFixed(device.systemVersion, 1));
  // The result is only noted, so the log line is written even when the sensor data could not be.
  const bool flushed = flush();

  const auto path = files_.documentsPath(kLogFile);
  // Only a log that does not exist yet gets the line of titles.
  const std::string header = fileExists(path) ? "" : logLine([](const LogColumn& column) { return column.title; });
  const bool logged = appendToFile(path, bytesOf(header + logEntry()));
  metaData_.clear();
  return flushed && logged;
}

std::string DataCollector::logEntry() const {
  return logLine([this](const LogColumn& column) {
    const auto found = metaData_.find(column.key);
    std::string item(found == metaData_.end() ? column.fixedValue : found->second);
    // Quotes are dropped, and tabs and line feeds become spaces, because either would split the
    // entry into wrong columns or lines. An item left empty is written as one space.
    std::erase(item, '"');
    std::ranges::replace_if(
        item, [](char letter) { return letter == '\t' || letter == '\n'; }, ' ');
    return item.empty() ? " " : item;
  });
}

void DataCollector::zap() {
  files_.eraseItem(Domain::Documents, kFolder);
  // The folder is made again so that the next log line has a place to go. The sensor data file
  // lies beside the folder, not in it, and stays.
  files_.createPathIfNotExists(Domain::Documents, kFolder);
}

}  // namespace velora::engine
