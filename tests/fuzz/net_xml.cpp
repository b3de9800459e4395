// sources: net/xml/xml_codec.cpp net/xml/xml_element.cpp
// packages: libxml-2.0
// seeds: build/fuzz-seeds/net_xml/* ../shared/data/gpx.xsd
// Its seeds alone reach 188 edges, and three minutes from them under the sanitizers 198.

#include "net/xml/xml_element.h"

using namespace velora;

/// The replies of the run service and the game are read into elements. Whatever is read must be written as a
/// well-formed document.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  const std::optional<net::XmlElement> root = net::parseXml(QByteArray(data, static_cast<qsizetype>(size)));
  if (!root) {
    return 0;
  }
  // Latin-1 promises a well-formed document for any texts, but names are the writer's own and may not fit it.
  net::writeXml(*root, net::XmlEncoding::Latin1);
  if (!net::parseXml(net::writeXml(*root, net::XmlEncoding::Utf8))) {
    std::abort();
  }
  root->findAll(QStringLiteral("run"));
  return 0;
}
