// engine_seeds tables FOLDER STATE_FILE | legacy FOLDER DOCUMENTS...
// Writes the engine's files that a phone after a run does not hold, from those that it does: the calibration tables
// inside the hub's state, each as an image of its own, and the older engine's location and step files, as one that
// grows and as a ring that has come round, with the records of the first phone's record files that hold enough.

#include <algorithm>
#include <cstdio>
#include <span>
#include <string_view>

#include "engine/hub/processor_state.h"
#include "engine/recording/legacy_record_file.h"
#include "engine/recording/record_file_format.h"
#include "support/engine/fake_host.h"

using namespace velora::engine;
namespace fs = std::filesystem;

namespace {

// Enough records to fill a ring twice over, and few enough to keep each seed quick to run.
constexpr std::uint32_t kRingCapacity = 12;
constexpr std::uint32_t kMostRecords = 2 * kRingCapacity + 5;

bool writeTables(const fs::path& folder, const fs::path& stateFile) {
  const auto bytes = readFile(stateFile);
  if (!bytes) {
    return false;
  }
  const CalibrationTables tables = ProcessorState::decode(*bytes).tables;
  std::vector<std::vector<std::uint8_t>> images;
  for (const auto& [name, table] : {std::pair{"accel", &tables.accel.table},
                                    {"accel_undo", &tables.accel.undoCopy},
                                    {"location", &tables.location.table},
                                    {"location_undo", &tables.location.undoCopy}}) {
    // Until runs teach them apart, the tables are alike; one image of each is enough.
    if (const auto image = table->getTableData();
        table->isValid() && std::ranges::find(images, image) == images.end()) {
      if (!writeFileAtomically(folder / name, image)) {
        return false;
      }
      images.push_back(image);
    }
  }
  return !images.empty();
}

/// The records of the first record file in the format's folder, each cut to the older engine's size.
std::vector<ByteBuffer> recordsOf(const fs::path& documents, const RecordFileFormat& format) {
  const auto files = listFolder(documents / format.folder);
  if (!files || files->empty()) {
    return {};
  }
  const auto bytes = readFile(files->front()).value_or(ByteBuffer());
  const auto header = format.decode(
      ByteBuffer(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), format.headerSize())));
  if (!header) {
    return {};
  }
  std::vector<ByteBuffer> records;
  for (std::uint32_t index = 0; index < std::min(header->recordCount, kMostRecords); ++index) {
    const std::uint64_t offset = format.offsetOfRecord(index);
    if (offset + format.recordSize > bytes.size()) {
      break;
    }
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    records.emplace_back(first, first + format.legacy->recordSize);
  }
  return records;
}

bool writeLegacyFiles(const fs::path& folder, std::span<char* const> phones) {
  const velora::test::FakeHost host;
  for (const auto& [name, format] : {std::pair{"location", &kLocationFileFormat}, {"step", &kStepFileFormat}}) {
    std::vector<ByteBuffer> records;
    for (const fs::path documents : phones) {
      if (records.size() <= kRingCapacity) {
        records = recordsOf(documents, *format);
      }
    }
    if (records.size() <= kRingCapacity) {
      return false;
    }
    for (const std::uint32_t capacity : {std::uint32_t{0}, kRingCapacity}) {
      LegacyRecordFile file(host, *format->legacy);
      if (!file.init(folder / (std::string(name) + (capacity == 0 ? "_grown" : "_ring")), capacity)) {
        return false;
      }
      for (const ByteBuffer& record : records) {
        if (!file.appendRecord(record)) {
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char* const> arguments(argv, static_cast<std::size_t>(argc));
  const std::string_view job = argc > 1 ? arguments[1] : "";
  if (argc < 4 || (job != "tables" && job != "legacy") || (job == "tables" && argc != 4)) {
    std::fputs("usage: engine_seeds tables FOLDER STATE_FILE | legacy FOLDER DOCUMENTS...\n", stderr);
    return 2;
  }
  const fs::path folder = arguments[2];
  fs::create_directories(folder);
  if (!(job == "tables" ? writeTables(folder, arguments[3]) : writeLegacyFiles(folder, arguments.subspan(3)))) {
    std::fprintf(stderr, "engine_seeds: found nothing to write in %s\n", arguments[3]);
    return 1;
  }
  return 0;
}
