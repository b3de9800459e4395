#pragma once

#include "platform/options.h"

namespace velora::drive {

/// Exit statuses.
inline constexpr int kScriptFailed = 1;
inline constexpr int kCannotStart = 2;

/// Runs the script in an application process of its own, and in a new one after each `restart` or `kill`. Without
/// `--data-dir` the data lasts only as long as the script. Call it before any thread has started. Answers the exit
/// status, or throws `StartupError`.
int runScript(platform::Options options);

}  // namespace velora::drive
