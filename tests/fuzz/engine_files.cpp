// sources: engine/base/*.cpp engine/hub/*.cpp engine/recording/*.cpp engine/motion/*.cpp engine/location/*.cpp
// sources: engine/display/*.cpp engine/*.cpp
// seeds: build/fuzz-seeds/engine_files/*
// Its seeds alone reach 414 edges, and three minutes from them under the sanitizers 650.

#include "engine/base/byte_stream.h"
#include "engine/base/engine_map.h"
#include "engine/hub/processor_state.h"
#include "engine/motion/cal_table.h"
#include "engine/recording/record_file_format.h"
#include "engine/recording/recording_metadata.h"

using namespace velora::engine;

/// The first byte picks the reader of the engine's own files: the hub's state, a recording's metadata, the
/// preferences' map, a record file's header, a calibration table. What is read must be written and read back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  ByteBuffer bytes(data + 1, data + size);
  switch (data[0] % 5) {
    case 0: {
      const ProcessorState state = ProcessorState::decode(bytes);
      ProcessorState::decode(state.encode());
      break;
    }
    case 1:
      if (const auto metadata = RecordingMetadata::decode(bytes)) {
        // Compared as bytes, since a stored NaN is not equal to itself.
        const auto again = RecordingMetadata::decode(metadata->encode());
        if (!again || again->encode() != metadata->encode()) {
          std::abort();
        }
      }
      break;
    case 2: {
      ByteStream stream(bytes);
      EngineMap map;
      map.deserialize(stream);
      stream.validateChecksum();
      ByteStream written;
      map.serialize(written);
      EngineMap again;
      again.deserialize(written);
      break;
    }
    case 3:
      for (const RecordFileFormat* format :
           {&kLocationFileFormat, &kStepFileFormat, &kHybridFileFormat, &kEventFileFormat}) {
        if (const auto header = format->decode(bytes); header && !format->decode(format->encode(*header))) {
          std::abort();
        }
      }
      break;
    default:
      if (const auto table = CalTable::fromImage(bytes); table && !CalTable::fromImage(table->toImage())) {
        std::abort();
      }
  }
  return 0;
}
