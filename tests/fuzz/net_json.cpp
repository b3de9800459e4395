// sources: net/json/json.cpp net/json/json_base.cpp net/json/json_codec.cpp net/json/json_parser.cpp
// sources: net/json/json_writer.cpp platform/value.cpp platform/log.cpp platform/text.cpp
// seeds: build/fuzz-seeds/net_json/* ../shared/data/json/*.json
// Its seeds alone reach 823 edges, and three minutes from them under the sanitizers 846.

#include "net/json/json.h"
#include "platform/localization.h"

using namespace velora;

// Error texts are formatted, but the fuzzer needs none of the resources behind the user's locale.
QLocale platform::currentLocale() {
  return QLocale::c();
}

/// Whatever is read must be written, and read back as the same value.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  const std::optional<platform::Value> value = net::jsonFragmentValue(QByteArray(data, static_cast<qsizetype>(size)));
  if (!value) {
    return 0;
  }
  if (net::jsonFragmentValue(net::jsonFragment(*value)) != value) {
    __builtin_trap();
  }
  return 0;
}
