#pragma once

#include <csignal>

namespace velora::signal_safe {

/// Rather than the default action, or none.
bool namesAFunction(const struct sigaction& action);

/// Passes a signal on to an earlier handler, if the action names one.
void callSignalAction(const struct sigaction& action, int signal, siginfo_t* info, void* context);

}  // namespace velora::signal_safe
