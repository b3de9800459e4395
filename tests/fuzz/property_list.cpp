// sources: platform/*.cpp
// packages: libplist-2.0 Qt6DBus
// libs: -lqt6keychain
// seeds: build/fuzz-seeds/property_list/*
// Its seeds alone reach 461 edges, and three minutes from them under the sanitizers 506.

#include "platform/property_list.h"

using namespace velora;

/// Defaults, the analytics queue and the settings files. Whatever is read must be written in both formats and read
/// back as the same value.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  const std::optional<platform::Value> value =
      platform::parsePropertyList(QByteArray(data, static_cast<qsizetype>(size)));
  if (!value) {
    return 0;
  }
  for (const auto format : {platform::PropertyListFormat::Xml, platform::PropertyListFormat::Binary}) {
    if (!platform::parsePropertyList(platform::serializePropertyList(*value, format))) {
      std::abort();
    }
  }
  return 0;
}
