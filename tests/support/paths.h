#pragma once

#include <filesystem>
#include <string_view>

namespace velora::test {

/// A file of the checkout.
std::filesystem::path sourcePath(std::string_view relative);

/// A file of the build folder, such as "bin/velora-replay".
std::filesystem::path buildPath(std::string_view relative);

/// A real recording or conformance file. They lie beside the checkout, and not on every machine.
std::filesystem::path sharedDataPath(std::string_view relative = {});

}  // namespace velora::test

#define SKIP_WITHOUT_SHARED_DATA()                                \
  if (!std::filesystem::exists(::velora::test::sharedDataPath())) \
  GTEST_SKIP() << "../shared/data is not here"
