#pragma once

#include <QTemporaryDir>

#include "model/settings/settings.h"
#include "net/http/http_client.h"
#include "platform/core_services.h"
#include "platform/simulation/virtual_run_loop.h"

namespace velora::fuzz {

/// What the application has made before any reply of a service comes: its core services in a folder in memory, the
/// registered defaults and a client that never reaches a network. A harness adds the records and services it reads
/// replies into.
struct CoreInMemory {
  CoreInMemory() { model::registerDefaultSettings(); }

  QTemporaryDir folder{QStringLiteral("/dev/shm/velora-fuzz-XXXXXX")};
  platform::VirtualRunLoop loop;
  platform::CoreServices services{
      {.dataDir = folder.path(), .language = QStringLiteral("en"), .locale = QStringLiteral("en_US")}};
  net::HTTPClient client{[] { return false; }};
};

}  // namespace velora::fuzz
