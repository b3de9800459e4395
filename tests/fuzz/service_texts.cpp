// sources: model/format/*.cpp net/oauth/oauth_token.cpp platform/*.cpp
// packages: libplist-2.0 libxml-2.0 Qt6DBus
// libs: -lqt6keychain
// seeds: build/fuzz-seeds/service_texts/*
// Its seeds alone reach 170 edges, and three minutes from them under the sanitizers 275.

#include "model/format/date_text.h"
#include "model/format/html_entities.h"
#include "model/format/url_encoding.h"
#include "net/oauth/oauth_token.h"

using namespace velora;

/// The texts inside the services' replies: entities in names and messages, dates, queries and token bodies.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  const QString text = QString::fromUtf8(data, static_cast<qsizetype>(size));
  model::stringByUnescapingFromHTML(text);
  model::getRidOfHTMLEntities(text);
  model::dateFromServerString(text);
  model::queryDictionaryUsingEncoding(text);
  model::queryDictionaryUsingEncoding(text, QStringConverter::Latin1);
  if (const auto decoded = model::decodeAllPercentEscapes(text)) {
    if (model::decodeAllPercentEscapes(model::URLEncodeString(*decoded)) != decoded) {
      std::abort();
    }
  }
  net::OAuthToken::withHTTPResponseBody(text);
  return 0;
}
