// sources: diagnostics/beta_testing/json/json_containers.cpp diagnostics/beta_testing/json/json_decoder.cpp
// sources: diagnostics/beta_testing/json/json_object.cpp diagnostics/beta_testing/json/json_serializer.cpp
// sources: diagnostics/beta_testing/json/json_tokenizer.cpp diagnostics/beta_testing/json/token_cache.cpp
// sources: diagnostics/beta_testing/json/utf8.cpp platform/log.cpp
// seeds: build/fuzz-seeds/beta_json/*
// Its seeds alone reach 724 edges, and three minutes from them under the sanitizers 1064.

#include "diagnostics/beta_testing/json/json_decoder.h"
#include "diagnostics/beta_testing/json/json_serializer.h"

using namespace velora::beta_testing;

/// The first byte holds the options. Whatever is read must be written, and then be read strictly.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  if (const JsonRef object = BetaJsonDecoder(data[0] & kAllParseOptions).objectWithData({data + 1, size - 1})) {
    if (!BetaJsonDecoder().objectWithData(serializeCollection(object, data[0] >> 4).value())) {
      std::abort();
    }
  }
  return 0;
}
