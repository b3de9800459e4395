// sources: model/records/*.cpp model/store/*.cpp model/format/*.cpp model/settings/*.cpp model/activity/*.cpp
// sources: net/json/*.cpp net/http/*.cpp net/xml/*.cpp platform/*.cpp platform/simulation/virtual_run_loop.cpp
// sources: engine/base/*.cpp engine/hub/*.cpp engine/recording/*.cpp engine/motion/*.cpp engine/location/*.cpp
// sources: engine/display/*.cpp engine/*.cpp
// packages: Qt6Gui Qt6Network sqlite3 libplist-2.0 libxml-2.0
// libs: -lqt6keychain

#include <QTemporaryDir>

#include "model/records/challenge.h"
#include "model/records/run_database.h"
#include "net/json/json_codec.h"
#include "platform/core_services.h"
#include "platform/simulation/virtual_run_loop.h"

using namespace velora;

namespace {

/// The store of one process, in a folder of its own.
struct Store {
  Store() {
    platform::Options options;
    options.dataDir = folder.path();
    options.language = QStringLiteral("en");
    options.locale = QStringLiteral("en_US");
    services.emplace(options);
    database.emplace(host);
  }
  QTemporaryDir folder{QStringLiteral("/dev/shm/velora-fuzz-XXXXXX")};
  platform::VirtualRunLoop loop;
  std::optional<platform::CoreServices> services;
  model::RecordsHost host;
  std::optional<model::RunDatabase> database;
};

}  // namespace

/// A game as the Tag service sends it, in full or abbreviated, into the run database.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  static Store store;
  static int count = 0;
  const std::optional<platform::Value> game = net::JsonCodec().objectWithString(QByteArray(data, qsizetype(size)));
  if (!game) {
    return 0;
  }
  model::Challenge::getChallengeFromJSON(*game);
  model::Challenge::getChallengeFromAbbreviatedJSON(*game, QStringLiteral("1"));
  if (++count % 100 == 0) {
    model::deleteAllTagData();
  }
  return 0;
}
