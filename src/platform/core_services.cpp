#include "platform/core_services.h"

#include "platform/run_loop.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

/// Taken from the virtual clock, so that a script repeats exactly and yet a restart draws new numbers.
std::optional<quint32> randomSeed() {
  if (!RunLoop::main().isVirtual()) {
    return std::nullopt;
  }
  return static_cast<quint32>(std::llround(Date::now().secondsSince1970() * 1000));
}

}  // namespace

CoreServices::CoreServices(Options options)
    : options_(std::move(options)),
      folders_(options_.dataDir),
      log_(folders_.library(u"velora.log"_s)),
      random_(randomSeed()),
      localization_(options_.language, options_.locale),
      defaults_(folders_.library(u"defaults.plist"_s)),
      secrets_(folders_.library(u"secrets.plist"_s)) {}

void CoreServices::whenReady(std::function<void()> ready) {
  if (RunLoop::main().isVirtual()) {
    ready();
  } else {
    secrets_.openSecretService(std::move(ready));
  }
}

}  // namespace velora::platform
