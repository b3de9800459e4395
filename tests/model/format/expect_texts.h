#pragma once

#include <gtest/gtest.h>

#include "support/platform/test_platform.h"

namespace velora::model {

/// A table of what was written and what should have been.
inline void expectTexts(std::initializer_list<std::pair<QString, const char*>> cases) {
  for (const auto& [written, expected] : cases) {
    EXPECT_EQ(written, QString::fromUtf8(expected));
  }
}

}  // namespace velora::model
