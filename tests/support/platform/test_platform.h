#pragma once

#include <ostream>

#include "platform/core_services.h"
#include "platform/simulation/virtual_run_loop.h"
#include "platform/text.h"
#include "support/temporary_folder.h"

// So that a failed comparison prints texts rather than their bytes.
void PrintTo(const QString& text, std::ostream* stream);
void PrintTo(const QByteArray& bytes, std::ostream* stream);

namespace velora::platform {

void PrintTo(const Value& value, std::ostream* stream);
void PrintTo(Date date, std::ostream* stream);

}  // namespace velora::platform

namespace velora::test {

QString toQString(const std::filesystem::path& path);

/// The core services on a virtual clock, in a temporary folder, in American English unless the options say otherwise.
/// Make it the first member of a fixture.
class TestPlatform {
public:
  explicit TestPlatform(platform::Options options = {}, platform::Date start = platform::VirtualRunLoop::kDefaultStart);

  /// Drops the services and makes them anew on the same folder, as quitting and starting again would.
  void restart();

  const platform::Options& options() const { return options_; }

  TemporaryFolder folder;
  platform::VirtualRunLoop loop;

private:
  platform::Options options_;
  std::optional<platform::CoreServices> services_;
};

}  // namespace velora::test
