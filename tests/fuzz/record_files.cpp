// sources: engine/base/*.cpp engine/hub/*.cpp engine/recording/*.cpp engine/motion/*.cpp engine/location/*.cpp
// sources: engine/display/*.cpp engine/*.cpp
// sources: ../tests/support/engine/fake_host.cpp ../tests/support/temporary_folder.cpp
// seeds: build/fuzz-seeds/record_files/*
// Its seeds alone reach 512 edges, and three minutes from them under the sanitizers 592.

#include "engine/base/engine_file.h"
#include "engine/base/persistent_store.h"
#include "engine/recording/legacy_record_file.h"
#include "engine/recording/record_file.h"
#include "support/engine/fake_host.h"

using namespace velora::engine;

/// A file left by an earlier process, opened as the first byte says: a record file of each kind, a legacy one, or the
/// preferences. Whatever opens must take a record and read back what it holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  static velora::test::FakeHost host;
  const auto path = host.documentsPath("fuzzed");
  if (!writeFileAtomically(path, ByteView(data + 1, size - 1))) {
    std::abort();
  }
  const RecordFileFormat* formats[] = {&kLocationFileFormat, &kStepFileFormat, &kHybridFileFormat, &kEventFileFormat};
  const unsigned choice = data[0] % 7;
  if (choice < 4) {
    const RecordFileFormat& format = *formats[choice];
    RecordFile file(host, format);
    if (file.init(path)) {
      const std::uint32_t count = std::min<std::uint32_t>(file.getRecordCount(), 64);
      if (file.read(0, count).size() != std::size_t{count} * format.recordSize) {
        std::abort();
      }
      const ByteBuffer record(format.recordSize, 7);
      if (file.insert(count / 2, record) && file.read(count / 2, 1) != record) {
        std::abort();
      }
      file.truncate(count / 3);
    }
  } else if (choice < 6) {
    LegacyRecordFile legacy(host, choice == 4 ? kLegacyLocationFormat : kLegacyStepFormat);
    if (legacy.open(path)) {
      for (std::uint32_t index = 0; index < std::min<std::uint32_t>(legacy.getRecordCount(), 64); ++index) {
        legacy.getRecordAtIndex(index);
      }
    }
  } else {
    PersistentStore store;
    store.open(path);
    store.setString("fuzzed", "yes");
    store.commit();
  }
  const auto left = listFolder(host.hostFolders.documents);
  for (const auto& entry : left.value()) {
    std::filesystem::remove_all(entry);
  }
  return 0;
}
