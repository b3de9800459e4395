#pragma once

#include <string>

#include "diagnostics/beta_testing/crash/crash_uploader.h"

namespace velora::beta_testing {

/// From now on a fatal signal or an uncaught exception leaves a record in `folder`, and still ends the process. The
/// last run's record is put with those that wait to be sent. Installing again takes the signals back from whoever has
/// taken them since. False, with nothing installed, when the path is too long.
bool installCrashHandlers(const std::string& folder);

/// Makes the signals fatal again at once. The handler of uncaught exceptions stays.
void uninstallCrashHandlers();

/// Gets ready to upload a record from inside the crash, and sends the last run's record, then all those that wait until
/// one fails: a last record that failed goes once more among them. It blocks on the network, so call it off the main
/// thread, after installing and once the team token's file is written.
void prepareUploadAndSendOldCrashReports(const std::string& folder, const CrashUploadAddress& address);

}  // namespace velora::beta_testing
